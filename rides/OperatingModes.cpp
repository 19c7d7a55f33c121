/*
 * Holds the name of each operating mode by number and tells which modes use the shared
 * launch-speed byte as a speed and which as a rotation count. LoadCurrentRide asks for launch
 * first, then rotation; no mode number is in both groups.
 */
#include "rides/OperatingModes.h"

// The position is the mode number, so the order must stay fixed.
const char* const OperatingModeNames[kOperatingModeCount] = {
    "Normal Mode",
    "Continuous Circuit Mode",
    "Reverse-Incline Launched Shuttle Mode",
    "Powered Launch Mode",
    "Shuttle Mode",
    "Boat Hire Mode",
    "Upward Launch Mode",
    "Rotating Lift Mode",
    "Station to Station Mode",
    "Single ride per admission",
    "Unlimited rides per admission",
    "Maze Mode",
    "Race Mode",
    "Bumper-Car Mode",
    "Swing Mode",
    "Shop Stall Mode",
    "Rotation Mode",
    "Forward Rotation",
    "Backward Rotation",
    "Film: \"Avenging Aviators\"",
    "3D Film: \"Mouse Tails\"",
    "Space Rings Mode",
    "Beginners Mode",
    "LIM-Powered Launch Mode",
    "Film: \"Thrill Riders\"",
    "3D Film: \"Storm Chasers\"",
    "3D Film: \"Space Raiders\"",
    "Intense Mode",
    "Berserk Mode",
    "Haunted House Mode",
    "Circus Show Mode",
    "Downward Launch Mode",
    "Crooked House Mode",
    "Freefall Drop Mode",
    "Continuous Block Sectioned Mode",
    "Powered Launch",
    "Powered Launch Block Sectioned Mode",
};

bool IsLaunchMode(std::uint8_t mode) {
    // Mode 35 counts although the box stops at 32.
    return mode == 3 || mode == 6 || mode == 23 || mode == 35 || mode == 36;
}

bool IsRotationMode(std::uint8_t mode) { return mode >= 12 && mode <= 18; }
