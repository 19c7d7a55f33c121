/*
 * Paints SimPark's map window straight from the game's memory: a header, the tile grid, a table of
 * the store's last elements and a legend. DrawMapView finds the end of the store once and hands
 * that slot count to the first three, so they agree on where it lies. The grid gathers consecutive
 * 8-byte elements until one carries the last-of-tile flag and draws them as one square; the table
 * reads elements singly. Change marks are asked by process address, so the drawing keeps addresses
 * beside its copies. Painting goes through a canvas that owns the fonts.
 */
#include "sim/MapView.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "sim/GameLayout.h"
#include "sim/MapBuild.h"
#include "sim/ViewText.h"

namespace sim {

namespace {

using Element = std::array<std::uint8_t, 8>;

// Edge of a tile's square in pixels, its one-pixel gap included. DrawTile and Arrow derive their
// insets from it.
constexpr int kCell = 20;
constexpr int kLine = 16;
// Rows in the table of last elements, enough for three builds of six.
constexpr int kLastShown = 18;
constexpr COLORREF kHighlight = RGB(255, 222, 100);

// The compass point a ride entrance or exit faces, by the low bits of its type byte.
const char* const kFacing[4] = {"East", "South", "West", "North"};

// Wraps a device context for one paint. The normal font stays selected between calls; Small and
// Heading swap in their own and put the previous one back. The context must outlive the canvas,
// since the destructor still uses it.
class CCanvas {
public:
    explicit CCanvas(HDC dc) : m_dc(dc) {
        // Text brings no background of its own, so the box that Value paints first stays visible
        // behind it.
        SetBkMode(dc, TRANSPARENT);
        m_hFont = CreateFontA(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Tahoma");
        m_hSmall =
            CreateFontA(-10, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Tahoma");
        m_hBold = CreateFontA(-13, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Tahoma");
        m_hOld = SelectObject(dc, m_hFont);
    }
    ~CCanvas() {
        // The old font goes back first: a font must not be deleted while a context has it
        // selected.
        SelectObject(m_dc, m_hOld);
        DeleteObject(m_hFont);
        DeleteObject(m_hSmall);
        DeleteObject(m_hBold);
    }
    void Box(int x, int y, int w, int h, COLORREF colour) {
        // FillRect leaves out the right and bottom edges, so the box covers exactly w by h pixels.
        RECT rect = {x, y, x + w, y + h};
        HBRUSH brush = CreateSolidBrush(colour);
        FillRect(m_dc, &rect, brush);
        DeleteObject(brush);
    }
    void Line(int x0, int y0, int x1, int y1, COLORREF colour, int width) {
        HPEN pen = CreatePen(PS_SOLID, width, colour);
        HGDIOBJ old = SelectObject(m_dc, pen);
        MoveToEx(m_dc, x0, y0, nullptr);
        LineTo(m_dc, x1, y1);
        SelectObject(m_dc, old);
        DeleteObject(pen);
    }
    void Text(int x, int y, const std::string& text, COLORREF colour = RGB(20, 20, 20)) {
        SetTextColor(m_dc, colour);
        TextOutA(m_dc, x, y, text.c_str(), static_cast<int>(text.size()));
    }
    // Text on the highlight's ground while it changed lately.
    void Value(int x, int y, const std::string& text, bool changed,
               COLORREF colour = RGB(20, 20, 20)) {
        if (changed) {
            // Measured in the font now selected, which is why Small selects its font before it
            // calls here.
            SIZE extent = {};
            GetTextExtentPoint32A(m_dc, text.c_str(), static_cast<int>(text.size()), &extent);
            Box(x - 2, y, extent.cx + 4, extent.cy, kHighlight);
        }
        Text(x, y, text, colour);
    }
    void Small(int x, int y, const std::string& text, COLORREF colour, bool changed = false) {
        HGDIOBJ old = SelectObject(m_dc, m_hSmall);
        Value(x, y, text, changed, colour);
        SelectObject(m_dc, old);
    }
    void Heading(int x, int y, const std::string& text) {
        HGDIOBJ old = SelectObject(m_dc, m_hBold);
        Text(x, y, text);
        SelectObject(m_dc, old);
    }

private:
    HDC m_dc;
    HFONT m_hFont, m_hSmall, m_hBold;
    HGDIOBJ m_hOld;
};

bool IsLand(std::uint8_t type) { return type <= kTypeSurface + 1; }
bool IsPath(std::uint8_t type) { return type >= kTypePath && type <= kTypePath + 3; }
bool IsTrack(std::uint8_t type) { return (type & 0x1C) == kTypeTrack; }
bool IsEntrance(std::uint8_t type) { return (type & 0x1C) == kTypeEntrance; }
// The mask keeps bit 0x20, which tells small scenery (0x0C) from large (0x2C). Under the 0x1C mask
// of track and entrances both would read 0x0C.
bool IsSmallScenery(std::uint8_t type) { return (type & 0x3C) == kTypeSmallScenery; }
bool IsLargeScenery(std::uint8_t type) { return (type & 0x3C) == kTypeLargeScenery; }
// Takes byte 4 of a small scenery element; for other types that byte means something else.
bool IsFlower(std::uint8_t object) {
    return (object >= 65 && object <= 77) || (object >= 172 && object <= 178) || object == 201 ||
           object == 202;
}

std::string KindOf(const Element& e) {
    const std::uint8_t type = e[0];
    // Comes before the type tests, because a height of 0xFF overrules whatever type the element
    // still carries.
    if (e[2] == kRemovedHeight) return "removed";
    if (IsLand(type)) return "land";
    if (IsPath(type)) return (e[4] & kPathRoad) ? "road" : "path";
    if (IsTrack(type)) return "track";
    if (IsEntrance(type)) {
        if (e[4] == 0) return "ride entrance";
        return e[4] == 1 ? "ride exit" : "park entrance";
    }
    if (IsSmallScenery(type)) return IsFlower(e[4]) ? "flowers" : "small scenery";
    if (IsLargeScenery(type)) return "large scenery";
    // A type that no test takes is shown raw, such as 0x14.
    return Format("type 0x%02X", type);
}

// An arrow from the middle of a cell to the side the entrance or exit faces.
void Arrow(CCanvas& canvas, int x, int y, int facing, COLORREF colour) {
    // For a cell at (12, 48) the middle is (22, 58) and r is 9, so facing 3, north, ends at (22,
    // 49). The facing indexes four entries in the order of kFacing and must be 0 to 3; DrawTile
    // masks it from the type byte.
    const int cx = x + kCell / 2, cy = y + kCell / 2, r = kCell / 2 - 1;
    const int dx[4] = {r, 0, -r, 0}, dy[4] = {0, r, 0, -r};
    canvas.Line(cx, cy, cx + dx[facing], cy + dy[facing], colour, 3);
    canvas.Box(cx - 2, cy - 2, 5, 5, colour);
}

// One tile: its land (owned green, for sale grey), its height, what stands on it, and the
// property boundary on the sides its bits name. Its elements lie from `first` on; a tile with a
// byte changed lately has a highlight border, and its height the highlight's ground when that
// changed.
void DrawTile(CCanvas& canvas, int x, int y, const std::vector<Element>& tile, std::uint32_t first,
              const CChangeMarks& marks) {
    // Stays null when the tile has no surface left. Such a tile gets the for-sale ground, and
    // neither a height nor fences.
    const Element* land = nullptr;
    std::uint32_t landAt = 0;
    for (std::size_t i = 0; i < tile.size(); ++i) {
        if (IsLand(tile[i][0]) && tile[i][2] != kRemovedHeight) {
            land = &tile[i];
            // A tile's elements lie side by side in the store, so the index gives the address that
            // the marks need: element 2 is 16 bytes past first.
            landAt = first + kMapElementSize * static_cast<std::uint32_t>(i);
            break;
        }
    }
    const bool owned = land && ((*land)[7] & kOwned) != 0;
    const COLORREF ground = owned ? RGB(120, 190, 100) : RGB(175, 170, 160);
    // One question spans the whole tile, 24 bytes for three elements. The ground box is then set
    // in by 2 pixels on each side, which leaves the highlight as a frame.
    if (marks.Changed(first, kMapElementSize * static_cast<std::uint32_t>(tile.size()))) {
        canvas.Box(x, y, kCell - 1, kCell - 1, kHighlight);
        canvas.Box(x + 2, y + 2, kCell - 5, kCell - 5, ground);
    } else {
        canvas.Box(x, y, kCell - 1, kCell - 1, ground);
    }
    // What stands on the tile keeps to its lower right; the land's height is at the top left.
    const int ix = x + 8, iy = y + 8, is = kCell - 10;
    // Goes in store order, so a later element paints over an earlier one where they overlap; no
    // kind takes precedence.
    for (const Element& e : tile) {
        const std::uint8_t type = e[0];
        if (e[2] == kRemovedHeight) continue;
        if (IsPath(type)) {
            canvas.Box(x + 1, iy, kCell - 3, is,
                       (e[4] & kPathRoad) ? RGB(80, 80, 90) : RGB(225, 200, 150));
        } else if (IsTrack(type)) {
            const bool hard = (e[1] & kFlagIndestructible) != 0;
            canvas.Box(ix, iy, is, is, hard ? RGB(120, 0, 0) : RGB(220, 60, 50));
        } else if (IsSmallScenery(type)) {
            canvas.Box(ix + 2, iy + 2, is - 4, is - 4,
                       IsFlower(e[4]) ? RGB(230, 90, 180) : RGB(20, 100, 30));
        } else if (IsLargeScenery(type)) {
            canvas.Box(ix, iy, is, is, RGB(140, 90, 170));
        } else if (IsEntrance(type) && e[4] <= 1) {
            Arrow(canvas, x, y, type & 3, e[4] == 0 ? RGB(30, 70, 220) : RGB(240, 130, 0));
        } else if (IsEntrance(type)) {
            canvas.Box(ix, iy, is, is, RGB(240, 220, 40));
        }
    }
    // Drawn after the objects, so that they cover neither the number nor the fences.
    if (land) {
        canvas.Small(x + 2, y, Format("%d", (*land)[2]), RGB(0, 0, 0),
                     marks.Changed(landAt + 2, 1));
        // Each low bit is one side: 0x09 draws west and south. The ownership bit, 0x20, lies
        // outside the mask.
        const std::uint8_t boundary = (*land)[7] & 0x0F;
        const COLORREF fence = RGB(150, 20, 20);
        const int r = x + kCell - 2, b = y + kCell - 2;
        if (boundary & 0x01) canvas.Line(x, y, x, b, fence, 3);  // west
        if (boundary & 0x02) canvas.Line(x, y, r, y, fence, 3);  // north
        if (boundary & 0x04) canvas.Line(r, y, r, b, fence, 3);  // east
        if (boundary & 0x08) canvas.Line(x, b, r, b, fence, 3);  // south
    }
}

// The colours repeat the values written out in DrawTile, so a colour changed there has to be
// changed here too.
void Legend(CCanvas& canvas, int x, int y) {
    const struct {
        COLORREF colour;
        const char* text;
    } keys[] = {
        {RGB(120, 190, 100), "owned land"},
        {RGB(175, 170, 160), "land for sale"},
        {RGB(150, 20, 20), "property boundary"},
        {RGB(225, 200, 150), "path"},
        {RGB(80, 80, 90), "road"},
        {RGB(220, 60, 50), "track"},
        {RGB(120, 0, 0), "indestructible track"},
        {RGB(20, 100, 30), "tree"},
        {RGB(230, 90, 180), "flowers"},
        {RGB(140, 90, 170), "large scenery"},
        {RGB(30, 70, 220), "ride entrance; the arrow shows where it faces"},
        {RGB(240, 130, 0), "ride exit"},
        {kHighlight, "changed lately"},
    };
    for (std::size_t i = 0; i < std::size(keys); ++i) {
        const int kx = x, ky = y + static_cast<int>(i) * kLine;
        canvas.Box(kx, ky + 2, 12, 12, keys[i].colour);
        canvas.Text(kx + 18, ky, keys[i].text);
    }
}

// The current news item as plain text: colour codes left out, its lines joined.
std::string NewsText(const CGameImage& image) {
    const std::uint32_t text = image.Base() + kNews + kNewsText;
    std::string plain;
    // The bound is the 255 bytes from the text's start to the item's end, so a text without a
    // closing zero does not run on into the next item.
    for (std::uint32_t i = 0; i < kNewsItemSize - kNewsText; ++i) {
        const std::uint8_t c = image.Get<std::uint8_t>(text + i);
        if (c == 0) break;
        if (c == kLineBreak) {
            plain += " / ";
        } else if (c >= 0x20 && c < 0x80) {
            // Colour codes start at 0x90 and fall outside this range: the bytes 0x92, A, 0x05, B
            // come out as "A / B".
            plain += static_cast<char>(c);
        }
    }
    return plain;
}

void DrawHeader(CCanvas& canvas, const CGameImage& image, bool holdingStill, int size,
                std::uint32_t used) {
    canvas.Heading(12, 8,
                   Format("SimPark map, %s build%s: %dx%d tiles, %u elements", image.Layout().name,
                          holdingStill ? ", holding still" : "", size, size, used));
    canvas.Text(12, 26, "News: " + NewsText(image), RGB(0, 70, 160));
    canvas.Text(660, 8, "Numbers are land heights.", RGB(90, 90, 90));
    canvas.Text(660, 26, "B builds, M shows the park.", RGB(90, 90, 90));
}

// Copies the element, so that what is derived from it rests on the same bytes. The slot is not
// checked; callers keep it below the used count.
Element ElementAt(std::uint32_t store, std::uint32_t slot) {
    Element e;
    std::memcpy(e.data(), reinterpret_cast<const void*>(store + kMapElementSize * slot), 8);
    return e;
}

// The map's tiles from (gx, gy) on, and the count of its land below them.
void DrawTiles(CCanvas& canvas, const CGameImage& image, const CChangeMarks& marks, int gx, int gy,
               int size, std::uint32_t used) {
    const std::uint32_t store = image.Base() + kMapStore;
    std::vector<Element> tile;
    std::uint32_t tileFirst = 0;
    // Land is counted on the map's tiles only: what was built last lies past them.
    int tiles = 0, owned = 0, land = 0, fenced = 0;
    // Ends at the end of the store or after the last tile, whichever comes first. With 32 tiles
    // along an edge that is 1024 tiles, and builds after them are left to the table.
    for (std::uint32_t slot = 0; slot < used && tiles < size * size; ++slot) {
        const Element e = ElementAt(store, slot);
        if (IsLand(e[0])) {
            ++land;
            owned += (e[7] & kOwned) != 0;
            fenced += (e[7] & 0x0F) != 0;
        }
        // Must come before the push, while an empty list still means that a tile begins at this
        // slot.
        if (tile.empty()) tileFirst = store + kMapElementSize * slot;
        tile.push_back(e);
        if (e[1] & kFlagLastOfTile) {
            DrawTile(canvas, gx + (tiles % size) * kCell, gy + (tiles / size) * kCell, tile,
                     tileFirst, marks);
            ++tiles;
            tile.clear();
        }
    }
    // Asks for byte 7 of the used slots whatever their type, so a bin's change on a path lights
    // this line too.
    const bool ownersChanged = marks.ChangedField(store, kMapElementSize, used, 7, 1);
    std::string landLine = Format("Land %d/%d owned, %d with a boundary", owned, land, fenced);
    if (FirstSlotForSale(image)) landLine += Format(" (%s)", kFirstSlotNote);
    canvas.Value(gx, gy + size * kCell + 8, landLine, ownersChanged);
}

// The last elements of the store, from (tx, y) on: where the game puts what was built last.
// Answers the y below them.
int DrawLastElements(CCanvas& canvas, const CGameImage& image, const CChangeMarks& marks, int tx,
                     int y, std::uint32_t used) {
    const std::uint32_t store = image.Base() + kMapStore;
    // These offsets, the headings, the cells and the changed flags run in parallel. A new column
    // needs an entry in all four, and both loops' count of 7 raised.
    const int columns[] = {0, 40, 132, 176, 210, 246, 286};
    const char* const headings[] = {"slot", "kind", "facing", "base", "clear", "flags", "byte 4"};
    for (int i = 0; i < 7; ++i) canvas.Text(tx + columns[i], y, headings[i], RGB(90, 90, 90));
    y += kLine + 2;
    // The values are unsigned: with 5 slots used, a plain subtraction would wrap to a huge number
    // and the table would stay empty. With 1030 used it starts at slot 1012.
    const std::uint32_t from = used > kLastShown ? used - kLastShown : 0;
    for (std::uint32_t slot = from; slot < used; ++slot) {
        const Element e = ElementAt(store, slot);
        std::string flags;
        if (e[1] & kFlagLastOfTile) flags += "last ";
        if (e[1] & kFlagIndestructible) flags += "hard";
        const std::string cells[] = {
            Format("%u", slot),     KindOf(e),          IsEntrance(e[0]) ? kFacing[e[0] & 3] : "",
            Format("%d", e[2]),     Format("%d", e[3]), flags,
            Format("0x%02X", e[4]),
        };
        // The bytes each cell shows: none for the slot number.
        const std::uint32_t at = store + kMapElementSize * slot;
        // The kind watches two bytes, since byte 4 separates road from path and entrance from
        // exit, while the facing lies in the type byte alone.
        const bool changed[] = {
            false,
            marks.Changed(at, 1) || marks.Changed(at + 4, 1),
            marks.Changed(at, 1),
            marks.Changed(at + 2, 1),
            marks.Changed(at + 3, 1),
            marks.Changed(at + 1, 1),
            marks.Changed(at + 4, 1),
        };
        for (int i = 0; i < 7; ++i) canvas.Value(tx + columns[i], y, cells[i], changed[i]);
        y += kLine;
    }
    return y;
}

}  // namespace

void DrawMapView(HDC dc, const RECT& area, const CGameImage& image, const CChangeMarks& marks,
                 bool holdingStill) {
    HBRUSH brush = CreateSolidBrush(RGB(246, 242, 228));
    // The old picture has to be covered first, because the text is drawn with a transparent ground
    // and would mix with what was there.
    FillRect(dc, &area, brush);
    DeleteObject(brush);
    CCanvas canvas(dc);
    // The lower bound keeps DrawTiles from dividing by zero; the upper one keeps the grid within
    // the 32 tiles of width reserved beside the table.
    const int size = std::clamp<int>(image.Rel<std::uint16_t>(kMapSize), 1, 32);
    const std::uint32_t used = FirstFreeSlot(image);
    DrawHeader(canvas, image, holdingStill, size, used);
    const int gx = 12, gy = 48;
    DrawTiles(canvas, image, marks, gx, gy, size, used);
    // Reserves the full 32 tiles whatever the map's size, 12 + 640 + 14 = 666, so the right column
    // stays put on a smaller map.
    const int tx = gx + 32 * kCell + 14;
    canvas.Heading(tx, gy, "Last elements of the store");
    // With fewer than 18 elements the table is shorter, and the marker line and the legend move up
    // with it.
    const int y = DrawLastElements(canvas, image, marks, tx, gy + kLine + 4, used);
    canvas.Text(tx, y + 4, Format("slot %u: end marker (first free slot)", used), RGB(90, 90, 90));
    Legend(canvas, tx, y + 2 * kLine + 12);
}

}  // namespace sim
