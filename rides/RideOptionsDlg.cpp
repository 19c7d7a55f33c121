// The ride options dialog: its lists filled at opening, and the chosen ride shown in them.
#include "rides/RideOptionsDlg.h"

#include <cstdio>

#include "framework/Controls.h"
#include "framework/SpinList.h"
#include "gamelink/GameDate.h"
#include "gamelink/GameMemory.h"
#include "res/resource.h"
#include "rides/OperatingModes.h"
#include "rides/RideRecord.h"

// Fills the ride dialog's lists at opening and shows the chosen ride in them. OnInitDialog empties
// the shared state, FillLists adds the fixed items, and FillRideList reads the game's ride records
// for the names. Once a handler has set RideEditValues.currentRide, LoadCurrentRide copies that
// ride's record into RideEditValues and the lists, where OnOK later collects it. This table is
// indexed by RideSpinList, so its rows must keep the order of that enum.
const std::array<RideSpinListInfo, kRideSpinListCount> kRideSpinLists = {{
    {IDC_RIDE_TRAINS, 13},
    {IDC_RIDE_CARS_PER_TRAIN, 101},
    {IDC_RIDE_LAUNCH_SPEED, 254},
    {IDC_RIDE_ROTATIONS, 31},
    {IDC_RIDE_CIRCUITS, 51},
    {IDC_RIDE_LIFT_HILL_SPEED, 256},
    {IDC_RIDE_PRICE, 1000},
    {IDC_RIDE_EXCITEMENT, 2001},
    {IDC_RIDE_INTENSITY, 2001},
    {IDC_RIDE_NAUSEA, 2001},
    {IDC_RIDE_AGE, 2001},
}};

namespace {

// The longest item text with its terminator, for reserving the lists' storage.
constexpr int kSpinItemBytes = 8;
// Used only to reserve storage, like kSpinItemBytes: 33 modes at 40 bytes ask for 1,320 bytes.
constexpr int kModeNameBytes = 40;

}  // namespace

// Only the text is scaled, never the stored value. Launch speed shows 2.25 times the index,
// rounded down in integers: index 10 gives 20 + 2 = "22". Price index 25 gives "250", and
// excitement index 705 gives "7.05", the %02d keeping the zero.
std::string RideSpinItemText(RideSpinList list, int index) {
    char text[16];
    switch (list) {
        case kSpinLaunchSpeed:
            std::snprintf(text, sizeof text, "%d", 2 * index + index / 4);
            break;
        case kSpinPrice:
            std::snprintf(text, sizeof text, "%ld", 10L * index);
            break;
        case kSpinExcitement:
        case kSpinIntensity:
        case kSpinNausea:
            std::snprintf(text, sizeof text, "%d.%02d", index / 100, index % 100);
            break;
        default:
            std::snprintf(text, sizeof text, "%d", index);
            break;
    }
    return text;
}

CRideOptionsDlg::CRideOptionsDlg()
    : CDialog(IDD_RIDE_OPTIONS),
      m_rideSearch(IDC_CURRENT_RIDE),
      m_vehicleSearch(IDC_RIDE_VEHICLE),
      m_modeSearch(IDC_RIDE_MODE) {
    MapNotification(IDC_CURRENT_RIDE, tarvix::kCbnEditChange, &CRideOptionsDlg::OnRideEditChange);
    MapNotification(IDC_CURRENT_RIDE, tarvix::kCbnSelChange, &CRideOptionsDlg::OnRideSelChange);
    MapNotification(IDC_RIDE_VEHICLE, tarvix::kCbnEditChange,
                    &CRideOptionsDlg::OnVehicleEditChange);
    MapNotification(IDC_RIDE_VEHICLE, tarvix::kCbnSelChange, &CRideOptionsDlg::OnVehicleSelChange);
    MapNotification(IDC_RIDE_MODE, tarvix::kCbnEditChange, &CRideOptionsDlg::OnModeEditChange);
    MapNotification(IDC_RIDE_MODE, tarvix::kCbnSelChange, &CRideOptionsDlg::OnModeSelChange);
    // The lambda copies `list`, so each handler keeps its own list number after the loop has moved
    // on.
    for (int list = 0; list < kRideSpinListCount; ++list) {
        MapNotification(kRideSpinLists[list].id, tarvix::kLbnSelChange,
                        [this, list] { OnSpinListSelChange(static_cast<RideSpinList>(list)); });
    }
    // The four freeze boxes share one handler; the member pointer tells it which flag of the
    // ride's table entry to flip.
    MapNotification(IDC_FREEZE_EXCITEMENT, tarvix::kBnClicked,
                    [this] { OnFreezeClicked(&RideFreezeEntry::freezeExcitement); });
    MapNotification(IDC_FREEZE_INTENSITY, tarvix::kBnClicked,
                    [this] { OnFreezeClicked(&RideFreezeEntry::freezeIntensity); });
    MapNotification(IDC_FREEZE_NAUSEA, tarvix::kBnClicked,
                    [this] { OnFreezeClicked(&RideFreezeEntry::freezeNausea); });
    MapNotification(IDC_FREEZE_RIDE_AGE, tarvix::kBnClicked,
                    [this] { OnFreezeClicked(&RideFreezeEntry::freezeAge); });
    MapNotification(IDC_ALL_RIDES, tarvix::kBnClicked, &CRideOptionsDlg::OnApplyToAllRides);
}

