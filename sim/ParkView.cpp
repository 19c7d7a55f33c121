#include "sim/ParkView.h"

#include <string>

#include "sim/Busy.h"
#include "sim/GameLayout.h"
#include "sim/ParkPanels.h"
#include "sim/ViewText.h"

namespace sim {

namespace {

// The current news item: the colour byte, then the text, in which a colour code changes the
// colour from there on and the line separator starts a new line.
void DrawNews(CPainter& paint, const CGameImage& image, int width) {
    // The current item is the first of a row of items of kNewsItemSize bytes each; the ones behind
    // it are the queue. A kind of zero marks an empty item, and when the first is empty the strip
    // ends there, without the queue count.
    const std::uint32_t item = image.Base() + kNews;
    paint.Box(0, 0, width, 52, RGB(24, 28, 48));
    if (image.Get<std::uint8_t>(item + kNewsKind) == 0) {
        paint.Text(12, 8, "(no news)", RGB(150, 150, 170));
        return;
    }
    // Looks a colour code up in kTextColours. An unknown code keeps the colour passed in, which is
    // white for the item's own colour byte and the running colour for codes inside the text.
    auto colourOf = [](std::uint8_t code, COLORREF current) {
        for (const TextColour& colour : kTextColours) {
            if (colour.code == code) return static_cast<COLORREF>(colour.rgb);
        }
        return current;
    };
    COLORREF colour = colourOf(image.Get<std::uint8_t>(item + kNewsColour), RGB(255, 255, 255));
    int line = 0;
    std::string run;
    int x = 12;
    // Draws the characters gathered so far in the colour that held for them, so it has to run
    // before the colour or the line changes and once more after the loop. The next run starts 7
    // pixels further per character, an estimate rather than a measured width: after "Hello" at x =
    // 12 it starts at 47.
    auto flush = [&]() {
        paint.Text(x, 8 + 18 * line, run, colour);
        x += static_cast<int>(run.size()) * 7;
        run.clear();
    };
    // The text ends at its zero byte, or at the end of the item.
    const std::uint32_t end = item + kNewsItemSize;
    for (std::uint32_t at = item + kNewsText; at < end; ++at) {
        const std::uint8_t c = image.Get<std::uint8_t>(at);
        if (c == 0) break;
        if (c == kLineBreak) {
            flush();
            ++line;
            x = 12;
        } else if (c >= 0x8E && c <= 0x9C) {
            flush();
            colour = colourOf(c, colour);
        } else {
            run += static_cast<char>(c);
        }
    }
    flush();
    int queued = 0;
    // Counts the used items behind the current one wherever they lie, since an empty item in
    // between does not end the loop.
    for (int i = 1; i < kNewsItems; ++i) {
        if (image.Get<std::uint8_t>(item + kNewsItemSize * i + kNewsKind) != 0) ++queued;
    }
    paint.Text(width - 150, 34, Format("%d more in the queue", queued), RGB(150, 150, 170));
}

// The busy threads' counts, with --busy.
void DrawBusy(CPainter& paint, const CGameImage& image, int x, int y) {
    paint.Heading(x, y, "Busy game");
    y += kLine + 2;
    paint.Text(x, y, BusySummary(image));
    paint.Text(x, y + kLine, BusyAreaSummary(image), kSecondaryInk);
}

}  // namespace

void DrawPark(HDC dc, const RECT& area, const CGameImage& image, const CChangeMarks& marks,
              const ViewOptions& options) {
    // Day, dull and night grounds, all light enough for every ink on them.
    const int gloom = image.Rel<std::uint8_t>(kWeather + 6);
    const COLORREF ground =
        gloom >= 2 ? RGB(198, 206, 230) : (gloom == 1 ? RGB(222, 222, 226) : RGB(246, 242, 228));
    HBRUSH brush = CreateSolidBrush(ground);
    FillRect(dc, &area, brush);
    DeleteObject(brush);
    // The GUI font at its 96 DPI size: the view's mapping scales it with the rest.
    LOGFONTA guiFont = {};
    GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof(guiFont), &guiFont);
    guiFont.lfHeight = MulDiv(guiFont.lfHeight, 96, GetDeviceCaps(dc, LOGPIXELSY));
    HFONT font = CreateFontIndirectA(&guiFont);
    HGDIOBJ oldFont = SelectObject(dc, font);
    CPainter paint(dc, RGB(20, 20, 20));
    const int width = area.right - area.left;
    DrawNews(paint, image, width);
    paint.Text(12, 58,
               Format("SimPark, %s build%s%s", image.Layout().name,
                      options.holdingStill ? ", holding still" : "", gloom >= 2 ? ", night" : ""),
               kSecondaryInk);
    paint.Value(width - 272, 58, "changed lately", true, kSecondaryInk);
    const View view{image, marks, options.details};
    const int top = 80;
    const int below = DrawParkValues(paint, view, 12, top);
    if (options.busy) DrawBusy(paint, image, 12, below + 8);
    DrawPeeps(paint, view, 360, top);
    DrawMap(paint, view, width - 272, top);
    int y = DrawRides(paint, view, 12, 472);
    DrawShows(paint, view, 12, y + 8);
    SelectObject(dc, oldFont);
    DeleteObject(font);
}

}  // namespace sim
