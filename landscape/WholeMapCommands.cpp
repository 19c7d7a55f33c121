// Own All Land, Zero ALL Clearances and Remove Property Boundary: one pass each over the store.
#include "gamelink/GameMemory.h"
#include "landscape/LandscapeState.h"
#include "landscape/LandscapingDlg.h"
#include "landscape/MapWalk.h"
#include "messages/ParkMessage.h"

const char* const kAllLandOwnedText = "All Land Owned";
const char* const kAllClearancesZeroText = "All Clearances Set to Zero";
const char* const kBoundaryRemovedText = "Property Boundary Removed";

namespace {

// The land commands leave the first slot alone and start at the second.
constexpr std::uint32_t kLandWalkStart = kMapElementStoreBegin + kMapElementSize;

// Runs `rule` over the store from `first` to the end marker, makes its writes and confirms with
// `text` when they all went through.
template <class Rule>
bool WholeMapCommand(std::uint32_t first, const char* text, Rule rule) {
    CGameMemory memory;
    if (!memory.EnsureAttached(true)) return false;
    bool ok;
    {
        // The copy starts where the walk does: no rule looks back.
        CMapStore store(memory, IsWalkStart(first) ? first : kMapElementStoreBegin);
        WalkMapElements(store, first, MapWalkEnd::kEndMarker,
                        [&](std::uint32_t slot) { return rule(store, slot); });
        ok = store.Commit();
    }
    // The game runs again before any message.
    if (!ok) {
        memory.ReportCommandFailure(false);
        return false;
    }
    PostParkMessage(text);
    return true;
}

// The ownership byte left once the property boundary bits are cleared; the same byte when it has
// no boundary bits, or flags other than 0x00, 0x10, 0x20 or 0x80.
std::uint8_t WithoutBoundary(std::uint8_t ownership) {
    std::uint8_t flags = ownership & kOwnershipFlagsMask;
    bool hasBoundary = (ownership & kPropertyBoundaryMask) != 0;
    bool knownFlags = flags == 0x00 || flags == 0x10 || flags == 0x20 || flags == 0x80;
    return hasBoundary && knownFlags ? flags : ownership;
}

}  // namespace

bool CLandscapingDlg::OwnAllLand() {
    return WholeMapCommand(
        kLandWalkStart, kAllLandOwnedText, [](CMapStore& store, std::uint32_t slot) {
            const std::uint32_t next = slot + kMapElementSize;
            std::uint8_t type = store.Byte(slot + kElementTypeOffset);
            if (IsSurfaceType(type)) {
                if (!IsPathType(store.Byte(next + kElementTypeOffset))) {
                    // The whole byte: the boundary bits go too.
                    store.AddByte(slot + kElementByte7Offset, kOwnedByParkOwnership);
                } else if (store.Byte(next + kElementFlagsOffset) & kLastElementOfTileFlag) {
                    // Land under a path stays as it is; a tile that ends with that path is done.
                    return next;
                }
            } else if (IsPathType(type) && IsSurfaceType(store.Byte(next + kElementTypeOffset))) {
                return next;
            }
            return slot;
        });
}

bool CLandscapingDlg::ZeroAllClearances() {
    // With the special build mode on, only the last items.
    std::uint32_t first = g_nBuildModeStart != 0 ? g_nBuildModeStart : kMapElementStoreBegin;
    return WholeMapCommand(first, kAllClearancesZeroText, [](CMapStore& store, std::uint32_t slot) {
        if (!IsSurfaceType(store.Byte(slot + kElementTypeOffset)) &&
            store.Byte(slot + kElementBaseHeightOffset) != kRemovedBaseHeight) {
            store.AddByte(slot + kElementClearanceOffset, 0);
        }
        return slot;
    });
}

bool CLandscapingDlg::RemovePropertyBoundary() {
    return WholeMapCommand(kLandWalkStart, kBoundaryRemovedText,
                           [](CMapStore& store, std::uint32_t slot) {
                               if (IsSurfaceType(store.Byte(slot + kElementTypeOffset))) {
                                   std::uint8_t ownership = store.Byte(slot + kElementByte7Offset);
                                   std::uint8_t cleared = WithoutBoundary(ownership);
                                   if (cleared != ownership)
                                       store.AddByte(slot + kElementByte7Offset, cleared);
                               }
                               return slot;
                           });
}
