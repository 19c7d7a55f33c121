#pragma once
// The game's operating modes by number, and the groups that decide what a ride's +0x0D0 byte
// holds.
#include <cstdint>

constexpr int kOperatingModeCount = 37;
// The Operating Mode box lists modes 0 to 32; higher ones are held but never listed.
constexpr int kListedOperatingModes = 33;
constexpr std::uint8_t kShopStallMode = 15;

extern const char* const OperatingModeNames[kOperatingModeCount];

// The +0x0D0 byte is the launch speed.
bool IsLaunchMode(std::uint8_t mode);
// The +0x0D0 byte is the number of rotations.
bool IsRotationMode(std::uint8_t mode);
