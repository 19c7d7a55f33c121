#pragma once
// SimPark's frame clock (--frame-gaps): a thread that passes every millisecond or so and keeps,
// in the game memory, the longest gap between two passes and how many gaps were stalls. A game
// held still stops this thread with the rest, so a test can see from outside how long it stood.
#include "sim/GameImage.h"

namespace sim {

// Gaps longer than this count as stalls.
constexpr unsigned kStallMicroseconds = 4000;

// Starts the thread; it runs until the process ends.
bool StartFrameClock(CGameImage& image);

}  // namespace sim
