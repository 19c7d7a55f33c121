#pragma once
// The opening park's plan: the size of its map, and its rides, what each is and where it stands.
#include <cstdint>

#include "sim/GameLayout.h"

namespace sim {

constexpr int kMapTiles = 32;

struct RidePlan {
    const char* name;
    std::uint8_t type, vehicle, mode, trains, cars, speed, lift, circuits;
    std::uint16_t price, excitement, intensity, nausea;
    std::uint8_t builtMonthsAgo, reliability, inspection;
    // Footprint: a ring of track for coasters, filled for flat rides; and where the entrance
    // and the exit stand (-1: a stall has neither).
    int x0, y0, x1, y1;
    bool ring;
    int entranceX, entranceY, exitX, exitY;
};

// Each ride on three lines: what it is and its trains (name, type, vehicle, mode, trains, cars,
// speed, lift, circuits); its price, ratings and state (price, excitement, intensity, nausea,
// months since built, reliability, inspection); where it stands (x0, y0, x1, y1, ring,
// entrance x and y, exit x and y).
// clang-format off
inline constexpr RidePlan kRidePlans[] = {
    {"Thunder Loop",   0x33, 4, kModeContinuous,     2, 6,  0, 6, 1,
     40, 652, 587, 412, 20,  88, 2,
      3,  3, 12, 11,  true, 13,  7, 13,  9},
    {"Sky Launcher",   0x3A, 7, kModeUpwardLaunch,   1, 4, 28, 0, 1,
     50, 705, 802, 520,  9,  79, 3,
     19,  3, 28,  5,  true, 18,  4, 18,  5},
    {"Lightning Rail", 0x43, 9, kModeLimLaunch,      2, 5, 42, 0, 2,
     45, 688, 714, 488, 14,  83, 2,
     19,  8, 28, 12,  true, 18,  9, 18, 11},
    {"Bumper Bonanza", 0x0D, 2, kModeBumperCars,    10, 1,  0, 0, 0,
     15, 310, 205, 120, 30,  95, 4,
      3, 17,  7, 20, false,  5, 16,  6, 16},
    {"Burger Barn",    0x1C, 0, kModeShopStall,      0, 0,  0, 0, 0,
     30,   0,   0,   0, 26, 100, 7,
     17, 22, 17, 22, false, -1, -1, -1, -1},
    {"Jolly Roger",    0x05, 1, kModeSwing,          1, 1, 10, 0, 0,
     20, 420, 380, 340, 18,  90, 3,
      9, 17, 12, 19, false, 10, 16, 11, 16},
    {"Twister",        0x09, 3, kModeRotation,       1, 1,  5, 0, 0,
     20, 480, 560, 610,  6,  92, 3,
     18, 17, 21, 20, false, 19, 16, 20, 16},
    {"Rapid Runner",   0x4B, 8, kModePoweredLaunch,  1, 5, 35, 0, 3,
     45, 640, 690, 455,  3,  97, 2,
     23, 17, 29, 19,  true, 24, 16, 26, 16},
    {"Hedge Maze",     0x14, 0, kModeMaze,           0, 0,  0, 0, 0,
     10, 110,  20,   0, 40, 100, 7,
      3, 23,  9, 28, false, 10, 25, 10, 27},
    {"Cola Corner",    0x1D, 0, kModeShopStall,      0, 0,  0, 0, 0,
     15,   0,   0,   0, 11, 100, 7,
     14, 20, 14, 20, false, -1, -1, -1, -1},
};
// clang-format on
constexpr int kRideCount = static_cast<int>(sizeof(kRidePlans) / sizeof(kRidePlans[0]));

}  // namespace sim
