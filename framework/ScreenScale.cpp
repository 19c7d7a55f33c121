#include "framework/ScreenScale.h"

#include <algorithm>

namespace tarvix {

int ScaleForDpi(int pixels, int dpi) {
    if (dpi <= 0) dpi = kLayoutDpi;
    // Halves round away from zero, as MulDiv rounds them.
    const long long scaled = static_cast<long long>(pixels) * dpi;
    const long long half = kLayoutDpi / 2;
    return static_cast<int>(scaled >= 0 ? (scaled + half) / kLayoutDpi
                                        : -((-scaled + half) / kLayoutDpi));
}

PixelRect ScaleFrameForDpi(const PixelRect& at96, int dpi) {
    const int cx = ScaleForDpi(at96.cx, dpi);
    return {at96.x + at96.cx - cx, at96.y, cx, ScaleForDpi(at96.cy, dpi)};
}

int FrameHeightForMenuBar(int height, int clientTop, int frameBottom) {
    return std::max(height, clientTop + frameBottom - 1);
}

ListSpan OneRowListSpan(int top, int height, int clientHeight, int rowHeight) {
    const int wanted = height - clientHeight + rowHeight;
    return {top + (height - wanted) / 2, wanted};
}

}  // namespace tarvix
