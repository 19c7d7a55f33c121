#include "park/ParkCommands.h"

#include <array>

#include "gamelink/AddressSignatureTable.h"
#include "gamelink/GameMemory.h"
#include "messages/ParkMessage.h"
#include "park/ParkState.h"
#include "park/VersionSupport.h"

namespace {

constexpr std::uint8_t ConstantByte(int index) {
    return static_cast<std::uint8_t>(kCashInstructionConstant >> (8 * index));
}

// mov eax, 50000000 and seven nops: the game reads $5,000,000 whatever it holds.
constexpr std::uint8_t kFreezeCashBlock[kCashPatchLength] = {0xB8, 0x80, 0xF0, 0xFA, 0x02, 0x90,
                                                             0x90, 0x90, 0x90, 0x90, 0x90, 0x90};
// The game build's own bytes at that place: 0x35 and the constant K of its instruction first.
constexpr std::array<std::uint8_t, kCashPatchLength> RestoreCashBlock() {
    std::array<std::uint8_t, kCashPatchLength> block = {0x35, 0,    0,    0,    0,    0xC1,
                                                        0xC0, 0x0D, 0x2B, 0xC3, 0x70, 0x51};
    for (int i = 0; i < 4; ++i) block[1 + i] = ConstantByte(i);
    return block;
}
constexpr std::array<std::uint8_t, kCashPatchLength> kRestoreCashBlock = RestoreCashBlock();

// Posts `text` only when the operation reported no failure.
void PostIf(bool ok, const char* text) {
    if (ok) PostParkMessage(text);
}

// The freezes held by repetition: the first hold must work before the flag is set.
void ToggleHeldFreeze(std::int32_t& bFrozen, bool (*hold)(), const char* frozenText,
                      const char* unfrozenText) {
    if (bFrozen != 0) {
        PostParkMessage(unfrozenText);
        bFrozen = 0;
        return;
    }
    if (!hold()) return;
    PostParkMessage(frozenText);
    bFrozen = 1;
}

}  // namespace

void SunnyWeatherCommand() { PostIf(SetSunnyWeather(), "Sunny Weather"); }
void RainyWeatherCommand() { PostIf(SetRainyWeather(), "Rainy Weather"); }
void StormyWeatherCommand() { PostIf(SetStormyWeather(), "Stormy Weather"); }
void NightTimeCommand() { PostIf(SetNightTime(), "Night Time"); }

void FreezeWeatherCommand(std::int32_t& bWeatherFrozen) {
    ToggleHeldFreeze(bWeatherFrozen, HoldWeather, "Weather Frozen", "Weather Unfrozen");
}

void FreezeTimeCommand(std::int32_t& bTimeFrozen) {
    ToggleHeldFreeze(bTimeFrozen, HoldGameTime, "Time Frozen", "Time Unfrozen");
}

void FreezeParkRatingCommand(std::int32_t& bRatingFrozen) {
    ToggleHeldFreeze(bRatingFrozen, HoldParkRating, "Park Rating Frozen at 999",
                     "Park Rating Unfrozen");
}

void FreezeCashCommand(std::int32_t& bCashFrozen) {
    // Relies on the attach that discovery made; a game that has gone makes the write fail.
    if (!RequireTableRows(kFreezeCashRow, kFreezeCashRow)) return;
    bool freeze = bCashFrozen == 0;
    if (!theGameMemory.WriteBytes(AddressSignatureTable[kFreezeCashRow].foundAddress,
                                  freeze ? kFreezeCashBlock : kRestoreCashBlock.data(),
                                  kCashPatchLength)) {
        theGameMemory.ReportCommandFailure(false);
        return;
    }
    PostParkMessage(freeze ? "Cash Frozen at $5,000,000" : "Cash Unfrozen");
    bCashFrozen = freeze ? 1 : 0;
}

void RenewAdvertisementsCommand() { PostIf(SetAdvertisements(true), "Advertisements Renewed"); }

void CancelAdvertisementsCommand(std::int32_t& bAdsFrozen) {
    PostIf(SetAdvertisements(false), "Advertisements Cancelled");
    bAdsFrozen = 0;
}

void FreezeAdvertisementsCommand(std::int32_t& bAdsFrozen) {
    // The renewals come from the scheduler; nothing is written here.
    PostParkMessage(bAdsFrozen != 0 ? "Advertisements Unfrozen" : "Advertisements Frozen");
    bAdsFrozen = bAdsFrozen != 0 ? 0 : 1;
}

void OpenCloseParkCommand(std::int32_t& bHomeTime) {
    OpenClosePark(true);
    bHomeTime = 0;
}

void RenewParkDataCommand(const char* homePage) { PostIf(RenewParkData(), homePage); }
