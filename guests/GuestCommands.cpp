// The guest and disaster commands of the Peeps and Special menus, with their confirmations.
#include "guests/GuestEvents.h"
#include "guests/GuestOptionsDlg.h"
#include "messages/ParkMessage.h"

namespace {

// The command's step is evaluated as the argument, so it has finished before its message is
// posted. A false result posts nothing here.
void PostIf(bool ok, const char* text) {
    if (ok) PostParkMessage(text);
}

}  // namespace

// This and the balloon command take the same path through GiveGuestsItem; the item constant and
// the text are what differ.
void GiveGuestsParkMapsCommand(CGuestOptionsDlg& guests) {
    PostIf(guests.GiveGuestsItem(kGuestItemParkMap), "Guests Now Have a Park Map");
}

void GiveGuestsBalloonsCommand(CGuestOptionsDlg& guests) {
    PostIf(guests.GiveGuestsItem(kGuestItemBalloon), "Guests Now Have Balloons");
}

void LunchTimeCommand(CGuestOptionsDlg& guests) {
    PostIf(guests.MakeGuestsHungry(), "Guests Are Hungry");
}

void EpidemicCommand(CGuestOptionsDlg& guests) {
    PostIf(guests.StartEpidemic(), "Guests Say Your Burgers Taste Funny");
}

void RiotCommand(CGuestOptionsDlg& guests) { PostIf(guests.StartRiot(), "Guests Are Rioting"); }

void CombustionCommand(CGuestOptionsDlg& guests) {
    PostIf(guests.StartCombustion(), "\"It's Rather Hot In This Park!\"");
}

// PowerSurge is a free function, so this command needs no guest dialog, unlike the others here.
void PowerSurgeCommand() { PostIf(PowerSurge(), "Reports Of A Power Surge"); }

void StopDisasterCommand(CGuestOptionsDlg& guests) {
    PostIf(guests.StopDisaster(), "Disasters Stopped");
}
