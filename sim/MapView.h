#pragma once
// A player's view of the map: every tile with its land, owner, boundary and height and what
// stands on it, and the last elements of the store, where new building goes; what the trainer
// changed lately is highlighted.
#include <windows.h>

#include "sim/ChangeMarks.h"
#include "sim/GameImage.h"

namespace sim {

void DrawMapView(HDC dc, const RECT& area, const CGameImage& image, const CChangeMarks& marks,
                 bool holdingStill);

}  // namespace sim
