#pragma once
// The park-wide values of the game and the operations that set and hold them. Each operation
// attaches a game accessor of its own, reports a failed write itself and gives false then.
#include <cstdint>

#include "gamelink/GameDate.h"

// Relative game addresses of the park values.
constexpr std::uint32_t kWeatherPairsAddress = 0x4643A2;
constexpr int kWeatherPairCount = 5;
constexpr std::uint32_t kParkOpenAddress = 0x3F103C;
constexpr std::uint32_t kParkFaultAddress = 0x3F103D;  // nonzero while the entrance is jammed
constexpr std::uint32_t kParkRatingAddress = 0x3F1908;
constexpr std::uint32_t kCampaignsAddress = 0x3F1D5A;
constexpr int kCampaignCount = 6;
constexpr std::uint32_t kParkRenewWordA = 0x3F23A0;
constexpr std::uint32_t kParkRenewWordB = 0x44AAC4;
constexpr std::uint32_t kParkRenewWordC = 0x3F239C;

// Absolute: the dword the game keeps beside the weather values.
constexpr std::uint32_t kWeatherCompanionAddress = 0x00AAA88C;
constexpr std::uint32_t kWeatherCompanionValue = 0x0069F97F;

constexpr std::uint16_t kFrozenParkRating = 999;
constexpr std::uint8_t kRenewedCampaignWeeks = 6;

bool HoldGameTime();
bool HoldWeather();
bool SetSunnyWeather();
bool SetRainyWeather();
bool SetStormyWeather();
bool SetNightTime();
bool HoldParkRating();
// Renews (or cancels) only the campaigns that are running.
bool SetAdvertisements(bool renew);
// With toggle, opens a closed park and closes an open one and says so; without, closes it quietly.
bool OpenClosePark(bool toggle);
bool FixPark(bool announce);
bool ResetRideRecords(bool dateOnly);
bool ResetDate();
// Every step runs, each reporting its own failures; true when none failed.
bool RenewParkData();
