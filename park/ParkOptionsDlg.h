#pragma once
// Grounds upkeep over the whole map: mowing, watering the flower beds and emptying the trash
// cans, once or on a timer.
#include <cstdint>

#include "framework/CheckBoxDialog.h"

extern const char* const kParkModifiedText;

class CParkOptionsDlg : public CCheckBoxDialog {
public:
    CParkOptionsDlg();

    // One pass over the map-element store; false when the game could not be reached or a write
    // failed.
    bool ApplyParkOptions();
    // The Modify Park command: the pass, confirmed only when it worked.
    void ModifyPark();

    // Each 0 or 1. Clear Paths and Repair Vandalism have disabled boxes and no upkeep.
    std::int32_t m_bClearPaths = 0;
    std::int32_t m_bEmptyTrashcans = 0;
    std::int32_t m_bMowGrass = 0;
    std::int32_t m_bSetOnTimer = 0;  // the idle scheduler repeats the pass while it is set
    std::int32_t m_bRepairVandalism = 0;
    std::int32_t m_bWaterGardens = 0;

protected:
    void Apply() override { ApplyParkOptions(); }
};
