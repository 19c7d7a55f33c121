// The guest events, members of the guest options dialog, which holds the options that Lunch Time
// and Epidemic switch off.
#include "guests/GuestEvents.h"

#include "framework/Platform.h"
#include "guests/GuestOptionsDlg.h"
#include "guests/PeepList.h"
#include "messages/ParkMessage.h"

namespace {

constexpr std::uint8_t kGoingHome = 1;
constexpr std::uint16_t kWorstNausea = 0xFFFF;
constexpr std::uint8_t kMostUrgentBathroom = 0xFF;
constexpr std::uint8_t kRioting = 2;
constexpr std::uint8_t kSecondRioting = 9;
constexpr std::uint8_t kBurning = 4;
constexpr std::uint16_t kFastStaffEnergy = 0x00FF;
constexpr int kLargestBalloon = 32;

const char* const kStaffFasterText = "Staff Will Now Work Faster";

bool WalkGuests(const std::function<void(CPeepList&, std::uint32_t)>& act) {
    return WalkPeepList(ClassifyGuestSlot, act) == PeepWalkResult::kDone;
}

// The shell's generator gives 0 to 32767.
constexpr int kRandomValues = 32768;

}  // namespace

// Uniform over 0 to bound, from one call most of the time. Drawing until the generator gives a
// value of 0 to bound is uniform too, but takes about a thousand calls for a balloon. A seed
// gives other values than that loop would, and the seed is the clock: no player can tell.
int RandomUpTo(int bound) {
    if (bound <= 0) return 0;
    if (bound >= kRandomValues - 1) return tarvix::ShellPort().Random();
    // Values from the largest whole multiple of the range on are drawn again, so that each
    // result is equally likely.
    const int range = bound + 1;
    const int limit = kRandomValues - kRandomValues % range;
    int value;
    do {
        value = tarvix::ShellPort().Random();
    } while (value < 0 || value >= limit);
    // The generator's high bits are its better ones.
    return value / (limit / range);
}

bool CGuestOptionsDlg::GiveGuestsItem(int kind) {
    return WalkGuests([kind](CPeepList& list, std::uint32_t guest) {
        std::uint8_t items = list.Byte(guest + kPeepItemsOffset);
        if (kind == kGuestItemParkMap) {
            list.AddByte(guest + kPeepItemsOffset, items | kItemParkMap);
        } else if (kind == kGuestItemBalloon) {
            list.AddByte(guest + kPeepBalloonOffset,
                         static_cast<std::uint8_t>(RandomUpTo(kLargestBalloon)));
            list.AddByte(guest + kPeepItemsOffset, items | kItemBalloon);
        }
    });
}

bool CGuestOptionsDlg::FastStaff() {
    PeepWalkResult result = WalkPeepList(IsStaffSlot, [](CPeepList& list, std::uint32_t staff) {
        list.AddWord(staff + kPeepEnergyOffset, kFastStaffEnergy);
    });
    if (result != PeepWalkResult::kDone) return false;
    PostParkMessage(kStaffFasterText);
    return true;
}

bool CGuestOptionsDlg::MakeGuestsHungry() {
    return WalkGuests([this](CPeepList& list, std::uint32_t guest) {
        // Switched off so that the guest options timer does not feed them again.
        list.ClearBeforeNextWrite(m_bReduceHunger);
        list.ClearBeforeNextWrite(m_bReduceThirst);
        list.AddWord(guest + kPeepHungerOffset, 0);  // hunger and thirst
    });
}

bool CGuestOptionsDlg::MakeGuestsLeave() {
    return WalkGuests([](CPeepList& list, std::uint32_t guest) {
        list.AddByte(guest + kPeepGoHomeOffset, kGoingHome);
    });
}

bool CGuestOptionsDlg::StartEpidemic() {
    return WalkGuests([this](CPeepList& list, std::uint32_t guest) {
        list.ClearBeforeNextWrite(m_bReduceNausea);
        list.AddWord(guest + kPeepNauseaOffset, kWorstNausea);
        list.ClearBeforeNextWrite(m_bReduceBathroom);
        list.AddByte(guest + kPeepBathroomOffset, kMostUrgentBathroom);
    });
}

bool CGuestOptionsDlg::StartRiot() {
    return WalkGuests([](CPeepList& list, std::uint32_t guest) {
        list.AddByte(guest + kPeepSecondRiotOffset, kSecondRioting);
        list.AddByte(guest + kPeepRiotOffset, kRioting);
    });
}

bool CGuestOptionsDlg::StartCombustion() {
    return WalkGuests([](CPeepList& list, std::uint32_t guest) {
        list.AddByte(guest + kPeepCombustionOffset, kBurning);
    });
}

bool CGuestOptionsDlg::StopDisaster() {
    return WalkGuests([](CPeepList& list, std::uint32_t guest) {
        list.AddByte(guest + kPeepCombustionOffset, 0);
        list.AddWord(guest + kPeepNauseaOffset, 0);
        list.AddByte(guest + kPeepBathroomOffset, 0);
        list.AddByte(guest + kPeepSecondRiotOffset, 0);
        list.AddByte(guest + kPeepRiotOffset, 0);
    });
}
