#pragma once
// The landscaping choices and the special build mode's start, kept for the whole run.
#include <cstdint>

// Row of the base height list; row k stands for 2 * (k + 1) height units.
extern std::uint8_t g_nBaseHeightIndex;
// The trainer's copy of the game's land tool size, 0 to 128 tiles.
extern std::uint8_t g_nLandToolSize;
// Relative address of the first of the last items; 0 while the special build mode is off.
extern std::uint32_t g_nBuildModeStart;

constexpr std::uint8_t kInitialBaseHeightIndex = 6;
constexpr int kBaseHeightRows = 127;
constexpr int kLandToolSizeRows = 129;

// The base height, in height units, of a row of the base height list.
constexpr int BaseHeightOfRow(int row) { return 2 * (row + 1); }
// The text the base height list shows for a row, in feet.
constexpr int BaseHeightFeetOfRow(int row) { return -30 + 5 * row; }

// Puts the three values back as the program starts with them.
void ResetLandscapeState();
