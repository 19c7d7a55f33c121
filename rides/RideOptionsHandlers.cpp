// The ride options dialog's control handlers: the typed searches, the picks in the lists and the
// freeze boxes.
#include <algorithm>

#include "framework/Controls.h"
#include "res/resource.h"
#include "rides/OperatingModes.h"
#include "rides/RideOptionsDlg.h"

namespace {

// Nine characters leave the tenth byte for the terminating zero.
constexpr int kSearchTextChars = 9;  // a 10-byte buffer

}  // namespace

// Selects the item of combo box `id` that begins with the typed text and returns its index;
// returns -1, with the selection untouched, when nothing is typed or nothing matches. The search
// starts after `held` and wraps round: with item 3 held, item 4 is tried first and item 3 last.
int CRideOptionsDlg::TypedSearch(int id, int held) {
    std::string typed = GetDlgItemText(id, kSearchTextChars);
    if (typed.empty()) return -1;
    auto found = static_cast<int>(SendDlgItemMessage(
        id, tarvix::kCbFindString, static_cast<std::uintptr_t>(static_cast<std::intptr_t>(held)),
        reinterpret_cast<std::intptr_t>(typed.c_str())));
    if (found < 0) return -1;
    SendDlgItemMessage(id, tarvix::kCbSetCurSel, static_cast<std::uintptr_t>(found));
    return found;
}

// A list position is not a slot number; m_listedSlots translates between them. With slots {0, 2,
// 5} listed and ride 2 current, the search starts after position 1, and a hit at position 2 makes
// slot 5 current.
void CRideOptionsDlg::OnRideEditChange() {
    auto current =
        std::find(m_listedSlots.begin(), m_listedSlots.end(), RideEditValues.currentRide);
    int held =
        current == m_listedSlots.end() ? -1 : static_cast<int>(current - m_listedSlots.begin());
    int found = TypedSearch(IDC_CURRENT_RIDE, held);
    // Without a hit the current ride stays and nothing is reloaded; the upper bound guards the
    // index into m_listedSlots.
    if (found < 0 || found >= static_cast<int>(m_listedSlots.size())) return;
    RideEditValues.currentRide = m_listedSlots[static_cast<std::size_t>(found)];
    LoadCurrentRide();
}

void CRideOptionsDlg::OnRideSelChange() {
    auto selected = static_cast<int>(SendDlgItemMessage(IDC_CURRENT_RIDE, tarvix::kCbGetCurSel));
    if (selected < 0 || selected >= static_cast<int>(m_listedSlots.size())) return;
    RideEditValues.currentRide = m_listedSlots[static_cast<std::size_t>(selected)];
    LoadCurrentRide();
}

void CRideOptionsDlg::OnVehicleEditChange() {
    // The vehicle number is the list position itself, so it serves as both the start of the search
    // and its result.
    int found = TypedSearch(IDC_RIDE_VEHICLE, RideEditValues.vehicle);
    if (found >= 0) RideEditValues.vehicle = static_cast<std::uint8_t>(found);
}

void CRideOptionsDlg::OnVehicleSelChange() {
    auto selected = static_cast<int>(SendDlgItemMessage(IDC_RIDE_VEHICLE, tarvix::kCbGetCurSel));
    if (selected >= 0) RideEditValues.vehicle = static_cast<std::uint8_t>(selected);
}

void CRideOptionsDlg::OnModeEditChange() {
    // A held mode that is not listed has no item to start after: the whole list is searched.
    int held = RideEditValues.mode < kListedOperatingModes ? RideEditValues.mode : -1;
    int found = TypedSearch(IDC_RIDE_MODE, held);
    if (found >= 0) RideEditValues.mode = static_cast<std::uint8_t>(found);
}

void CRideOptionsDlg::OnModeSelChange() {
    auto selected = static_cast<int>(SendDlgItemMessage(IDC_RIDE_MODE, tarvix::kCbGetCurSel));
    // With no selection (-1) the held mode stays, so a mode outside the list survives until a
    // listed one is picked.
    if (selected >= 0 && selected < kListedOperatingModes) {
        RideEditValues.mode = static_cast<std::uint8_t>(selected);
    }
}

// The index of the list's top visible item is the value itself: item 12 at the top stores 12.
void CRideOptionsDlg::OnSpinListSelChange(RideSpinList list) {
    auto top =
        static_cast<int>(SendDlgItemMessage(kRideSpinLists[list].id, tarvix::kLbGetTopIndex));
    // From here on the position counts as the player's choice. While the flag is set and the list
    // has not moved, OnOK keeps the ride's own value instead.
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
            // Price, ratings and age are words, so positions above 255 fit.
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
            // Counted in units of eight date units; OnOK turns it into a build date, age 3 on date
            // 100 giving 100 - 24 = 76.
            v.age = static_cast<std::uint16_t>(top);
            break;
        default:
            break;
    }
}

// Flips one flag in the chosen ride's entry alone, even while m_bAllRides is set. OnOK later fills
// in the values to hold and recomputes m_bFreezeActive.
void CRideOptionsDlg::OnFreezeClicked(std::int32_t RideFreezeEntry::*flag) {
    if (RideEditValues.currentRide >= kRideSlotCount) return;
    std::int32_t& value = RideFreezeTable[RideEditValues.currentRide].*flag;
    value = value == 0 ? 1 : 0;
}

// Turning this on copies only the flags; the values follow in OnOK, through CopyValuesToAllRides.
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
    // Turning it off clears the chosen ride's flags too, and flags set before the copying do not
    // come back.
    for (RideFreezeEntry& entry : RideFreezeTable) {
        entry.freezeExcitement = 0;
        entry.freezeIntensity = 0;
        entry.freezeNausea = 0;
        entry.freezeAge = 0;
    }
}
