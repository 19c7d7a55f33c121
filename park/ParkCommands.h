#pragma once
// The Park menu's commands. Flags that the application object owns are passed in by reference,
// so that the commands and their tests need no application.
#include <cstdint>

void SunnyWeatherCommand();
void RainyWeatherCommand();
void StormyWeatherCommand();
void NightTimeCommand();

void FreezeWeatherCommand(std::int32_t& bWeatherFrozen);
void FreezeTimeCommand(std::int32_t& bTimeFrozen);
void FreezeCashCommand(std::int32_t& bCashFrozen);
// Once the table is filled: the flag says what the game's code holds, so that a freeze an
// earlier trainer left is shown ticked and undone by the next Freeze Cash. Left as it is where
// the site holds neither block or cannot be read.
void ReadCashFreeze(std::int32_t& bCashFrozen);
void FreezeParkRatingCommand(std::int32_t& bRatingFrozen);

// A timed run of a freeze held by repetition (Freeze Time, Weather, Park Rating and
// Advertisements): a run that fails ends the freeze, so that its failure is shown once rather
// than at every interval.
void RunTimedHold(std::int32_t& bFrozen, bool (*hold)());

void RenewAdvertisementsCommand();
void CancelAdvertisementsCommand(std::int32_t& bAdsFrozen);
void FreezeAdvertisementsCommand(std::int32_t& bAdsFrozen);

// Stops a running Home Time whatever the toggle did.
void OpenCloseParkCommand(std::int32_t& bHomeTime);

// Posts the trainer's home page once the park data has been renewed.
void RenewParkDataCommand(const char* homePage);
