#pragma once
// Layout at a screen scale: pixels laid out at 96 DPI, and the windows that must hold their text.
namespace tarvix {

constexpr int kLayoutDpi = 96;

// `pixels` at 96 DPI, at `dpi`, rounded to the nearest pixel as the system rounds (MulDiv); a
// DPI that is not known (0 or less) counts as 96.
int ScaleForDpi(int pixels, int dpi);

struct PixelRect {
    int x, y, cx, cy;
};

// A frame laid out at 96 DPI, at `dpi`: its size scaled, its top right corner where it was, so
// that a window made at the screen's top right corner stays there.
PixelRect ScaleFrameForDpi(const PixelRect& at96, int dpi);

// The frame's height once its caption and every row of its menu bar are inside it: `clientTop`
// is where the view begins below them, measured from the frame's top, `frameBottom` the frame's
// edge under the view. The 300 x 45 window at 96 DPI is one pixel short of that (its view has no
// height, and the bar's last line, which holds no text, lies under the edge): that pixel stays
// short at every scale. The frame only grows.
int FrameHeightForMenuBar(int height, int clientTop, int frameBottom);

// A list that shows one row: where its window goes when its row is `rowHeight` tall. The list is
// `height` tall at `top`, with a view `clientHeight` tall inside its borders; it takes the row's
// height and keeps its middle, so that it stays level with its label.
struct ListSpan {
    int top, height;
};
ListSpan OneRowListSpan(int top, int height, int clientHeight, int rowHeight);

}  // namespace tarvix
