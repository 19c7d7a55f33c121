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
// edge under the view. At 96 DPI the bar's last pixel line, which holds no text, may lie under the
// edge: so the 300 x 45 window keeps its size. At any other scale the whole bar is inside. The
// frame only grows.
int FrameHeightForMenuBar(int height, int clientTop, int frameBottom, int dpi);

// A list that shows one row: where its window goes when its row is `rowHeight` tall. The list is
// `height` tall at `top`, with a view `clientHeight` tall inside its borders; it takes the row's
// height and keeps its middle, so that it stays level with its label.
struct ListSpan {
    int top, height;
};
ListSpan OneRowListSpan(int top, int height, int clientHeight, int rowHeight);

// How much wider a dialog laid out by its font's average letter must be for each control's text
// to be whole: a scaled face is not exactly as wide as the one the template was made in. Each
// control says what its text needs and what it has, in pixels; 1 where all fit. Capped at
// kMostDialogStretch, so that no odd font makes a dialog run off the screen.
struct TextRoom {
    int needed, available;
};
constexpr double kMostDialogStretch = 1.5;
double DialogStretchForTexts(const TextRoom* rooms, int count);
// `at` of a dialog's width stretched about its client's left edge.
int StretchAcross(int at, double stretch);

}  // namespace tarvix
