// The special build mode: Begin finds the first free slot, the Execute commands reshape the
// elements placed from there on, End switches it off.
#include <algorithm>

#include "framework/Platform.h"
#include "gamelink/GameMemory.h"
#include "landscape/LandscapeState.h"
#include "landscape/LandscapingDlg.h"
#include "landscape/MapWalk.h"
#include "messages/ParkMessage.h"

const char* const kBeginBuildingText = "Begin Building";
const char* const kBuildModeEndedText = "Special Build Mode Ended";
const char* const kBuildThruText = "You Can Now Build Thru The Last Items";
const char* const kSceneryStackedText = "Scenery Stacked";
const char* const kSceneryMovedText = "Scenery Moved to set Height";
const char* const kScenerySunkText = "Scenery Sunk to Bottom of Map";
const char* const kRoadsBuiltText = "Double Paths Converted To Roads";
const char* const kDoubleWidePathsText = "Single Paths Converted";
const char* const kIndestructibleTrackText = "Track Now Indestructable";
const char* const kEntranceRotatedText = "Entrance Rotated";
const char* const kExitRotatedText = "Exit Rotated";
const char* const kBuildModeOffText =
    "Unable to execute this command!\nYou did not select \"Begin Special Build Mode\"\nor you "
    "have saved the game.";
const char* const kBuildModeOffCaption = "Error";
const char* const kNoFreeSlotText =
    "Unable to begin the Special Build Mode!\nThe map holds no free slot to build in.";
const char* const kNoFreeSlotCaption = "Warning";

const std::uint8_t kEntranceExitDirectionTypes[4] = {0x13, 0x10, 0x11, 0x12};

namespace {

// The number of tiles along one edge of the map.
constexpr std::uint32_t kMapSizeAddress = 0x3F248C;
constexpr int kHighestHeight = 0xFF;
constexpr std::uint8_t kSinkHeight = 2;
constexpr std::uint8_t kPathHeight = 8;
constexpr std::uint8_t kLastRoadablePathType = 0x06;
constexpr std::uint8_t kRoadType = 0x06;
constexpr std::uint8_t kNoEntranceExitMet = 0xFF;

// The first slot of the last items: where the store held its first free slot at Begin.
std::uint32_t FirstFreeSlotFrom(const CMemorySnapshot& store, std::uint32_t slot) {
    for (; slot < kMapElementWalkLimit; slot += kMapElementSize) {
        if (store.Dword(slot) == 0 && store.Dword(slot + 4) == 0) return slot;
    }
    return 0;
}

// Runs `reshape` over the last items, from the start that Begin found to the first slot with a zero
// first dword. False when the walk could not run or a write failed; the user has been told.
// The copy starts at the last items, or at the store's first slot for a reshape that looks back.
template <class Reshape>
bool WalkLastItems(bool looksBack, Reshape reshape) {
    CGameMemory memory;
    if (!memory.EnsureAttached(true)) return false;
    const std::uint32_t first = g_nBuildModeStart;
    if (first == 0) {
        tarvix::ShowMessage(kBuildModeOffText, kBuildModeOffCaption, tarvix::MessageIcon::Stop);
        return false;
    }
    bool ok;
    {
        CMapStore store(memory, looksBack ? kMapElementStoreBegin : first);
        WalkMapElements(store, first, MapWalkEnd::kZeroFirstDword, [&](std::uint32_t slot) {
            reshape(store, slot);
            return slot;
        });
        ok = store.Commit();
    }
    if (!ok) memory.ReportCommandFailure(false);
    return ok;
}

bool IsHeight(int height) { return height >= 0 && height <= kHighestHeight; }

// Puts an element's bottom at `base`, keeping its own height, clearance less base, as a signed
// difference. Where the new base or clearance would leave 0 to 255, which the bytes cannot hold,
// the element is left unchanged rather than wrapped under or over the map. An element whose
// clearance lies below its base has a negative height and stays where it is whenever the new
// clearance would fall below 0. After Build Thru (clearance 0) Stack so leaves it, Sink leaves it
// unless its base is 2 or less, and Move moves it only to a base height at least its own.
void MoveElementTo(CMapStore& store, std::uint32_t slot, int base) {
    int bottom = store.Byte(slot + kElementBaseHeightOffset);
    int top = store.Byte(slot + kElementClearanceOffset);
    int clearance = base + (top - bottom);
    if (!IsHeight(base) || !IsHeight(clearance)) return;
    store.AddByte(slot + kElementBaseHeightOffset, static_cast<std::uint8_t>(base));
    store.AddByte(slot + kElementClearanceOffset, static_cast<std::uint8_t>(clearance));
}

// Elements that the height commands change: not land, and not removed.
bool IsMovable(const CMapStore& store, std::uint32_t slot) {
    return !IsSurfaceType(store.Byte(slot + kElementTypeOffset)) &&
           store.Byte(slot + kElementBaseHeightOffset) != kRemovedBaseHeight;
}

}  // namespace

bool CLandscapingDlg::BeginSpecialBuildMode() {
    CGameMemory memory;
    if (!memory.EnsureAttached(true)) return false;
    std::uint64_t edge = memory.ReadWord(kMapSizeAddress);
    // At least one element per tile lies before the first free slot. The search never starts
    // below the store: a map size of 0 would put the last items on the game date.
    std::uint64_t search =
        std::max<std::uint64_t>(edge * edge * kMapElementSize, kMapElementStoreBegin);
    std::uint32_t start = 0;
    if (search < kMapElementWalkLimit) {
        std::uint32_t from = static_cast<std::uint32_t>(search);
        // The last slot tested is the one at 0x17FFF0.
        CMemorySnapshot store = memory.ReadBlock(from, kMapElementWalkLimit + 1 - from);
        start = FirstFreeSlotFrom(store, from);
    }
    if (start == 0) {
        // Nothing was begun: the mode keeps its state.
        tarvix::ShowMessage(kNoFreeSlotText, kNoFreeSlotCaption, tarvix::MessageIcon::Exclamation);
        return false;
    }
    g_nBuildModeStart = start;
    PostParkMessage(kBeginBuildingText);
    return true;
}

