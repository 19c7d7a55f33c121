/*
 * Fits layout measures made at 96 DPI to the screen's scale, and sizes frames, one-row lists and
 * dialogs from measured text and borders, by arithmetic on its arguments alone.
 */
#include "framework/ScreenScale.h"

#include <algorithm>
#include <cmath>

namespace tarvix {

int ScaleForDpi(int pixels, int dpi) {
    if (dpi <= 0) dpi = kLayoutDpi;
    // Halves round away from zero, as MulDiv rounds them.
    const long long scaled = static_cast<long long>(pixels) * dpi;
    // 3 pixels at 144 DPI give (432 + 48) / 96 = 5, and -3 gives -5.
    const long long half = kLayoutDpi / 2;
    return static_cast<int>(scaled >= 0 ? (scaled + half) / kLayoutDpi
                                        : -((-scaled + half) / kLayoutDpi));
}

PixelRect ScaleFrameForDpi(const PixelRect& at96, int dpi) {
    const int cx = ScaleForDpi(at96.cx, dpi);
    // A frame 300 wide at x 700 becomes, at 144 DPI, 450 wide at x 550: the right edge stays at
    // 1000.
    return {at96.x + at96.cx - cx, at96.y, cx, ScaleForDpi(at96.cy, dpi)};
}

int FrameHeightForMenuBar(int height, int clientTop, int frameBottom, int dpi) {
    const int blankLineUnderEdge = dpi == kLayoutDpi || dpi <= 0 ? 1 : 0;
    return std::max(height, clientTop + frameBottom - blankLineUnderEdge);
}

ListSpan OneRowListSpan(int top, int height, int clientHeight, int rowHeight) {
    // Borders plus one row: height 20, client 16 and row 24 want 28, and a top of 50 moves to 46.
    const int wanted = height - clientHeight + rowHeight;
    return {top + (height - wanted) / 2, wanted};
}

double DialogStretchForTexts(const TextRoom* rooms, int count) {
    double stretch = 1.0;
    for (int i = 0; i < count; ++i) {
        const TextRoom& room = rooms[i];
        if (room.needed <= room.available) continue;
        // No ratio exists without room, so the cap is the answer.
        if (room.available <= 0) return kMostDialogStretch;
        stretch = std::max(stretch, static_cast<double>(room.needed) / room.available);
    }
    return std::min(stretch, kMostDialogStretch);
}

// The tiny subtraction absorbs floating-point excess: 100 * 1.1 comes out just above 110 and would
// otherwise become 111.
int StretchAcross(int at, double stretch) {
    // Rounded up: a stretched control is never a pixel short of what it needs.
    return static_cast<int>(std::ceil(at * stretch - 1e-9));
}

}  // namespace tarvix
