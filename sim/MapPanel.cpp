// The park view's panel of the map: a small picture of its tiles, and counts of what the store
// holds.
#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "sim/GameLayout.h"
#include "sim/MapBuild.h"
#include "sim/ParkPanels.h"
#include "sim/ViewText.h"

namespace sim {

namespace {

using Element = std::array<std::uint8_t, 8>;

// The colour of what stands highest on a tile: an entrance over track over path over scenery
// over land.
COLORREF TileColour(const std::vector<Element>& tile) {
    COLORREF colour = RGB(90, 160, 60);
    int priority = 0;
    auto take = [&](int level, COLORREF c) {
        // Strictly greater, so among elements of one level the first in the store keeps its
        // colour: of two paths on a tile, the first decides whether it shows as a road.
        if (level > priority) {
            priority = level;
            colour = c;
        }
    };
    for (const auto& e : tile) {
        const std::uint8_t type = e[0];
        if (e[2] == kRemovedHeight) continue;
        if (type <= 1) {
            // The cap makes RGB(62, 130, 70) the darkest owned green. Without it a length of 14
            // would take red to 110 - 112 = -2, which RGB wraps to 254.
            const int grass = std::min<int>(e[6], 6);
            take(1,
                 (e[7] & kOwned) ? RGB(110 - grass * 8, 190 - grass * 10, 70) : RGB(120, 120, 80));
        } else if ((type & 0x3C) == kTypeSmallScenery) {
            const bool flower = e[4] >= 65 && e[4] <= 77 ? true : (e[4] >= 172 && e[4] <= 202);
            take(2,
                 flower ? (e[5] > 3 ? RGB(150, 110, 60) : RGB(230, 110, 170)) : RGB(30, 100, 40));
        } else if ((type & 0x3C) == kTypeLargeScenery) {
            take(3, RGB(200, 200, 200));
        } else if (type >= kTypePath && type <= kTypePath + 3) {
            take(4, (e[4] & kPathRoad) ? RGB(70, 70, 70) : RGB(170, 160, 150));
        } else if ((type & 0x1C) == kTypeTrack) {
            take(5, (e[1] & kFlagIndestructible) ? RGB(120, 0, 160) : RGB(200, 50, 40));
        } else if ((type & 0x1C) == kTypeEntrance) {
            // Byte 4 tells the kinds apart: 0 is a ride entrance, 1 a ride exit, any other value
            // the park's own entrance.
            take(6, e[4] == 0 ? RGB(40, 90, 220)
                              : (e[4] == 1 ? RGB(240, 140, 20) : RGB(240, 220, 40)));
        }
    }
    return colour;
}

// Totals of one walk over the store. The field elements covers tiles and later builds alike, built
// just those past the last tile, and grass is a sum of lengths that DrawCounts divides by
// surfaces.
struct Counts {
    int elements = 0, tiles = 0, surfaces = 0, owned = 0, boundary = 0, grass = 0;
    int paths = 0, roads = 0, bins = 0, fullBins = 0, track = 0, hardTrack = 0;
    int scenery = 0, flowers = 0, wilted = 0, large = 0, entrances = 0, exits = 0;
    int removed = 0, built = 0;
};

// Counts an element with its kind; land only when it lies on the map's tiles.
void Count(Counts& c, const Element& e, bool onTiles) {
    const std::uint8_t type = e[0];
    ++c.elements;
    c.built += !onTiles;
    // A removed element is still counted with its kind below, so this number overlaps the others.
    if (e[2] == kRemovedHeight) ++c.removed;
    // Land past the tiles matches no later branch either, so it adds to elements and built alone.
    if (type <= 1 && onTiles) {
        ++c.surfaces;
        c.owned += (e[7] & kOwned) != 0;
        c.boundary += (e[7] & 0x0F) != 0;
        c.grass += e[6];
    } else if (type >= kTypePath && type <= kTypePath + 3) {
        ++c.paths;
        c.roads += (e[4] & kPathRoad) != 0;
        // Byte 7 holds the fill when the path's item is a bin: 0xF0 to 0xF3 count as full, while
        // an empty bin has 0xFF.
        if (e[5] == kPathItemBin) {
            ++c.bins;
            c.fullBins += e[7] >= kBinFull && e[7] <= kBinFull + 3;
        }
    } else if ((type & 0x3C) == kTypeSmallScenery) {
        ++c.scenery;
        const bool flower = (e[4] >= 65 && e[4] <= 77) || (e[4] >= 172 && e[4] <= 178) ||
                            e[4] == 201 || e[4] == 202;
        c.flowers += flower;
        c.wilted += flower && e[5] > 3;
    } else if ((type & 0x3C) == kTypeLargeScenery) {
        ++c.large;
    } else if ((type & 0x1C) == kTypeTrack) {
        ++c.track;
        c.hardTrack += (e[1] & kFlagIndestructible) != 0;
    } else if ((type & 0x1C) == kTypeEntrance) {
        c.entrances += e[4] == 0;
        c.exits += e[4] == 1;
    }
}

// Walks the store to its end marker, drawing each tile as a `cell`-sized box.
Counts DrawTiles(CPainter& paint, const CGameImage& image, int x, int y, int size, int cell) {
    Counts c;
    std::vector<Element> tile;
    const std::uint32_t store = image.Base() + kMapStore;
    for (std::uint32_t slot = 0; slot < kMapSlots; ++slot) {
        // Copied whole first, so that the end test, the count and the drawing work on the same
        // bytes.
        Element e;
        std::memcpy(e.data(), reinterpret_cast<const void*>(store + 8 * slot), 8);
        std::uint32_t words[2];
        std::memcpy(words, e.data(), 8);
        if (words[0] == 0 && words[1] == 0) break;  // the end marker
        // What was built last lies past the map's tiles: counted with its kind, in no tile.
        const bool onTiles = c.tiles < size * size;
        Count(c, e, onTiles);
        if (!onTiles) continue;
        tile.push_back(e);
        if (e[1] & kFlagLastOfTile) {
            // Tiles lie row by row: with 32 along an edge, tile 33 goes to column 1, row 1.
            const int tx = c.tiles % size, ty = c.tiles / size;
            paint.Box(x + tx * cell, y + ty * cell, cell, cell, TileColour(tile));
            ++c.tiles;
            tile.clear();
        }
    }
    return c;
}

// Draws one row per group of counts. The marks are asked by byte offset, without regard to an
// element's type, so a row can light up for another kind's change: byte 7 is ownership on land but
// the fill of a bin on a path, and it lights both rows.
int DrawCounts(CPainter& paint, const View& v, const Counts& c, int size, int x, int y) {
    // A byte of any map element changed lately.
    auto changed = [&](std::uint32_t byte, std::uint32_t length) {
        return v.marks.ChangedField(v.At(kMapStore), kMapElementSize, kMapSlots, byte, length);
    };
    std::string elements =
        Format("%d elements on %d tiles (%dx%d)", c.elements, c.tiles, size, size);
    if (c.built > 0) elements += Format(", %d built", c.built);
    paint.Value(x, y, elements, changed(0, 1));
    y += kLine;
    paint.Value(x, y, Format("Land %d/%d owned, %d fenced", c.owned, c.surfaces, c.boundary),
                changed(7, 1));
    y += kLine;
    if (FirstSlotForSale(v.image)) {
        paint.Text(x, y, Format("  %s", kFirstSlotNote), kSecondaryInk);
        y += kLine;
    }
    // The test covers a store with no land on its tiles. Otherwise three surfaces of lengths 1, 2
    // and 2 show 5 / 3 as 1.7.
    paint.Value(x, y,
                Format("Grass length %.1f on average",
                       c.surfaces ? static_cast<double>(c.grass) / c.surfaces : 0.0),
                changed(6, 1));
    y += kLine;
    paint.Value(
        x, y,
        Format("Paths %d (roads %d), bins %d (full %d)", c.paths, c.roads, c.bins, c.fullBins),
        changed(4, 1) || changed(7, 1));
    y += kLine;
    // Bytes 1 to 3 take in the flags, with the indestructible bit, and the base height, where 0xFF
    // marks a removed element.
    paint.Value(x, y,
                Format("Track %d (indestructible %d), removed %d", c.track, c.hardTrack, c.removed),
                changed(1, 3));
    y += kLine;
    paint.Value(x, y,
                Format("Scenery %d, flowers %d (wilted %d), large %d", c.scenery, c.flowers,
                       c.wilted, c.large),
                changed(5, 1));
    y += kLine;
    paint.Value(x, y, Format("Ride entrances %d, exits %d", c.entrances, c.exits), changed(4, 1));
    return y + kLine;
}

}  // namespace

int DrawMap(CPainter& paint, const View& v, int x, int y) {
    paint.Heading(x, y, "Map");
    y += kLine + 2;
    // The size is a word in the game's memory and may hold any value. At least 1 keeps the
    // divisions here and in DrawTiles from dividing by zero; at most 64 bounds the picture.
    const int size = std::clamp<int>(v.image.Rel<std::uint16_t>(kMapSize), 1, 64);
    // The division rounds down: 32 tiles get 8 pixels each, while 48 get 5 and make a picture 240
    // wide.
    const int cell = std::max(2, 256 / size);
    const Counts c = DrawTiles(paint, v.image, x, y, size, cell);
    return DrawCounts(paint, v, c, size, x, y + size * cell + 6);
}

}  // namespace sim
