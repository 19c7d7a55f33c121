#pragma once
// The ride options dialog: one ride's settings and statistics, the statistics freeze that the
// idle scheduler repeats, and the commands that change every ride at once.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/Dialog.h"
#include "framework/TypedSearch.h"
#include "rides/RideFreezeTable.h"

extern const char* const kRideModifiedText;
// Modify refused: the Current Ride box, or the Operating Mode box, names none of its list.
extern const char* const kNoSuchRideText;
extern const char* const kNoSuchModeText;
extern const char* const kAllRidesFreeText;
extern const char* const kTenMinuteInspectionsText;
extern const char* const kAllRidesNewText;

// The one-row lists, in the order the dialog fills them.
enum RideSpinList : int {
    kSpinTrains = 0,
    kSpinCarsPerTrain,
    kSpinLaunchSpeed,
    kSpinRotations,
    kSpinCircuits,
    kSpinLiftHillSpeed,
    kSpinPrice,
    kSpinExcitement,
    kSpinIntensity,
    kSpinNausea,
    kSpinAge,
    kRideSpinListCount
};

struct RideSpinListInfo {
    int id;
    int items;
};
extern const std::array<RideSpinListInfo, kRideSpinListCount> kRideSpinLists;

// The text of item `index` of a spin list; the value it stands for is always the index.
std::string RideSpinItemText(RideSpinList list, int index);

class CRideOptionsDlg : public CDialog {
public:
    CRideOptionsDlg();

    void FillRideList();
    void LoadCurrentRide();
    void OnApplyToAllRides();
    void CopyValuesToAllRides();
    void UpdateFreezeActive();
    // The freeze: writes every frozen value again.
    void ApplyRideOptions();

    // The ride-wide commands; they use none of the dialog's state.
    void MakeAllRidesFree();
    void SetTenMinuteInspections();
    void MakeAllRidesNew();

    // Each 0 or 1.
    // Set while a filled entry has a freeze flag; the idle scheduler repeats the freeze then.
    std::int32_t m_bFreezeActive = 0;
    std::int32_t m_bFreezeExcitement = 0;
    std::int32_t m_bFreezeIntensity = 0;
    std::int32_t m_bFreezeNausea = 0;
    std::int32_t m_bFreezeRideAge = 0;
    std::int32_t m_bAllRides = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void OnOK() override;
    int OnVKeyToItem(int id, int key) override;

private:
    void FillLists();
    void OnRideEditChange();
    void OnRideSelChange();
    void OnVehicleEditChange();
    void OnVehicleSelChange();
    void OnModeEditChange();
    void OnModeSelChange();
    void OnSpinListSelChange(RideSpinList list);
    void OnFreezeClicked(std::int32_t RideFreezeEntry::*flag);
    // Whether Current Ride shows the current ride's name: Modify writes no other ride.
    bool ShowsCurrentRide();
    // The mode whose name Operating Mode shows, or the ride's own when it shows none.
    std::uint8_t ShownMode();
    // Whether Operating Mode names a mode, or shows nothing (a ride in an unlisted mode).
    bool ShowsAMode();
    // Shows `value` in a spin list when the list has an item for it; remembers it otherwise.
    void ShowSpinValue(RideSpinList list, int value);
    // What Modify writes for a list: its top item, or the ride's own value when the list could
    // not show that and the player has not moved it since.
    int SpinValue(RideSpinList list, int ownValue);

    struct ListedRide {
        std::uint8_t slot;
        std::string name;
    };
    std::vector<ListedRide> m_listedRides;  // the Current Ride items, in their order
    CTypedSearch m_rideSearch;
    CTypedSearch m_vehicleSearch;
    CTypedSearch m_modeSearch;
    std::uint8_t m_nLoadedMode = 0;
    std::array<bool, kRideSpinListCount> m_bUnshown{};
    std::array<int, kRideSpinListCount> m_nUnshownTop{};
    std::uint16_t m_nLoadedBuildDate = 0;
};