// OnInitDialog and LoadCurrentRide set the members first and then call UpdateData(false) to show
// them. m_bAllRides is not reset at opening, so the same dialog object shows that box as it was
// left.
void CRideOptionsDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Check(pDX, IDC_FREEZE_EXCITEMENT, m_bFreezeExcitement);
    DDX_Check(pDX, IDC_FREEZE_INTENSITY, m_bFreezeIntensity);
    DDX_Check(pDX, IDC_FREEZE_NAUSEA, m_bFreezeNausea);
    DDX_Check(pDX, IDC_FREEZE_RIDE_AGE, m_bFreezeRideAge);
    DDX_Check(pDX, IDC_ALL_RIDES, m_bAllRides);
}

bool CRideOptionsDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // No ride is chosen yet: LoadCurrentRide and the freeze handlers turn this value away, and
    // ShowsCurrentRide finds no listed ride for it, so Modify is refused.
    RideEditValues.currentRide = kNoCurrentRide;
    // FillRideList appends, so names left from an earlier opening would shift every position
    // against the box.
    m_listedRides.clear();
    for (CTypedSearch* search : {&m_rideSearch, &m_vehicleSearch, &m_modeSearch}) search->Reset();
    // A mark left from an earlier opening could make SpinValue return a stored value in place of
    // the list's. m_nUnshownTop needs no reset, as it is read only where a mark is set.
    m_bUnshown = {};
    m_bFreezeExcitement = 0;
    m_bFreezeIntensity = 0;
    m_bFreezeNausea = 0;
    m_bFreezeRideAge = 0;
    UpdateData(false);
    FillLists();
    // Needs the items FillLists has just added.
    for (const RideSpinListInfo& list : kRideSpinLists) tarvix::ShowSpinItem(*this, list.id, 0);
    FillRideList();
    return true;
}

