#pragma once
// A player's view of the map: every tile with its land, owner, boundary and height and what
// stands on it, and the last elements of the store, where new building goes.
#include <windows.h>

#include "sim/GameImage.h"

namespace sim {

void DrawMapView(HDC dc, const RECT& area, const CGameImage& image, bool holdingStill);

}  // namespace sim
