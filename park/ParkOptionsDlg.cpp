#include "park/ParkOptionsDlg.h"

#include "gamelink/GameMemory.h"
#include "landscape/MapElement.h"
#include "landscape/MapWalk.h"
#include "messages/ParkMessage.h"
#include "res/resource.h"

const char* const kParkModifiedText = "Park Modified";

namespace {

// A path item's state byte from these values on means a full trash can; 0xFF is an empty one.
constexpr std::uint8_t kFirstFullTrashState = 0xF0;
constexpr std::uint8_t kLastFullTrashState = 0xFE;
constexpr std::uint8_t kEmptyTrashState = 0xFF;

}  // namespace

CParkOptionsDlg::CParkOptionsDlg()
    : CCheckBoxDialog(IDD_PARK_OPTIONS, {{IDC_CLEAR_PATHS, &m_bClearPaths},
                                         {IDC_EMPTY_TRASHCANS, &m_bEmptyTrashcans},
                                         {IDC_MOW_GRASS, &m_bMowGrass},
                                         {IDC_PARK_SET_ON_TIMER, &m_bSetOnTimer},
                                         {IDC_REPAIR_VANDALISM, &m_bRepairVandalism},
                                         {IDC_WATER_GARDENS, &m_bWaterGardens}}) {}

void CParkOptionsDlg::ModifyPark() {
    if (ApplyParkOptions()) PostParkMessage(kParkModifiedText);
}

bool CParkOptionsDlg::ApplyParkOptions() {
    CGameMemory memory;
    if (!memory.EnsureAttached(true)) {
        m_bSetOnTimer = 0;
        return false;
    }
    const bool emptyTrashcans = m_bEmptyTrashcans == 1;
    const bool mowGrass = m_bMowGrass == 1;
    const bool waterGardens = m_bWaterGardens == 1;

    // A pass with no upkeep chosen would only read; it writes nothing either way.
    if (emptyTrashcans || mowGrass || waterGardens) {
        bool ok;
        {
            // The store in one read while the game is held; the walk's writes are applied to
            // the copy as they are queued, so that every read sees what the game would hold by
            // then. Only the element's first dword ends this walk, not the two-dword end marker.
            CMapStore store(memory);
            WalkMapElements(
                store, kMapElementStoreBegin, MapWalkEnd::kZeroFirstDword,
                [&](std::uint32_t element) {
                    // No rule writes the type byte, so it is read once for all three.
                    const std::uint8_t type = store.Byte(element);
                    if (emptyTrashcans && IsPathType(type) &&
                        store.Byte(element + kElementByte5Offset) != 0) {
                        std::uint8_t state = store.Byte(element + kElementByte7Offset);
                        if (state >= kFirstFullTrashState && state <= kLastFullTrashState) {
                            store.AddByte(element + kElementByte7Offset, kEmptyTrashState);
                        }
                    }
                    if (mowGrass && IsSurfaceType(type)) {
                        store.AddByte(element + kElementByte6Offset, 0);
                    }
                    if (waterGardens && IsSmallSceneryType(type) &&
                        IsFlowerObject(store.Byte(element + kElementObjectOffset))) {
                        store.AddByte(element + kElementByte5Offset, 0);
                    }
                    return element;
                });
            ok = store.Commit();
        }
        if (!ok) {
            // The timer stays on: a timed pass tries again at its next interval.
            memory.ReportCommandFailure(false);
            return false;
        }
    }
    bool anyOption =
        m_bClearPaths == 1 || emptyTrashcans || mowGrass || m_bRepairVandalism == 1 || waterGardens;
    // A confirmation that failed has been reported; Modify Park then does not try it again.
    if (anyOption && m_bSetOnTimer == 0) return PostParkMessage(kParkModifiedText);
    return true;
}
