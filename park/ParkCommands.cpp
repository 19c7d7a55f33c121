#include "park/ParkCommands.h"

#include <array>
#include <cstring>

#include "gamelink/AddressSignatureTable.h"
#include "gamelink/GameMemory.h"
#include "gamelink/VersionSupport.h"
#include "messages/ParkMessage.h"
#include "park/ParkState.h"

namespace {

constexpr std::uint8_t ConstantByte(int index) {
    return static_cast<std::uint8_t>(kCashInstructionConstant >> (8 * index));
}

// The game build's own bytes at that place: 0x35 and the constant K of its instruction first.
constexpr std::array<std::uint8_t, kCashPatchLength> RestoreCashBlock() {
    std::array<std::uint8_t, kCashPatchLength> block = {0x35, 0,    0,    0,    0,    0xC1,
                                                        0xC0, 0x0D, 0x2B, 0xC3, 0x70, 0x51};
    for (int i = 0; i < 4; ++i) block[1 + i] = ConstantByte(i);
    return block;
}
constexpr std::array<std::uint8_t, kCashPatchLength> kRestoreCashBlock = RestoreCashBlock();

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

void SunnyWeatherCommand() { PostParkMessageIf(SetSunnyWeather(), "Sunny Weather"); }
void RainyWeatherCommand() { PostParkMessageIf(SetRainyWeather(), "Rainy Weather"); }
void StormyWeatherCommand() { PostParkMessageIf(SetStormyWeather(), "Stormy Weather"); }
void NightTimeCommand() { PostParkMessageIf(SetNightTime(), "Night Time"); }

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
    if (!RequireTableRows(kFreezeCashRow, kFreezeCashRow)) return;
    const AbsoluteAddress site = AddressSignatureTable[kFreezeCashRow].foundAddress;
    const bool freeze = bCashFrozen == 0;
    const std::uint8_t* wanted = freeze ? kFrozenCashCode : kRestoreCashBlock.data();
    const std::uint8_t* replaced = freeze ? kRestoreCashBlock.data() : kFrozenCashCode;
    // Silent: it finds a restarted game; a game that is not there makes the read fail.
    theGameMemory.EnsureAttached(false);
    std::uint8_t code[kCashPatchLength];
    if (!theGameMemory.ReadBytes(site, code, kCashPatchLength)) {
        theGameMemory.ReportCommandFailure(false);
        return;
    }
    if (std::memcmp(code, wanted, kCashPatchLength) == 0) {
        // Already so (the game or the trainer was restarted meanwhile): nothing to write.
    } else if (std::memcmp(code, replaced, kCashPatchLength) != 0) {
        // Another build's code, or a default that does not fit this game: writing over it would
        // crash the game.
        ReportCommandUnavailable();
        return;
    } else if (!theGameMemory.WriteBytes(site, wanted, kCashPatchLength)) {
        theGameMemory.ReportCommandFailure(false);
        return;
    }
    PostParkMessage(freeze ? "Cash Frozen at $5,000,000" : "Cash Unfrozen");
    bCashFrozen = freeze ? 1 : 0;
}

void ReadCashFreeze(std::int32_t& bCashFrozen) {
    const AbsoluteAddress site = AddressSignatureTable[kFreezeCashRow].foundAddress;
    std::uint8_t code[kCashPatchLength];
    if (!site.IsKnown() || !theGameMemory.ReadBytes(site, code, kCashPatchLength)) return;
    if (std::memcmp(code, kFrozenCashCode, kCashPatchLength) == 0) bCashFrozen = 1;
    if (std::memcmp(code, kRestoreCashBlock.data(), kCashPatchLength) == 0) bCashFrozen = 0;
}

void RunTimedHold(std::int32_t& bFrozen, bool (*hold)()) {
    if (!hold()) bFrozen = 0;
}

void RenewAdvertisementsCommand() {
    PostParkMessageIf(SetAdvertisements(true), "Advertisements Renewed");
}

void CancelAdvertisementsCommand(std::int32_t& bAdsFrozen) {
    PostParkMessageIf(SetAdvertisements(false), "Advertisements Cancelled");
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

void RenewParkDataCommand(const char* homePage) { PostParkMessageIf(RenewParkData(), homePage); }
