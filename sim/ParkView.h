#pragma once
// Draws what the game memory holds, read afresh at every paint.
#include <windows.h>

#include "sim/ChangeMarks.h"
#include "sim/GameImage.h"

namespace sim {

constexpr int kViewWidth = 1010;
constexpr int kViewHeight = 720;

struct ViewOptions {
    bool holdingStill = false;
    bool details = false;  // the raw words behind the values too
    bool busy = false;     // the busy threads' line
};

// Values that changed lately from outside (`marks`) are highlighted.
void DrawPark(HDC dc, const RECT& area, const CGameImage& image, const CChangeMarks& marks,
              const ViewOptions& options);

}  // namespace sim
