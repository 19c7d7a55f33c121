/*
 * Defines the landscaping globals; the reset repeats their initial values, so both must change
 * together.
 */
#include "landscape/LandscapeState.h"

std::uint8_t g_nBaseHeightIndex = kInitialBaseHeightIndex;
std::uint8_t g_nLandToolSize = 0;
std::uint32_t g_nBuildModeStart = 0;

void ResetLandscapeState() {
    g_nBaseHeightIndex = kInitialBaseHeightIndex;
    g_nLandToolSize = 0;
    g_nBuildModeStart = 0;
}