void CRideOptionsDlg::FillLists() {
    // About 8,400 items: the lists reserve their storage first, so that adding them does not
    // grow it item by item.
    SendDlgItemMessage(IDC_RIDE_MODE, tarvix::kCbInitStorage, kListedOperatingModes,
                       kListedOperatingModes * kModeNameBytes);
    // Added in number order, because OnModeEditChange and OnModeSelChange take an item's position
    // as the mode number.
    for (int mode = 0; mode < kListedOperatingModes; ++mode) {
        SendDlgItemMessage(IDC_RIDE_MODE, tarvix::kCbAddString, 0,
                           reinterpret_cast<std::intptr_t>(OperatingModeNames[mode]));
    }
    // Nor do they update their scroll bars for each item: they are redrawn once, when full.
    for (const RideSpinListInfo& list : kRideSpinLists) {
        SendDlgItemMessage(list.id, tarvix::kLbInitStorage, static_cast<std::uintptr_t>(list.items),
                           list.items * kSpinItemBytes);
        SendDlgItemMessage(list.id, tarvix::kWmSetRedraw, 0);
    }
    auto add = [this](RideSpinList list, int index) {
        std::string text = RideSpinItemText(list, index);
        SendDlgItemMessage(kRideSpinLists[list].id, tarvix::kLbAddString, 0,
                           reinterpret_cast<std::intptr_t>(text.c_str()));
    };
    // Relies on the enum placing every list up to kSpinPrice before the four statistics, which are
    // filled below.
    for (int list = kSpinTrains; list <= kSpinPrice; ++list) {
        for (int i = 0; i < kRideSpinLists[list].items; ++i)
            add(static_cast<RideSpinList>(list), i);
    }
    // One count drives all four lists, so their rows in kRideSpinLists must keep the same number
    // of items, now 2001 (0.00 to 20.00 for the ratings).
    for (int i = 0; i < kRideSpinLists[kSpinAge].items; ++i) {
        add(kSpinExcitement, i);
        add(kSpinIntensity, i);
        add(kSpinNausea, i);
        add(kSpinAge, i);
    }
    // Each shows one row, as tall as the dialog's font at the screen's scale. The items all have
    // one height: fitted once per list, not laid out again for every item.
    for (const RideSpinListInfo& list : kRideSpinLists) {
        FitListToOneRow(list.id);
        SendDlgItemMessage(list.id, tarvix::kWmSetRedraw, 1);
    }
}

// When the game cannot be attached, the box and m_listedRides both stay empty, and Modify then
// finds no ride to accept.
void CRideOptionsDlg::FillRideList() {
    CGameMemory memory;
    if (!memory.EnsureAttached(true)) return;
    // The records in one read, each listed name in one more.
    CMemorySnapshot records = memory.ReadBlock(kRideRecordsAddress, kRideRecordsLength);
    SendDlgItemMessage(IDC_CURRENT_RIDE, tarvix::kCbInitStorage, kRideSlotCount,
                       kRideSlotCount * (kRideNameLength + 1));
    for (int slot = 0; slot < kRideSlotCount; ++slot) {
        std::uint32_t ride = RideRecordAddress(slot);
        // Skipping empty slots makes box positions differ from slot numbers: with only slots 0, 2
        // and 5 in use, position 2 is slot 5.
        if (records.Byte(ride + kRideTypeOffset) == kEmptyRideSlot) continue;
        std::uint32_t nameAddress = RideNameAddress(records.Word(ride + kRideNameNumberOffset));
        CMemorySnapshot name = memory.ReadBlock(nameAddress, kRideNameLength);
        std::string text;
        // A name that fills all kRideNameLength bytes has no terminator, so the length also ends
        // the loop.
        for (std::uint32_t i = 0; i < kRideNameLength; ++i) {
            std::uint8_t byte = name.Byte(nameAddress + i);
            if (byte == 0) break;
            text.push_back(static_cast<char>(byte));
        }
        SendDlgItemMessage(IDC_CURRENT_RIDE, tarvix::kCbAddString, 0,
                           reinterpret_cast<std::intptr_t>(text.c_str()));
        // Paired with the item just added: the handlers look up the slot by box position, so both
        // must grow together and in the same order.
        m_listedRides.push_back({static_cast<std::uint8_t>(slot), text});
    }
}

// A price of 1500 has no item among 0 to 999, so the list is marked and its top row remembered.
// While that row stays on top, SpinValue returns the ride's own 1500 instead of the row's index. A
// value that has an item clears the mark left by the previous ride.
void CRideOptionsDlg::ShowSpinValue(RideSpinList list, int value) {
    int id = kRideSpinLists[list].id;
    m_bUnshown[list] = !tarvix::ShowSpinItem(*this, id, value);
    if (m_bUnshown[list]) {
        m_nUnshownTop[list] = static_cast<int>(SendDlgItemMessage(id, tarvix::kLbGetTopIndex));
    }
}

