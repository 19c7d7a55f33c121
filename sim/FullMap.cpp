/*
 * Writes 8-byte elements through CGameImage::PutBytes from the first free slot to the end of the
 * store, then an all-zero element; earlier slots keep their contents.
 */
#include "sim/FullMap.h"

#include "sim/GameLayout.h"

namespace sim {

void FillMapStore(CGameImage& image, std::uint32_t usedSlots) {
    const std::uint32_t store = image.Base() + kMapStore;
    for (std::uint32_t slot = usedSlots; slot < kFullMapElements; ++slot) {
        // Grass of 1 to 6, never 0: every lawn has something to mow.
        const std::uint8_t grass = static_cast<std::uint8_t>(1 + (slot * 5) % 6);
        std::uint8_t e[8] = {kTypeSurface, kFlagLastOfTile, 6, 6, 0, 0, grass, kOwned};
        // Slots 7, 23, 39 and so on become flower beds, and 11, 27, 43 and so on paths with a bin;
        // the rest stay lawn.
        if (slot % 16 == 7) {
            const std::uint8_t flowerBed[8] = {
                kTypeSmallScenery, kFlagLastOfTile, 6, 8, 66, 5, 0, 0};
            std::memcpy(e, flowerBed, 8);
        } else if (slot % 16 == 11) {
            const std::uint8_t bin[8] = {kTypePath, kFlagLastOfTile, 6, 10,
                                         2,         kPathItemBin,    0, kBinFull + 2};
            std::memcpy(e, bin, 8);
        }
        image.PutBytes(store + kMapElementSize * slot, e, 8);
    }
    const std::uint8_t endMarker[8] = {};
    image.PutBytes(store + kMapElementSize * kFullMapElements, endMarker, 8);
}

}  // namespace sim
