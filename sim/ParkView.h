#pragma once
// Draws what the game memory holds, read afresh at every paint.
#include <windows.h>

#include "sim/GameImage.h"

namespace sim {

constexpr int kViewWidth = 1010;
constexpr int kViewHeight = 720;

void DrawPark(HDC dc, const RECT& area, const CGameImage& image, bool holdingStill);

}  // namespace sim