// Expects the caller to have set currentRide. The record is read in one block, and each field then
// goes both to RideEditValues and to its control.
void CRideOptionsDlg::LoadCurrentRide() {
    if (RideEditValues.currentRide >= kRideSlotCount) return;
    CGameMemory memory;
    if (!memory.EnsureAttached(true)) return;
    std::uint32_t ride = RideRecordAddress(RideEditValues.currentRide);
    CMemorySnapshot record = memory.ReadBlock(ride, kRideRecordSize);
    RideEditState& v = RideEditValues;

    v.vehicle = record.Byte(ride + kRideVehicleOffset);
    m_vehicleSearch.Show(*this, v.vehicle);
    v.mode = record.Byte(ride + kRideModeOffset);
    // Kept apart from v.mode, which the mode handlers change: ShownMode falls back on it for modes
    // 33 to 36, which the box does not list.
    m_nLoadedMode = v.mode;
    m_modeSearch.Show(*this, v.mode);

    v.trains = record.Byte(ride + kRideTrainsOffset);
    ShowSpinValue(kSpinTrains, v.trains);
    v.carsPerTrain = record.Byte(ride + kRideCarsPerTrainOffset);
    ShowSpinValue(kSpinCarsPerTrain, v.carsPerTrain);

    // One byte serves as launch speed or as rotations, depending on the mode read above. The
    // meaning that does not apply keeps its "none" value, 255 or 31, which fails OnOK's less-than
    // test, so loading alone never makes Modify write the byte under both meanings.
    std::uint8_t speedOrRotations = record.Byte(ride + kRideLaunchSpeedOffset);
    v.launchSpeed = kNoLaunchSpeed;
    v.rotations = kNoRotations;
    if (IsLaunchMode(v.mode)) {
        v.launchSpeed = speedOrRotations;
        ShowSpinValue(kSpinLaunchSpeed, v.launchSpeed);
        ShowSpinValue(kSpinRotations, 0);
    } else if (IsRotationMode(v.mode)) {
        v.rotations = speedOrRotations;
        // A count of 31 or more has no item and also fails OnOK's test, so Modify leaves the byte
        // alone unless the player moves the list.
        ShowSpinValue(kSpinRotations, v.rotations);
        ShowSpinValue(kSpinLaunchSpeed, 0);
    } else {
        ShowSpinValue(kSpinLaunchSpeed, 0);
        ShowSpinValue(kSpinRotations, 0);
    }

    v.liftHillSpeed = record.Byte(ride + kRideLiftHillSpeedOffset);
    // With 256 items this list can show every byte value; the other byte lists can meet values
    // they have no item for.
    ShowSpinValue(kSpinLiftHillSpeed, v.liftHillSpeed);
    v.circuits = record.Byte(ride + kRideCircuitsOffset);
    ShowSpinValue(kSpinCircuits, v.circuits);

    v.price = record.Word(ride + kRideAdmissionPriceOffset);
    ShowSpinValue(kSpinPrice, v.price);
    v.excitement = record.Word(ride + kRideExcitementOffset);
    ShowSpinValue(kSpinExcitement, v.excitement);
    v.intensity = record.Word(ride + kRideIntensityOffset);
    ShowSpinValue(kSpinIntensity, v.intensity);
    v.nausea = record.Word(ride + kRideNauseaOffset);
    ShowSpinValue(kSpinNausea, v.nausea);

    // Kept unrounded, so that Modify can write back the exact date when the age has no item.
    m_nLoadedBuildDate = record.Word(ride + kRideBuildDateOffset);
    std::uint16_t date = memory.ReadWord(kGameDateAddress);
    // Truncated toward zero: a negative age shows no item.
    int age = RideAgeInDateUnits(date, m_nLoadedBuildDate) / kRideAgeDateUnits;
    // The list gets the signed age, while the stored copy wraps: -1 becomes 65535. OnOK sets v.age
    // afresh before using it.
    v.age = static_cast<std::uint16_t>(age);
    ShowSpinValue(kSpinAge, age);

    const RideFreezeEntry& entry = RideFreezeTable[v.currentRide];
    m_bFreezeExcitement = entry.freezeExcitement != 0 ? 1 : 0;
    m_bFreezeIntensity = entry.freezeIntensity != 0 ? 1 : 0;
    m_bFreezeNausea = entry.freezeNausea != 0 ? 1 : 0;
    m_bFreezeRideAge = entry.freezeAge != 0 ? 1 : 0;
    // Brings the boxes into step with the table. OnFreezeClicked flips the table's flag without
    // reading the box, so a box left showing another ride's state would then run opposite to its
    // flag.
    UpdateData(false);
}
