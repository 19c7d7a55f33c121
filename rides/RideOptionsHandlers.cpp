// The ride options dialog's control handlers: the typed searches, the picks and keys in the lists
// and the freeze boxes.
#include <algorithm>

#include "framework/Controls.h"
#include "framework/SpinList.h"
#include "res/resource.h"
#include "rides/OperatingModes.h"
#include "rides/RideOptionsDlg.h"

// Turns typing, picks and clicks into changes of RideEditValues, the working copy of one ride, and
// of RideFreezeTable. Choosing a ride sets currentRide and then has LoadCurrentRide refill the
// dialog. Nothing here writes to the game: OnOK does that, after ShowsCurrentRide and ShowsAMode
// have accepted the box texts and ShownMode has given the mode. Freeze flags change in the table
// at the click, without waiting for Modify.
void CRideOptionsDlg::OnRideEditChange() {
    int found = m_rideSearch.OnEditChange(*this);
    if (found < 0 || found >= static_cast<int>(m_listedRides.size())) return;
    const std::uint8_t slot = m_listedRides[static_cast<std::size_t>(found)].slot;
    // Each letter that keeps the same ride leaves its values, and any the player set, alone.
    if (slot == RideEditValues.currentRide) return;
    // Set before the call, since LoadCurrentRide takes the slot from here.
    RideEditValues.currentRide = slot;
    LoadCurrentRide();
}

// Unlike typing, picking the ride already shown loads it again, replacing values the player had
// set.
void CRideOptionsDlg::OnRideSelChange() {
    auto selected = static_cast<int>(SendDlgItemMessage(IDC_CURRENT_RIDE, tarvix::kCbGetCurSel));
    // A negative position means that nothing is selected.
    if (selected < 0 || selected >= static_cast<int>(m_listedRides.size())) return;
    const ListedRide& ride = m_listedRides[static_cast<std::size_t>(selected)];
    m_rideSearch.Picked(ride.name);
    RideEditValues.currentRide = ride.slot;
    LoadCurrentRide();
}

void CRideOptionsDlg::OnVehicleEditChange() {
    int found = m_vehicleSearch.OnEditChange(*this);
    if (found >= 0) RideEditValues.vehicle = static_cast<std::uint8_t>(found);
}

void CRideOptionsDlg::OnVehicleSelChange() {
    auto selected = static_cast<int>(SendDlgItemMessage(IDC_RIDE_VEHICLE, tarvix::kCbGetCurSel));
    if (selected >= 0) RideEditValues.vehicle = static_cast<std::uint8_t>(selected);
}

void CRideOptionsDlg::OnModeEditChange() {
    int found = m_modeSearch.OnEditChange(*this);
    // Provisional: OnOK sets the mode again from the text the box shows.
    if (found >= 0) RideEditValues.mode = static_cast<std::uint8_t>(found);
}

void CRideOptionsDlg::OnModeSelChange() {
    auto selected = static_cast<int>(SendDlgItemMessage(IDC_RIDE_MODE, tarvix::kCbGetCurSel));
    // The upper bound keeps the index within the listed names, which are also the only ones
    // ShownMode can match.
    if (selected >= 0 && selected < kListedOperatingModes) {
        m_modeSearch.Picked(OperatingModeNames[selected]);
        RideEditValues.mode = static_cast<std::uint8_t>(selected);
    }
}

// The current ride is found by slot and only then compared by its whole name, so a half-typed name
// is refused, while two rides with the same name remain distinct.
bool CRideOptionsDlg::ShowsCurrentRide() {
    auto current = std::find_if(
        m_listedRides.begin(), m_listedRides.end(),
        [](const ListedRide& ride) { return ride.slot == RideEditValues.currentRide; });
    return current != m_listedRides.end() && m_rideSearch.Text(*this) == current->name;
}

bool CRideOptionsDlg::ShowsAMode() {
    const std::string shown = m_modeSearch.Text(*this);
    // Empty for a ride in a mode the list does not hold: Modify keeps the ride's own.
    return shown.empty() || std::any_of(OperatingModeNames, OperatingModeNames + kListedOperatingModes,
                       [&shown](const char* name) { return shown == name; });
}

