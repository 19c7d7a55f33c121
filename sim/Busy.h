#pragma once
// SimPark's busy threads (--busy): a steady one and a spawner of short-lived ones, each writing
// counters beside the values the trainer changes and counting the reverts it finds there.
//
// Each thread, before it writes its next value, looks whether the byte still holds the value it
// wrote last; an older value of its own is a revert (a write from outside that put back a word
// read before the thread's last write). Zero is no revert: the game laid the record afresh, or the
// thread has not been there yet.
#include <cstdint>
#include <string>

#include "sim/GameImage.h"

namespace sim {

// Starts the steady thread and the spawner; they run until the process ends. `usedSlots`: the
// map store's slots in use (the counters go only into land there).
bool StartBusyThreads(CGameImage& image, std::uint32_t usedSlots);

// The items a build placed from `firstSlot` on carry counters from now on (their bytes 6 and 7
// are cleared for them).
void BusyAddBuilt(std::uint32_t firstSlot, std::uint32_t count);

// A byte that the busy threads keep changing, so that the view does not take it for the
// trainer's change.
bool IsBusyByte(const CGameImage& image, std::uint32_t address);

// "N threads started, R reverts" and the reverts by area, for the view.
std::string BusySummary(const CGameImage& image);
std::string BusyAreaSummary(const CGameImage& image);

}  // namespace sim
