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

}  // namespace sim
