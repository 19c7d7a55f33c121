#pragma once
// Where the game keeps its date and time words: at the start of its data area, read by the park,
// the rides and the map store alike.
#include <cstdint>

// Relative game addresses: each a 16-bit word.
constexpr std::uint32_t kGameDateAddress = 0x000000;
constexpr std::uint32_t kGameTimeAddress = 0x000002;
