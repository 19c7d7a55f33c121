#pragma once
// A player's building in SimPark: a few new elements placed at the end of the map store, as the
// game places what is built, so that the special build mode has last items to reshape.
#include <cstdint>

#include "sim/GameImage.h"

namespace sim {

// The elements one build places.
constexpr int kBuiltElements = 6;

// Places them in the store's first free slots; false when the store has no room for them.
bool BuildItems(CGameImage& image);
// The first free slot of the store (its end marker), or the slot count when it is full.
std::uint32_t FirstFreeSlot(const CGameImage& image);

// Why the first tile stays for sale after Own All Land, shown beside the land count while it
// does: the trainer's land commands walk the store from its second slot on.
constexpr const char* kFirstSlotNote = "Own All Land leaves slot 0, the first tile, as it is";
// The store's first slot is land for sale.
bool FirstSlotForSale(const CGameImage& image);

}  // namespace sim
