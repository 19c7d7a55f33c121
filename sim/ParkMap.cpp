// The park's map: planned tile by tile, laid into the map store, and wearing as the park runs.
#include <algorithm>
#include <array>
#include <optional>

#include "sim/GameLayout.h"
#include "sim/Park.h"
#include "sim/ParkPlan.h"

namespace sim {

namespace {

using Element = std::array<std::uint8_t, 8>;

// Tiles of the plan.
enum class Ground {
    kGrass,
    kPath,
    kTrack,
    kEntrance,
    kExit,
    kParkEntrance,
    kFlowers,
    kTree,
    kStatue
};

struct TilePlan {
    Ground ground = Ground::kGrass;
    int ride = -1;
};

using MapPlan = std::array<std::array<TilePlan, kMapTiles>, kMapTiles>;  // [y][x]

void PlanPaths(MapPlan& plan) {
    auto path = [&](int x, int y) { plan[y][x].ground = Ground::kPath; };
    for (int y = 2; y <= 29; ++y) {
        path(15, y);
        path(16, y);
    }
    for (int x = 2; x <= 29; ++x) path(x, 15);
    // Queue paths from the entrances that do not touch a main path.
    path(14, 7);
    path(14, 9);
    path(17, 4);
    path(17, 5);
    path(17, 9);
    path(17, 11);
    for (int x = 11; x <= 14; ++x) {
        path(x, 25);
        path(x, 27);
    }
    plan[30][15].ground = Ground::kParkEntrance;
    plan[30][16].ground = Ground::kParkEntrance;
}

void PlanRides(MapPlan& plan) {
    for (int slot = 0; slot < kRideCount; ++slot) {
        const RidePlan& ride = kRidePlans[slot];
        for (int y = ride.y0; y <= ride.y1; ++y) {
            for (int x = ride.x0; x <= ride.x1; ++x) {
                bool edge = x == ride.x0 || x == ride.x1 || y == ride.y0 || y == ride.y1;
                if (ride.ring && !edge) continue;
                plan[y][x] = {Ground::kTrack, slot};
            }
        }
        if (ride.entranceX >= 0) {
            plan[ride.entranceY][ride.entranceX] = {Ground::kEntrance, slot};
            plan[ride.exitY][ride.exitX] = {Ground::kExit, slot};
        }
    }
}

// A garden with a statue, and trees where nothing else stands.
void PlanGreenery(MapPlan& plan) {
    for (int y = 22; y <= 28; ++y) {
        for (int x = 19; x <= 29; ++x) {
            if (plan[y][x].ground != Ground::kGrass) continue;
            plan[y][x].ground = (x + y) % 2 == 0 ? Ground::kFlowers : Ground::kGrass;
        }
    }
    for (int y = 24; y <= 25; ++y) {
        for (int x = 24; x <= 25; ++x) plan[y][x].ground = Ground::kStatue;
    }
    for (int y = 1; y < kMapTiles - 1; ++y) {
        for (int x = 1; x < kMapTiles - 1; ++x) {
            if (plan[y][x].ground == Ground::kGrass && (x * 7 + y * 13) % 9 == 0) {
                plan[y][x].ground = Ground::kTree;
            }
        }
    }
}

MapPlan PlanMap() {
    MapPlan plan{};
    PlanPaths(plan);
    PlanRides(plan);
    PlanGreenery(plan);
    return plan;
}

bool IsBorder(int x, int y) { return x == 0 || y == 0 || x == kMapTiles - 1 || y == kMapTiles - 1; }

// The flower objects of the game's scenery, and some trees.
constexpr std::uint8_t kFlowerObjects[] = {66, 69, 72, 77, 172, 175, 201};
constexpr std::uint8_t kTreeObjects[] = {12, 18, 23, 31, 40};

// Inner land is gently uneven; the border lies lower.
int HeightOf(int x, int y) { return IsBorder(x, y) ? 4 : 6 + ((x * 7 + y * 3) % 3) * 2; }

// An element's eight bytes: type, flags, base and clearance height, and four of its kind's own.
Element Bytes(int type, int flags, int base, int clearance, int b4, int b5, int b6, int b7) {
    const int bytes[8] = {type, flags, base, clearance, b4, b5, b6, b7};
    Element e;
    for (int i = 0; i < 8; ++i) e[i] = static_cast<std::uint8_t>(bytes[i]);
    return e;
}

// A tile's land: the border for sale, the rest owned and fenced along the border. The corner
// tile is the lowest of the map; the trainer finds the data base by it.
template <typename Random>
Element LandOf(int x, int y, const TilePlan& tile, bool baseSignature, Random& random) {
    if (x == 0 && y == 0) return Bytes(kTypeSurface, 0, 2, 2, 0, 0, baseSignature ? 1 : 0, 0);
    const int height = HeightOf(x, y);
    if (IsBorder(x, y)) return Bytes(kTypeSurface, 0, height, height, 0, 0, 1, 0);
    const int boundary = (x == 1 ? 0x01 : 0) | (y == 1 ? 0x02 : 0) |
                         (x == kMapTiles - 2 ? 0x04 : 0) | (y == kMapTiles - 2 ? 0x08 : 0);
    const bool bare = tile.ground == Ground::kGrass || tile.ground == Ground::kFlowers ||
                      tile.ground == Ground::kTree;
    const int grass = bare ? static_cast<int>(random(4)) : 0;
    // The maze stands on the second kind of surface.
    const int surfaceType = tile.ride == 8 ? kTypeSurface + 1 : kTypeSurface;
    return Bytes(surfaceType, 0, height, height, 0, 0, grass, kOwned | boundary);
}

// A path, with a bin, a bench or a lamp now and then.
template <typename Random>
Element PathAt(int x, int y, int height, int turn, Random& random) {
    int item = 0, state = 0;
    if (x == 15 && y % 3 == 0) {
        item = kPathItemBin;
        state = static_cast<std::uint8_t>(kBinEmpty - random(12));
    } else if (x == 16 && y % 4 == 0) {
        item = 1;  // bench
    } else if (y == 15 && x % 5 == 0) {
        item = 3;  // lamp
        state = 0x10;
    }
    return Bytes(kTypePath + (turn & 1), 0, height, height + 4, 2, item, 0, state);
}

// What stands on a tile's land; nothing on bare grass.
template <typename Random>
std::optional<Element> StandingOn(int x, int y, const TilePlan& tile, Random& random) {
    const int height = HeightOf(x, y);
    const int ride = static_cast<std::uint8_t>(tile.ride);
    const int turn = (x + y) & 3;
    switch (tile.ground) {
        case Ground::kPath:
            return PathAt(x, y, height, turn, random);
        case Ground::kTrack: {
            const int shape = static_cast<int>(random(40));
            return Bytes(kTypeTrack + turn, 0, height, height + 6, shape, ride, x + y, 3);
        }
        case Ground::kEntrance:
        case Ground::kExit:
            return Bytes(kTypeEntrance + turn, 0, height, height + 5,
                         tile.ground == Ground::kExit ? 1 : 0, ride, 0, 0);
        case Ground::kParkEntrance:
            return Bytes(kTypeEntrance, 0, height, height + 8, 2, 0, 0, 0);
        case Ground::kFlowers: {
            const int object = kFlowerObjects[random(sizeof(kFlowerObjects))];
            const int wilt = static_cast<int>(random(5));
            return Bytes(kTypeSmallScenery + turn, 0, height, height + 2, object, wilt, 0, 0);
        }
        case Ground::kTree:
            return Bytes(kTypeSmallScenery + turn, 0, height, height + 10,
                         kTreeObjects[random(sizeof(kTreeObjects))], 0, 0, 0);
        case Ground::kStatue:
            return Bytes(kTypeLargeScenery, 0, height, height + 12, 7, (y - 24) * 2 + (x - 24), 0,
                         0);
        case Ground::kGrass:
            break;
    }
    return std::nullopt;
}

}  // namespace

void CPark::LayMap(bool baseSignature) {
    const MapPlan plan = PlanMap();
    auto random = [this](std::uint32_t bound) { return Random(bound); };
    std::uint32_t slot = 0;
    for (int y = 0; y < kMapTiles; ++y) {
        for (int x = 0; x < kMapTiles; ++x) {
            Element elements[2] = {LandOf(x, y, plan[y][x], baseSignature, random)};
            int count = 1;
            if (auto standing = StandingOn(x, y, plan[y][x], random)) elements[count++] = *standing;
            elements[count - 1][1] |= kFlagLastOfTile;
            for (int i = 0; i < count; ++i, ++slot) {
                m_image.PutBytes(m_image.Base() + kMapStore + kMapElementSize * slot,
                                 elements[i].data(), 8);
            }
        }
    }
    m_nMapElements = slot;  // the slot after the last holds zeros: the end marker
}

void CPark::UpdateMap() {
    CGameImage& g = m_image;
    // Grass grows, bins fill and flowers wilt, a few elements at a time.
    for (int i = 0; i < 24 && m_nMapElements > 0; ++i) {
        const std::uint32_t e = g.Base() + kMapStore + kMapElementSize * Random(m_nMapElements);
        const std::uint8_t type = g.Get<std::uint8_t>(e);
        if (type <= kTypeSurface + 1 && (g.Get<std::uint8_t>(e + 7) & kOwned) != 0) {
            const std::uint8_t grass = g.Get<std::uint8_t>(e + 6);
            if (grass < 6) g.Put<std::uint8_t>(e + 6, static_cast<std::uint8_t>(grass + 1));
        } else if (type >= kTypePath && type <= kTypePath + 3 &&
                   g.Get<std::uint8_t>(e + 5) == kPathItemBin) {
            const std::uint8_t state = g.Get<std::uint8_t>(e + 7);
            if (state > kBinFull && state <= kBinEmpty) {
                g.Put<std::uint8_t>(e + 7, static_cast<std::uint8_t>(state - 1));
            }
        } else if ((type & 0x3C) == kTypeSmallScenery) {
            const std::uint8_t object = g.Get<std::uint8_t>(e + 4);
            const std::uint8_t wilt = g.Get<std::uint8_t>(e + 5);
            const bool flower = std::find(std::begin(kFlowerObjects), std::end(kFlowerObjects),
                                          object) != std::end(kFlowerObjects);
            if (flower && wilt < 6) g.Put<std::uint8_t>(e + 5, static_cast<std::uint8_t>(wilt + 1));
        }
    }
}

}  // namespace sim