// OnOK calls this after ShowsAMode, so the fallback serves an empty box: a ride loaded in mode 34
// stays in mode 34. Should two listed modes share a name, the lower number wins.
std::uint8_t CRideOptionsDlg::ShownMode() {
    const std::string shown = m_modeSearch.Text(*this);
    for (int mode = 0; mode < kListedOperatingModes; ++mode) {
        if (shown == OperatingModeNames[mode]) return static_cast<std::uint8_t>(mode);
    }
    return m_nLoadedMode;
}

// The one-row lists get the same treatment whatever the key; other controls keep the base class's
// answer.
int CRideOptionsDlg::OnVKeyToItem(int id, int key) {
    if (std::any_of(kRideSpinLists.begin(), kRideSpinLists.end(),
                    [id](const RideSpinListInfo& list) { return list.id == id; })) {
        return tarvix::SpinListKey(*this, id);
    }
    return CDialog::OnVKeyToItem(id, key);
}

// The top row's index is the value itself: row 25 of the price list stores 25, though it reads
// "250". The item counts keep the casts within range and keep picks below the "none" values: a
// 32nd rotations item would store 31, which OnOK takes as no rotations.
void CRideOptionsDlg::OnSpinListSelChange(RideSpinList list) {
    int top = tarvix::SelectSpinItemInView(*this, kRideSpinLists[list].id);
    // The player has now chosen, so SpinValue must take the list's row even if it is the one
    // remembered as unshown.
    m_bUnshown[list] = false;
    RideEditState& v = RideEditValues;
    switch (list) {
        case kSpinTrains:
            v.trains = static_cast<std::uint8_t>(top);
            break;
        case kSpinCarsPerTrain:
            v.carsPerTrain = static_cast<std::uint8_t>(top);
            break;
        case kSpinLaunchSpeed:
            v.launchSpeed = static_cast<std::uint8_t>(top);
            break;
        case kSpinRotations:
            v.rotations = static_cast<std::uint8_t>(top);
            break;
        case kSpinCircuits:
            v.circuits = static_cast<std::uint8_t>(top);
            break;
        case kSpinLiftHillSpeed:
            v.liftHillSpeed = static_cast<std::uint8_t>(top);
            break;
        case kSpinPrice:
            v.price = static_cast<std::uint16_t>(top);
            break;
        case kSpinExcitement:
            v.excitement = static_cast<std::uint16_t>(top);
            break;
        case kSpinIntensity:
            v.intensity = static_cast<std::uint16_t>(top);
            break;
        case kSpinNausea:
            v.nausea = static_cast<std::uint16_t>(top);
            break;
        case kSpinAge:
            v.age = static_cast<std::uint16_t>(top);
            break;
        default:
            break;
    }
}

// Works on the table entry alone. For an entry not yet filled the flag has no effect until a
// Modify stores values, and m_bFreezeActive is brought up to date by UpdateFreezeActive in OnOK.
void CRideOptionsDlg::OnFreezeClicked(std::int32_t RideFreezeEntry::*flag) {
    if (RideEditValues.currentRide >= kRideSlotCount) return;
    std::int32_t& value = RideFreezeTable[RideEditValues.currentRide].*flag;
    value = value == 0 ? 1 : 0;
}

// Ticking copies only the current ride's four flags to every slot; the frozen values follow at
// Modify, when OnOK sees m_bAllRides set and calls CopyValuesToAllRides.
void CRideOptionsDlg::OnApplyToAllRides() {
    m_bAllRides = m_bAllRides == 0 ? 1 : 0;
    if (m_bAllRides == 1) {
        // With no ride chosen there are no flags to copy.
        if (RideEditValues.currentRide >= kRideSlotCount) return;
        const RideFreezeEntry current = RideFreezeTable[RideEditValues.currentRide];
        for (RideFreezeEntry& entry : RideFreezeTable) {
            entry.freezeExcitement = current.freezeExcitement;
            entry.freezeIntensity = current.freezeIntensity;
            entry.freezeNausea = current.freezeNausea;
            entry.freezeAge = current.freezeAge;
        }
        return;
    }
    // Unticking clears the flags of every slot, including those ticked ride by ride, and does not
    // bring back earlier ones. Stored values and `filled` stay, so a flag set later can freeze
    // them again.
    for (RideFreezeEntry& entry : RideFreezeTable) {
        entry.freezeExcitement = 0;
        entry.freezeIntensity = 0;
        entry.freezeNausea = 0;
        entry.freezeAge = 0;
    }
}
