// Home Time and Power Surge: the commands that walk the ride slots as well as, or instead of,
// the guests.
#include <cstdint>

#include "gamelink/GameMemory.h"
#include "gamelink/PausedEdit.h"
#include "guests/GuestEvents.h"
#include "guests/GuestOptionsDlg.h"
#include "messages/ParkMessage.h"
#include "park/ParkState.h"
#include "rides/RideRecord.h"

namespace {

// The park word that decides whether Home Time closes the stalls too.
constexpr std::uint32_t kHomeTimeParkWordAddress = 0x3F149C;
constexpr std::uint16_t kMostGuestsForClosingStalls = 10;
constexpr std::uint8_t kRideClosed = 0;

constexpr std::uint8_t kUpwardLaunchSurgeSpeed = 48;
constexpr std::uint8_t kLimLaunchSurgeSpeed = 80;

const char* const kHomeTimeText = "Time To Go Home!";

// Writes the slots' queued changes back; reports a failure itself.
bool CommitRides(CGameMemory& memory, CPausedEdit& rides) {
    if (rides.Commit()) return true;
    memory.ReportCommandFailure(false);
    return false;
}

}  // namespace

bool CloseRidesForHomeTime() {
    CGameMemory memory;
    if (!memory.EnsureAttached(true)) return false;
    std::uint16_t parkWord = memory.ReadWord(kHomeTimeParkWordAddress);
    CPausedEdit rides(memory, kRideRecordsAddress, kRideRecordsLength);
    // Every slot, used or empty.
    for (int slot = 0; slot < kRideSlotCount; ++slot) {
        std::uint32_t ride = RideRecordAddress(slot);
        std::uint8_t mode = rides.Byte(ride + kRideModeOffset);
        bool close;
        if (mode == kRideModeShopStall) {
            close = parkWord <= kMostGuestsForClosingStalls;
        } else {
            std::uint32_t status = rides.Dword(ride + kRideStatusDwordOffset);
            close = status == 0 || status == 1 || mode == kRideModeBumperCars;
        }
        if (close) rides.AddByte(ride + kRideHomeTimeByteOffset, kRideClosed);
    }
    return CommitRides(memory, rides);
}

bool PowerSurge() {
    CGameMemory memory;
    if (!memory.EnsureAttached(true)) return false;
    CPausedEdit rides(memory, kRideRecordsAddress, kRideRecordsLength);
    for (int slot = 0; slot < kRideSlotCount; ++slot) {
        std::uint32_t ride = RideRecordAddress(slot);
        std::uint8_t mode = rides.Byte(ride + kRideModeOffset);
        if (mode == kRideModeUpwardLaunch) {
            rides.AddByte(ride + kRideLaunchSpeedOffset, kUpwardLaunchSurgeSpeed);
        } else if (mode == kRideModeLimLaunch) {
            rides.AddByte(ride + kRideLaunchSpeedOffset, kLimLaunchSurgeSpeed);
        }
    }
    return CommitRides(memory, rides);
}

void SendGuestsHome(CGuestOptionsDlg& guests, std::int32_t& bHomeTime) {
    if (!theGameMemory.EnsureAttached(true)) {
        bHomeTime = 0;
        return;
    }
    // Each step reports for itself; a failure in one does not stop the next.
    if (bHomeTime == 0) {
        bool ok = OpenClosePark(false);
        ok = guests.MakeGuestsLeave() && ok;
        bHomeTime = 1;
        if (ok) PostParkMessage(kHomeTimeText);
    }
    SetNightTime();
    CloseRidesForHomeTime();
}
