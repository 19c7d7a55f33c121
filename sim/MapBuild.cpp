#include "sim/MapBuild.h"

#include "sim/GameLayout.h"

namespace sim {

namespace {

std::uint32_t SlotAddress(const CGameImage& image, std::uint32_t slot) {
    return image.Base() + kMapStore + kMapElementSize * slot;
}

}  // namespace

std::uint32_t FirstFreeSlot(const CGameImage& image) {
    for (std::uint32_t slot = 0; slot < kMapSlots; ++slot) {
        const std::uint32_t e = SlotAddress(image, slot);
        if (image.Get<std::uint32_t>(e) == 0 && image.Get<std::uint32_t>(e + 4) == 0) return slot;
    }
    return kMapSlots;
}

bool FirstSlotForSale(const CGameImage& image) {
    const std::uint32_t e = SlotAddress(image, 0);
    return image.Get<std::uint8_t>(e) <= kTypeSurface + 1 &&
           (image.Get<std::uint8_t>(e + 7) & kOwned) == 0;
}

bool BuildItems(CGameImage& image) {
    const std::uint32_t first = FirstFreeSlot(image);
    // The slot after the build stays free: it is the store's end marker.
    if (first + kBuiltElements >= kMapSlots) return false;
    // Each build a little higher than the last, so that two builds can be told apart.
    const std::uint8_t h = static_cast<std::uint8_t>(10 + 2 * ((first / kBuiltElements) % 8));
    const std::uint8_t built[kBuiltElements][8] = {
        {kTypeSmallScenery + 1, 0, h, static_cast<std::uint8_t>(h + 10), 18, 0, 0, 0},  // a tree
        {kTypeLargeScenery, 0, h, static_cast<std::uint8_t>(h + 12), 7, 0, 0, 0},       // a statue
        {kTypePath + 1, 0, h, static_cast<std::uint8_t>(h + 4), 0, 0, 0, 0},            // a path
        {kTypeTrack, 0, h, static_cast<std::uint8_t>(h + 6), 4, 0, 0, 3},               // track
        {kTypeEntrance + 2, 0, h, static_cast<std::uint8_t>(h + 5), 0, 0, 0, 0},        // entrance
        {kTypeEntrance + 3, kFlagLastOfTile, h, static_cast<std::uint8_t>(h + 5), 1, 0, 0, 0},
    };
    for (int i = 0; i < kBuiltElements; ++i) {
        image.PutBytes(SlotAddress(image, first + static_cast<std::uint32_t>(i)), built[i], 8);
    }
    return true;
}

}  // namespace sim
