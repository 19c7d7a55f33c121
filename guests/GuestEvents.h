#pragma once
// The one-shot commands on the park's people and rides: the Peeps menu's items and trams, Lunch
// Time, Home Time, the four disasters and their end. Each command posts its confirmation only
// when the game was reached and no failure was reported.
#include <cstdint>

class CGuestOptionsDlg;

// A uniform value from 0 to bound, from the shell's random generator.
int RandomUpTo(int bound);

// The ride slots Home Time closes, and Power Surge's launch speeds; true when no failure was
// reported.
bool CloseRidesForHomeTime();
bool PowerSurge();

// Home Time: the first run closes the park, sends the guests home and sets bHomeTime; every run
// makes it night and closes the rides again. The idle scheduler repeats it while the flag is set.
void SendGuestsHome(CGuestOptionsDlg& guests, std::int32_t& bHomeTime);

void GiveGuestsParkMapsCommand(CGuestOptionsDlg& guests);
void GiveGuestsBalloonsCommand(CGuestOptionsDlg& guests);
void LunchTimeCommand(CGuestOptionsDlg& guests);
void EpidemicCommand(CGuestOptionsDlg& guests);
void RiotCommand(CGuestOptionsDlg& guests);
void CombustionCommand(CGuestOptionsDlg& guests);
void PowerSurgeCommand();
void StopDisasterCommand(CGuestOptionsDlg& guests);
