// The freeze of the ride statistics and the commands that change every ride slot at once.
#include <algorithm>

#include "gamelink/GameDate.h"
#include "gamelink/GameMemory.h"
#include "gamelink/PausedEdit.h"
#include "messages/ParkMessage.h"
#include "rides/OperatingModes.h"
#include "rides/RideOptionsDlg.h"
#include "rides/RideRecord.h"

const char* const kAllRidesFreeText = "All Rides are now Free";
const char* const kTenMinuteInspectionsText = "Ride Inspections every 10 Minutes";
const char* const kAllRidesNewText = "All Rides New";

namespace {

constexpr std::uint8_t kTenMinuteInspections = 0;

// One write per slot, empty slots included, made while the game is held; the confirmation is
// posted only when every write went through.
template <class Step>
void ChangeEveryRide(Step step, const char* confirmation) {
    CGameMemory memory;
    if (!memory.EnsureAttached(true)) return;
    bool ok;
    {
        CPausedEdit rides(memory, kRideRecordsAddress, kRideRecordsLength);
        for (int slot = 0; slot < kRideSlotCount; ++slot) {
            step(memory, rides, RideRecordAddress(slot));
        }
        ok = rides.Commit();
    }
    if (!ok) {
        memory.ReportCommandFailure(false);
        return;
    }
    PostParkMessage(confirmation);
}

}  // namespace

void CRideOptionsDlg::ApplyRideOptions() {
    CGameMemory memory;
    if (!memory.EnsureAttached(true)) {
        m_bFreezeActive = 0;
        return;
    }
    // Entries whose flags were all cleared since the last Modify write nothing, nor do entries
    // that no Modify has filled.
    if (std::none_of(RideFreezeTable.begin(), RideFreezeTable.end(),
                     [](const RideFreezeEntry& entry) { return entry.Frozen(); })) {
        return;
    }
    bool ok;
    {
        CPausedEdit rides(memory, kRideRecordsAddress, kRideRecordsLength);
        // Read once: the game is held, so every slot would read the same date.
        std::uint16_t date = memory.ReadWord(kGameDateAddress);
        for (int slot = 0; slot < kRideSlotCount; ++slot) {
            const RideFreezeEntry& e = RideFreezeTable[static_cast<std::size_t>(slot)];
            if (!e.filled) continue;
            std::uint32_t ride = RideRecordAddress(slot);
            if (rides.Byte(ride + kRideModeOffset) != kShopStallMode) {
                if (e.freezeExcitement != 0)
                    rides.AddWord(ride + kRideExcitementOffset, e.excitement);
                if (e.freezeIntensity != 0) rides.AddWord(ride + kRideIntensityOffset, e.intensity);
                if (e.freezeNausea != 0) rides.AddWord(ride + kRideNauseaOffset, e.nausea);
            }
            if (e.freezeAge != 0) {
                rides.AddWord(ride + kRideBuildDateOffset, e.FrozenBuildDate(date));
            }
        }
        ok = rides.Commit();
    }
    if (!ok) {
        memory.ReportCommandFailure(false);
        m_bFreezeActive = 0;
    }
}

void CRideOptionsDlg::MakeAllRidesFree() {
    ChangeEveryRide(
        [](CGameMemory&, CPausedEdit& rides, std::uint32_t ride) {
            // Shop stalls keep their prices.
            if (rides.Byte(ride + kRideModeOffset) == kShopStallMode) return;
            rides.AddWord(ride + kRideAdmissionPriceOffset, 0);
        },
        kAllRidesFreeText);
}

void CRideOptionsDlg::SetTenMinuteInspections() {
    ChangeEveryRide(
        [](CGameMemory&, CPausedEdit& rides, std::uint32_t ride) {
            rides.AddByte(ride + kRideInspectionOffset, kTenMinuteInspections);
        },
        kTenMinuteInspectionsText);
}

void CRideOptionsDlg::MakeAllRidesNew() {
    // The game is held for the whole walk, so one read of the date serves every slot.
    bool haveDate = false;
    std::uint16_t date = 0;
    ChangeEveryRide(
        [&](CGameMemory& memory, CPausedEdit& rides, std::uint32_t ride) {
            if (!haveDate) {
                date = memory.ReadWord(kGameDateAddress);
                haveDate = true;
            }
            rides.AddWord(ride + kRideBuildDateOffset, date);
        },
        kAllRidesNewText);
}
