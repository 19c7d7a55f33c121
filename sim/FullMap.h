#pragma once
// SimPark's --full-map: the map-element store filled to the last slot a walk can reach, so that
// whole-map commands can be timed and watched on the largest park the game can hold.
#include <cstdint>

#include "sim/GameImage.h"

namespace sim {

// Elements in a full store: the last one lies at relative 0x17FFF0; the end marker follows.
constexpr std::uint32_t kFullMapElements = 196605;

// Fills the slots from `usedSlots` on with lawn tiles of uneven grass, some of them with a
// flower bed or a path with a full bin, then writes the end marker after the last.
void FillMapStore(CGameImage& image, std::uint32_t usedSlots);

}  // namespace sim
