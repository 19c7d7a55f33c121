#include <gtest/gtest.h>

#include <vector>

#include "framework/ScreenScale.h"

namespace {

using tarvix::PixelRect;

// The main window's 300 x 45 at the top right of a 1280-pixel screen, at the common scales.
struct FrameCase {
    int dpi;
    PixelRect expected;
};

class FrameScaleTest : public ::testing::TestWithParam<FrameCase> {};

TEST_P(FrameScaleTest, TheFrameScalesAboutItsTopRightCorner) {
    const PixelRect at96 = {980, 0, 300, 45};
    const PixelRect scaled = tarvix::ScaleFrameForDpi(at96, GetParam().dpi);
    EXPECT_EQ(scaled.x, GetParam().expected.x);
    EXPECT_EQ(scaled.y, GetParam().expected.y);
    EXPECT_EQ(scaled.cx, GetParam().expected.cx);
    EXPECT_EQ(scaled.cy, GetParam().expected.cy);
    EXPECT_EQ(scaled.x + scaled.cx, 1280) << "the right edge stays on the screen's";
}

INSTANTIATE_TEST_SUITE_P(Scales, FrameScaleTest,
                         ::testing::Values(FrameCase{96, {980, 0, 300, 45}},
                                           FrameCase{120, {905, 0, 375, 56}},  // 56.25
                                           FrameCase{144, {830, 0, 450, 68}},  // 67.5 up
                                           FrameCase{168, {755, 0, 525, 79}},  // 78.75
                                           FrameCase{192, {680, 0, 600, 90}},
                                           FrameCase{0, {980, 0, 300, 45}},  // not known
                                           FrameCase{-1, {980, 0, 300, 45}}));

TEST(ScreenScaleTest, ScalingRoundsAsMulDiv) {
    struct Case {
        int pixels, dpi, expected;
    };
    const Case cases[] = {
        {1, 144, 2},    // 1.5: the half goes up
        {3, 120, 4},    // 3.75
        {5, 120, 6},    // 6.25
        {-1, 144, -2},  // and a negative half away from zero
        {-45, 120, -56},
        {0, 192, 0},
        {15, 144, 23},  // 22.5
        {1000000, 192, 2000000},
        {20000000, 192, 40000000},  // no overflow on the way
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tarvix::ScaleForDpi(c.pixels, c.dpi), c.expected) << c.pixels << " " << c.dpi;
    }
}

// What the window's caption and bar need, as Wine lays them out with its own fonts: at 96 DPI the
// view begins 42 pixels down inside a 4-pixel edge, one row of 19 pixels more where the bar wraps.
TEST(ScreenScaleTest, TheFrameGrowsToHoldEveryRowOfItsMenuBar) {
    struct Case {
        const char* what;
        int height, clientTop, frameBottom, dpi, expected;
    };
    const Case cases[] = {
        {"one row at 96 DPI: the window's own 300 x 45", 45, 42, 4, 96, 45},
        {"two rows at 96 DPI: one row more", 45, 61, 4, 96, 64},
        {"three rows at 96 DPI", 45, 80, 4, 96, 83},
        {"one row at 144 DPI in the scaled window", 68, 61, 5, 144, 68},
        {"one row at 192 DPI in the scaled window", 90, 79, 5, 192, 90},
        {"two rows at 144 DPI: the last row's last line inside too", 68, 88, 5, 144, 93},
        {"two rows at 120 DPI", 56, 75, 4, 120, 79},
        {"a larger caption than the scale gives (Windows 10 at 96 DPI)", 45, 51, 8, 96, 58},
        {"a window already taller keeps its height", 120, 42, 4, 96, 120},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tarvix::FrameHeightForMenuBar(c.height, c.clientTop, c.frameBottom, c.dpi),
                  c.expected)
            << c.what;
    }
}

// The spin lists as the dialogs lay them out in Wine: 11 and 12 dialog units, 2-pixel borders,
// a font 13 pixels tall at 96 DPI and 20 at 144.
TEST(ScreenScaleTest, AOneRowListTakesItsRowsHeightAndKeepsItsMiddle) {
    struct Case {
        const char* what;
        int top, height, clientHeight, rowHeight;
        tarvix::ListSpan expected;
    };
    const Case cases[] = {
        {"ride options at 96 DPI", 100, 18, 14, 13, {100, 17}},
        {"landscaping at 96 DPI", 100, 20, 16, 13, {101, 17}},
        {"ride options at 144 DPI", 100, 28, 24, 20, {102, 24}},
        {"landscaping at 144 DPI", 100, 30, 26, 20, {103, 24}},
        {"a list already one row tall stays", 100, 17, 13, 13, {100, 17}},
        {"a list shorter than its row grows about its middle", 100, 14, 10, 13, {99, 17}},
    };
    for (const Case& c : cases) {
        const tarvix::ListSpan span =
            tarvix::OneRowListSpan(c.top, c.height, c.clientHeight, c.rowHeight);
        EXPECT_EQ(span.top, c.expected.top) << c.what;
        EXPECT_EQ(span.height, c.expected.height) << c.what;
    }
}

}  // namespace

// A dialog grows across by the most any control's text is short of, and no more than its cap;
// the stretched edges never leave a control a pixel short.
TEST(ScreenScaleTest, ADialogStretchesByItsMostCrampedText) {
    struct Case {
        const char* what;
        std::vector<tarvix::TextRoom> rooms;
        double expected;
    };
    const Case cases[] = {
        {"every text fits", {{90, 95}, {107, 107}}, 1.0},
        {"the worst one counts", {{97, 95}, {136, 124}, {108, 107}}, 136.0 / 124},
        {"no text at all", {}, 1.0},
        {"a control with no room", {{10, 0}}, tarvix::kMostDialogStretch},
        {"an odd font is capped", {{400, 100}}, tarvix::kMostDialogStretch},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(
            tarvix::DialogStretchForTexts(c.rooms.data(), static_cast<int>(c.rooms.size())),
            c.expected)
            << c.what;
    }
    const double stretch = 136.0 / 124;
    for (int left = 0; left < 300; left += 7) {
        const int width =
            tarvix::StretchAcross(left + 124, stretch) - tarvix::StretchAcross(left, stretch);
        EXPECT_GE(width + 1, 136) << left;
    }
}