void CLandscapingDlg::EndSpecialBuildMode() {
    g_nBuildModeStart = 0;
    PostParkMessage(kBuildModeEndedText);
}

bool CLandscapingDlg::ExecuteBuildThru() {
    return PostParkMessageIf(WalkLastItems(false,
                                           [](CMapStore& store, std::uint32_t slot) {
                                               if (IsMovable(store, slot)) {
                                                   store.AddByte(slot + kElementClearanceOffset, 0);
                                               }
                                           }),
                             kBuildThruText);
}

bool CLandscapingDlg::ExecuteStackScenery() {
    return PostParkMessageIf(WalkLastItems(false,
                                           [](CMapStore& store, std::uint32_t slot) {
                                               if (IsMovable(store, slot)) {
                                                   MoveElementTo(
                                                       store, slot,
                                                       store.Byte(slot + kElementClearanceOffset));
                                               }
                                           }),
                             kSceneryStackedText);
}

bool CLandscapingDlg::MoveSceneryToBaseHeight() {
    const int base = BaseHeightOfRow(g_nBaseHeightIndex);
    return PostParkMessageIf(WalkLastItems(false,
                                           [base](CMapStore& store, std::uint32_t slot) {
                                               if (IsMovable(store, slot))
                                                   MoveElementTo(store, slot, base);
                                           }),
                             kSceneryMovedText);
}

bool CLandscapingDlg::ExecuteSinkScenery() {
    return PostParkMessageIf(WalkLastItems(false,
                                           [](CMapStore& store, std::uint32_t slot) {
                                               if (IsMovable(store, slot)) {
                                                   MoveElementTo(store, slot, kSinkHeight);
                                               }
                                           }),
                             kScenerySunkText);
}

bool CLandscapingDlg::ExecuteBuildRoads() {
    return PostParkMessageIf(
        WalkLastItems(false,
                      [](CMapStore& store, std::uint32_t slot) {
                          std::uint8_t type = store.Byte(slot + kElementTypeOffset);
                          if (type >= kFirstPathType && type <= kLastRoadablePathType &&
                              store.Byte(slot + kElementBaseHeightOffset) != kRemovedBaseHeight) {
                              store.AddByte(slot + kElementTypeOffset, kRoadType);
                              store.AddByte(slot + kElementObjectOffset, kRoadPathKind);
                          }
                      }),
        kRoadsBuiltText);
}

bool CLandscapingDlg::MakeDoubleWidePaths() {
    return PostParkMessageIf(
        WalkLastItems(true,
                      [](CMapStore& store, std::uint32_t slot) {
                          if (ElementTypeNumber(store.Byte(slot + kElementTypeOffset)) !=
                                  kPathTypeNumber ||
                              (store.Byte(slot + kElementObjectOffset) & 0x07) != 0) {
                              return;
                          }
                          // The land of the path's tile: the nearest surface before it. The
                          // search stays inside the store, and a path with no land before it
                          // stays as it is.
                          for (std::uint32_t before = slot; before > kMapElementStoreBegin;) {
                              before -= kMapElementSize;
                              if (IsSurfaceType(store.Byte(before + kElementTypeOffset))) {
                                  int land = store.Byte(before + kElementBaseHeightOffset);
                                  if (!IsHeight(land + kPathHeight)) return;
                                  store.AddByte(slot + kElementBaseHeightOffset,
                                                static_cast<std::uint8_t>(land));
                                  store.AddByte(slot + kElementClearanceOffset,
                                                static_cast<std::uint8_t>(land + kPathHeight));
                                  return;
                              }
                          }
                      }),
        kDoubleWidePathsText);
}

bool CLandscapingDlg::MakeIndestructableTrack() {
    return PostParkMessageIf(
        WalkLastItems(
            false,
            [](CMapStore& store, std::uint32_t slot) {
                if (ElementTypeNumber(store.Byte(slot + kElementTypeOffset)) == kTrackTypeNumber) {
                    std::uint8_t flags = store.Byte(slot + kElementFlagsOffset);
                    store.AddByte(slot + kElementFlagsOffset, flags | kIndestructibleTrackFlag);
                }
            }),
        kIndestructibleTrackText);
}

bool CLandscapingDlg::RotateRideEntranceExit(int kind, int direction) {
    if (direction < 0 || direction > 3) return false;
    const std::uint8_t type = kEntranceExitDirectionTypes[direction];
    std::uint8_t lastMet = kNoEntranceExitMet;
    bool ok = WalkLastItems(false, [&](CMapStore& store, std::uint32_t slot) {
        if (ElementTypeNumber(store.Byte(slot + kElementTypeOffset)) != kEntranceExitTypeNumber) {
            return;
        }
        lastMet = store.Byte(slot + kElementObjectOffset);
        if (lastMet == kind) store.AddByte(slot + kElementTypeOffset, type);
    });
    // Confirmed once an entrance or exit was met, of either kind.
    if (!ok || lastMet == kNoEntranceExitMet) return false;
    PostParkMessage(kind == kRideExitKind ? kExitRotatedText : kEntranceRotatedText);
    return true;
}
