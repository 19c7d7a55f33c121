// Modify in the ride options dialog: the chosen ride's values written back, and the freeze
// table filled from them.
#include <algorithm>

#include "framework/Controls.h"
#include "gamelink/GameDate.h"
#include "gamelink/GameMemory.h"
#include "gamelink/WriteBatch.h"
#include "messages/ParkMessage.h"
#include "res/resource.h"
#include "rides/RideOptionsDlg.h"
#include "rides/RideRecord.h"

const char* const kRideModifiedText = "Ride Modified";
const char* const kNoSuchRideText =
    "There is no ride of that name.\nChoose a ride from the Current Ride list.";
const char* const kNoSuchModeText =
    "There is no operating mode of that name.\nChoose a mode from the Operating Mode list.";

int CRideOptionsDlg::SpinValue(RideSpinList list, int ownValue) {
    int top = static_cast<int>(SendDlgItemMessage(kRideSpinLists[list].id, tarvix::kLbGetTopIndex));
    // The list still shows another ride's value: the player did not choose it for this one.
    if (m_bUnshown[list] && top == m_nUnshownTop[list]) return ownValue;
    return top;
}

void CRideOptionsDlg::CopyValuesToAllRides() {
    const RideFreezeEntry current = RideFreezeTable[RideEditValues.currentRide];
    for (RideFreezeEntry& entry : RideFreezeTable) {
        entry.excitement = current.excitement;
        entry.intensity = current.intensity;
        entry.nausea = current.nausea;
        entry.age = current.age;
        entry.ageRemainder = current.ageRemainder;
        entry.filled = true;
    }
}

void CRideOptionsDlg::UpdateFreezeActive() {
    m_bFreezeActive = std::any_of(RideFreezeTable.begin(), RideFreezeTable.end(),
                                  [](const RideFreezeEntry& entry) { return entry.Frozen(); })
                          ? 1
                          : 0;
}

void CRideOptionsDlg::OnOK() {
    // A Modify that names no ride, or no mode, would change nothing the player asked for and
    // lose the edits: it is refused, the dialog staying open on the box at fault.
    if (!ShowsCurrentRide()) {
        m_rideSearch.Refuse(*this, kNoSuchRideText);
        return;
    }
    if (!ShowsAMode()) {
        m_modeSearch.Refuse(*this, kNoSuchModeText);
        return;
    }
    CDialog::OnOK();
    CGameMemory memory;
    if (!memory.EnsureAttached(true)) return;
    if (RideEditValues.currentRide >= kRideSlotCount) return;
    RideEditState& v = RideEditValues;
    const std::uint32_t ride = RideRecordAddress(v.currentRide);
    v.mode = ShownMode();

    // A dozen writes in a fixed order, mode first and build date last; adjacent ones sent together.
    CWriteBatch batch;
    batch.AddByte(ride + kRideModeOffset, v.mode);
    v.trains = static_cast<std::uint8_t>(SpinValue(kSpinTrains, v.trains));
    batch.AddByte(ride + kRideTrainsOffset, v.trains);
    v.carsPerTrain = static_cast<std::uint8_t>(SpinValue(kSpinCarsPerTrain, v.carsPerTrain));
    batch.AddByte(ride + kRideCarsPerTrainOffset, v.carsPerTrain);
    if (v.launchSpeed < kNoLaunchSpeed) {
        v.launchSpeed = static_cast<std::uint8_t>(SpinValue(kSpinLaunchSpeed, v.launchSpeed));
        // A word: the byte after the launch speed becomes 0.
        batch.AddWord(ride + kRideLaunchSpeedOffset, v.launchSpeed);
    }
    if (v.rotations < kNoRotations) {
        v.rotations = static_cast<std::uint8_t>(SpinValue(kSpinRotations, v.rotations));
        batch.AddByte(ride + kRideLaunchSpeedOffset, v.rotations);
    }
    v.liftHillSpeed = static_cast<std::uint8_t>(SpinValue(kSpinLiftHillSpeed, v.liftHillSpeed));
    batch.AddByte(ride + kRideLiftHillSpeedOffset, v.liftHillSpeed);
    v.circuits = static_cast<std::uint8_t>(SpinValue(kSpinCircuits, v.circuits));
    batch.AddByte(ride + kRideCircuitsOffset, v.circuits);
    v.price = static_cast<std::uint16_t>(SpinValue(kSpinPrice, v.price));
    batch.AddWord(ride + kRideAdmissionPriceOffset, v.price);
    v.excitement = static_cast<std::uint16_t>(SpinValue(kSpinExcitement, v.excitement));
    batch.AddWord(ride + kRideExcitementOffset, v.excitement);
    v.intensity = static_cast<std::uint16_t>(SpinValue(kSpinIntensity, v.intensity));
    batch.AddWord(ride + kRideIntensityOffset, v.intensity);
    v.nausea = static_cast<std::uint16_t>(SpinValue(kSpinNausea, v.nausea));
    batch.AddWord(ride + kRideNauseaOffset, v.nausea);
    std::uint16_t date = memory.ReadWord(kGameDateAddress);
    int top = static_cast<int>(SendDlgItemMessage(IDC_RIDE_AGE, tarvix::kLbGetTopIndex));
    std::int16_t ageRemainder = 0;
    if (m_bUnshown[kSpinAge] && top == m_nUnshownTop[kSpinAge]) {
        // An age no item can show: the ride keeps its build date, and a freeze keeps the age it
        // has today to the date unit, not the age cut to whole units.
        batch.AddWord(ride + kRideBuildDateOffset, m_nLoadedBuildDate);
        int units = RideAgeInDateUnits(date, m_nLoadedBuildDate);
        v.age = static_cast<std::uint16_t>(units / kRideAgeDateUnits);
        ageRemainder = static_cast<std::int16_t>(units % kRideAgeDateUnits);
    } else {
        v.age = static_cast<std::uint16_t>(top);
        batch.AddWord(ride + kRideBuildDateOffset, BuildDateForAge(date, v.age));
    }
    if (!batch.Commit(memory)) {
        memory.ReportCommandFailure(false);
        return;
    }

    RideFreezeEntry& entry = RideFreezeTable[v.currentRide];
    entry.excitement = v.excitement;
    entry.intensity = v.intensity;
    entry.nausea = v.nausea;
    entry.age = v.age;
    entry.ageRemainder = ageRemainder;
    entry.filled = true;
    if (m_bAllRides != 0) CopyValuesToAllRides();
    UpdateFreezeActive();
    PostParkMessage(kRideModifiedText);
}
