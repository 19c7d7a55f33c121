// The guest and disaster commands of the Peeps and Special menus, with their confirmations.
#include "guests/GuestEvents.h"
#include "guests/GuestOptionsDlg.h"
#include "messages/ParkMessage.h"

void GiveGuestsParkMapsCommand(CGuestOptionsDlg& guests) {
    // The map's bit is ORed into each guest's items, so what they already carry stays.
    PostParkMessageIf(guests.GiveGuestsItem(kGuestItemParkMap), "Guests Now Have a Park Map");
}

void GiveGuestsBalloonsCommand(CGuestOptionsDlg& guests) {
    // Each guest gets a separate draw from 0 to 32 for the balloon byte, queued before the item
    // bit.
    PostParkMessageIf(guests.GiveGuestsItem(kGuestItemBalloon), "Guests Now Have Balloons");
}

void LunchTimeCommand(CGuestOptionsDlg& guests) {
    // Also switches off the hunger and thirst options, whose timer would otherwise feed the guests
    // again.
    PostParkMessageIf(guests.MakeGuestsHungry(), "Guests Are Hungry");
}

void EpidemicCommand(CGuestOptionsDlg& guests) {
    PostParkMessageIf(guests.StartEpidemic(), "Guests Say Your Burgers Taste Funny");
}

void RiotCommand(CGuestOptionsDlg& guests) {
    PostParkMessageIf(guests.StartRiot(), "Guests Are Rioting");
}

void CombustionCommand(CGuestOptionsDlg& guests) {
    PostParkMessageIf(guests.StartCombustion(), "\"It's Rather Hot In This Park!\"");
}

void PowerSurgeCommand() { PostParkMessageIf(PowerSurge(), "Reports Of A Power Surge"); }

void StopDisasterCommand(CGuestOptionsDlg& guests) {
    // Clears the combustion, nausea, bathroom and both riot values; options that Epidemic switched
    // off stay off.
    PostParkMessageIf(guests.StopDisaster(), "Disasters Stopped");
}
