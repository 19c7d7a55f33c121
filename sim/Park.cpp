#include "sim/Park.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "sim/GameLayout.h"

namespace sim {

namespace {

constexpr int kMapTiles = 32;
constexpr std::uint16_t kTimePerTick = 0x200;  // a date step every 12.8 seconds
constexpr int kTicksPerSecond = 1000 / kTickMs;
constexpr int kWeatherChangeTicks = 30 * kTicksPerSecond;
// Often enough that a freeze of the ratings can be seen holding within seconds.
constexpr int kRideDriftSeconds = 2;

using Element = std::array<std::uint8_t, 8>;

struct RidePlan {
    const char* name;
    std::uint8_t type, vehicle, mode, trains, cars, speed, lift, circuits;
    std::uint16_t price, excitement, intensity, nausea;
    std::uint8_t builtMonthsAgo, reliability, inspection;
    // Footprint: a ring of track for coasters, filled for flat rides; and where the entrance
    // and the exit stand.
    int x0, y0, x1, y1;
    bool ring;
    int entranceX, entranceY, exitX, exitY;
};

const RidePlan kRidePlans[] = {
    {"Thunder Loop",
     0x33,
     4,
     kModeContinuous,
     2,
     6,
     0,
     6,
     1,
     40,
     652,
     587,
     412,
     20,
     88,
     2,
     3,
     3,
     12,
     11,
     true,
     13,
     7,
     13,
     9},
    {"Sky Launcher",
     0x3A,
     7,
     kModeUpwardLaunch,
     1,
     4,
     28,
     0,
     1,
     50,
     705,
     802,
     520,
     9,
     79,
     3,
     19,
     3,
     28,
     5,
     true,
     18,
     4,
     18,
     5},
    {"Lightning Rail",
     0x43,
     9,
     kModeLimLaunch,
     2,
     5,
     42,
     0,
     2,
     45,
     688,
     714,
     488,
     14,
     83,
     2,
     19,
     8,
     28,
     12,
     true,
     18,
     9,
     18,
     11},
    {"Bumper Bonanza",
     0x0D,
     2,
     kModeBumperCars,
     10,
     1,
     0,
     0,
     0,
     15,
     310,
     205,
     120,
     30,
     95,
     4,
     3,
     17,
     7,
     20,
     false,
     5,
     16,
     6,
     16},
    {"Burger Barn",
     0x1C,
     0,
     kModeShopStall,
     0,
     0,
     0,
     0,
     0,
     30,
     0,
     0,
     0,
     26,
     100,
     7,
     17,
     22,
     17,
     22,
     false,
     -1,
     -1,
     -1,
     -1},
    {"Jolly Roger", 0x05, 1,   kModeSwing, 1,  1, 10, 0,  0,  20,
     420,           380,  340, 18,         90, 3, 9,  17, 12, 19,
     false,         10,   16,  11,         16},
    {"Twister", 0x09, 3,  kModeRotation, 1,  1,  5,  0, 0, 20, 480, 560, 610, 6, 92, 3, 18,
     17,        21,   20, false,         19, 16, 20, 16},
    {"Rapid Runner",
     0x4B,
     8,
     kModePoweredLaunch,
     1,
     5,
     35,
     0,
     3,
     45,
     640,
     690,
     455,
     3,
     97,
     2,
     23,
     17,
     29,
     19,
     true,
     24,
     16,
     26,
     16},
    {"Hedge Maze", 0x14, 0, kModeMaze, 0,  0, 0,  0,     0,  10, 110, 20, 0,
     40,           100,  7, 3,         23, 9, 28, false, 10, 25, 10,  27},
    {"Cola Corner",
     0x1D,
     0,
     kModeShopStall,
     0,
     0,
     0,
     0,
     0,
     15,
     0,
     0,
     0,
     11,
     100,
     7,
     14,
     20,
     14,
     20,
     false,
     -1,
     -1,
     -1,
     -1},
};
constexpr int kRideCount = static_cast<int>(sizeof(kRidePlans) / sizeof(kRidePlans[0]));

// Name numbers start away from 0, so that a ride's name is found only through its name number.
std::uint16_t NameNumberOf(int slot) { return static_cast<std::uint16_t>(40 + 3 * slot); }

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

MapPlan PlanMap() {
    MapPlan plan{};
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
    // A garden with a statue, and trees where nothing else stands.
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
    return plan;
}

bool IsBorder(int x, int y) { return x == 0 || y == 0 || x == kMapTiles - 1 || y == kMapTiles - 1; }

// The flower objects of the game's scenery, and some trees.
constexpr std::uint8_t kFlowerObjects[] = {66, 69, 72, 77, 172, 175, 201};
constexpr std::uint8_t kTreeObjects[] = {12, 18, 23, 31, 40};

}  // namespace

std::uint32_t CPark::Random(std::uint32_t bound) {
    m_nSeed ^= m_nSeed << 13;
    m_nSeed ^= m_nSeed >> 17;
    m_nSeed ^= m_nSeed << 5;
    return bound == 0 ? 0 : m_nSeed % bound;
}

std::uint32_t CPark::Peep(std::uint32_t index) const {
    return m_image.Base() + kPeeps + kPeepSize * index;
}

std::uint32_t CPark::Ride(int slot) const {
    return m_image.Base() + kRides + kRideSize * static_cast<std::uint32_t>(slot);
}

void CPark::Open(bool baseSignature) {
    CGameImage& g = m_image;
    g.SetRel<std::uint16_t>(kDate, 8 * 14 + 3);
    g.SetRel<std::uint16_t>(kTime, 0x4000);
    const std::uint8_t weather[kWeatherPairs][2] = {{1, 1}, {24, 26}, {0, 0}, {0, 0}, {0, 0}};
    for (int pair = 0; pair < kWeatherPairs; ++pair) {
        g.SetRel<std::uint8_t>(kWeather + 2 * pair, weather[pair][0]);
        g.SetRel<std::uint8_t>(kWeather + 2 * pair + 1, weather[pair][1]);
    }
    g.SetRel<std::uint32_t>(kCash, 254300);
    g.SetRel<std::uint32_t>(kLoan, 100000);
    g.SetRel<std::uint8_t>(kInterestRate, 10);
    g.SetRel<std::uint8_t>(kParkOpen, 1);
    g.SetRel<std::uint8_t>(kParkFault, 2);
    g.SetRel<std::uint16_t>(kEntryFee, 200);
    g.SetRel<std::uint16_t>(kParkRating, 612);
    g.SetRel<std::uint8_t>(kCampaigns + 0, 3);
    g.SetRel<std::uint8_t>(kCampaigns + 4, 5);
    g.SetRel<std::uint16_t>(kAccidents, 1);
    g.SetRel<std::uint16_t>(kParkAge, 14);
    g.SetRel<std::uint16_t>(kScenarioState, 3);
    g.SetRel<std::uint16_t>(kMapSize, kMapTiles);
    LayMap(baseSignature);
    LayRides();
    LayPeeps();
    LayNews();
}

void CPark::LayMap(bool baseSignature) {
    const MapPlan plan = PlanMap();
    std::uint32_t slot = 0;
    auto put = [&](const Element& element) {
        m_image.PutBytes(m_image.Base() + kMapStore + kMapElementSize * slot, element.data(), 8);
        ++slot;
    };
    for (int y = 0; y < kMapTiles; ++y) {
        for (int x = 0; x < kMapTiles; ++x) {
            const TilePlan& tile = plan[y][x];
            std::vector<Element> elements;
            std::uint8_t height = static_cast<std::uint8_t>(6 + ((x * 7 + y * 3) % 3) * 2);
            if (IsBorder(x, y)) {
                height = 4;
                elements.push_back({kTypeSurface, 0, height, height, 0, 0, 1, 0});
                if (x == 0 && y == 0) {
                    // The corner tile is the lowest of the map; the trainer finds the data
                    // base by it.
                    elements.back() = {kTypeSurface,
                                       0,
                                       2,
                                       2,
                                       0,
                                       0,
                                       static_cast<std::uint8_t>(baseSignature ? 1 : 0),
                                       0};
                }
            } else {
                std::uint8_t boundary = static_cast<std::uint8_t>(
                    (x == 1 ? 0x01 : 0) | (y == 1 ? 0x02 : 0) | (x == kMapTiles - 2 ? 0x04 : 0) |
                    (y == kMapTiles - 2 ? 0x08 : 0));
                bool bare = tile.ground == Ground::kGrass || tile.ground == Ground::kFlowers ||
                            tile.ground == Ground::kTree;
                std::uint8_t grass = bare ? static_cast<std::uint8_t>(Random(4)) : 0;
                std::uint8_t surfaceType =
                    tile.ride == 8 ? static_cast<std::uint8_t>(kTypeSurface + 1) : kTypeSurface;
                elements.push_back({surfaceType, 0, height, height, 0, 0, grass,
                                    static_cast<std::uint8_t>(kOwned | boundary)});
            }
            const std::uint8_t ride = static_cast<std::uint8_t>(tile.ride);
            const std::uint8_t turn = static_cast<std::uint8_t>((x + y) & 3);
            switch (tile.ground) {
                case Ground::kPath: {
                    std::uint8_t item = 0, state = 0;
                    if (x == 15 && y % 3 == 0) {
                        item = kPathItemBin;
                        state = static_cast<std::uint8_t>(kBinEmpty - Random(12));
                    } else if (x == 16 && y % 4 == 0) {
                        item = 1;  // bench
                    } else if (y == 15 && x % 5 == 0) {
                        item = 3;  // lamp
                        state = 0x10;
                    }
                    elements.push_back({static_cast<std::uint8_t>(kTypePath + (turn & 1)), 0,
                                        height, static_cast<std::uint8_t>(height + 4), 2, item, 0,
                                        state});
                    break;
                }
                case Ground::kTrack:
                    elements.push_back({static_cast<std::uint8_t>(kTypeTrack + turn), 0, height,
                                        static_cast<std::uint8_t>(height + 6),
                                        static_cast<std::uint8_t>(Random(40)), ride,
                                        static_cast<std::uint8_t>(x + y), 3});
                    break;
                case Ground::kEntrance:
                case Ground::kExit:
                    elements.push_back({static_cast<std::uint8_t>(kTypeEntrance + turn), 0, height,
                                        static_cast<std::uint8_t>(height + 5),
                                        static_cast<std::uint8_t>(tile.ground == Ground::kExit),
                                        ride, 0, 0});
                    break;
                case Ground::kParkEntrance:
                    elements.push_back({kTypeEntrance, 0, height,
                                        static_cast<std::uint8_t>(height + 8), 2, 0, 0, 0});
                    break;
                case Ground::kFlowers:
                    elements.push_back({static_cast<std::uint8_t>(kTypeSmallScenery + turn), 0,
                                        height, static_cast<std::uint8_t>(height + 2),
                                        kFlowerObjects[Random(sizeof(kFlowerObjects))],
                                        static_cast<std::uint8_t>(Random(5)), 0, 0});
                    break;
                case Ground::kTree:
                    elements.push_back({static_cast<std::uint8_t>(kTypeSmallScenery + turn), 0,
                                        height, static_cast<std::uint8_t>(height + 10),
                                        kTreeObjects[Random(sizeof(kTreeObjects))], 0, 0, 0});
                    break;
                case Ground::kStatue:
                    elements.push_back({kTypeLargeScenery, 0, height,
                                        static_cast<std::uint8_t>(height + 12), 7,
                                        static_cast<std::uint8_t>((y - 24) * 2 + (x - 24)), 0, 0});
                    break;
                case Ground::kGrass:
                    break;
            }
            elements.back()[1] |= kFlagLastOfTile;
            for (const Element& element : elements) put(element);
        }
    }
    m_nMapElements = slot;  // the slot after the last holds zeros: the end marker
}

void CPark::LayRides() {
    CGameImage& g = m_image;
    const std::uint16_t today = g.Rel<std::uint16_t>(kDate);
    for (int slot = 0; slot < kRideSlots; ++slot) g.Put<std::uint8_t>(Ride(slot), kNoRide);
    for (int slot = 0; slot < kRideCount; ++slot) {
        const RidePlan& plan = kRidePlans[slot];
        const std::uint32_t r = Ride(slot);
        g.Put<std::uint8_t>(r + kRideType, plan.type);
        g.Put<std::uint8_t>(r + kRideVehicle, plan.vehicle);
        g.Put<std::uint8_t>(r + kRideMode, plan.mode);
        g.Put<std::uint8_t>(r + kRideStatus, 1);
        g.Put<std::uint16_t>(r + kRideName, NameNumberOf(slot));
        g.Put<std::uint8_t>(r + kRideTrains, plan.trains);
        g.Put<std::uint8_t>(r + kRideCars, plan.cars);
        g.Put<std::uint8_t>(r + kRideSpeed, plan.speed);
        g.Put<std::uint16_t>(r + kRidePrice, plan.price);
        g.Put<std::uint16_t>(r + kRideExcitement, plan.excitement);
        g.Put<std::uint16_t>(r + kRideIntensity, plan.intensity);
        g.Put<std::uint16_t>(r + kRideNausea, plan.nausea);
        g.Put<std::uint32_t>(r + kRideRunning, 20 + 5u * plan.trains);
        g.Put<std::uint16_t>(r + kRideBuilt,
                             static_cast<std::uint16_t>(today - 8 * plan.builtMonthsAgo));
        g.Put<std::uint8_t>(r + kRideReliability, plan.reliability);
        g.Put<std::uint8_t>(r + kRideInspection, plan.inspection);
        g.Put<std::uint8_t>(r + kRideLiftSpeed, plan.lift);
        g.Put<std::uint8_t>(r + kRideCircuits, plan.circuits);
        g.Put<std::uint32_t>(r + kRideQueue, Random(12));
        g.Put<std::uint32_t>(r + kRideTotalCustomers, 400 + Random(3000));
        g.Put<std::uint8_t>(r + kRideSatisfaction, static_cast<std::uint8_t>(60 + Random(40)));
        std::string name = plan.name;
        g.PutBytes(g.Base() + kRideNames + kRideNameSize * NameNumberOf(slot), name.c_str(),
                   static_cast<std::uint32_t>(name.size() + 1));
    }
}

std::uint32_t CPark::AddPeep(std::uint8_t type) {
    CGameImage& g = m_image;
    for (std::uint32_t index = 0; index < kPeepSlots; ++index) {
        const std::uint32_t p = Peep(index);
        if (g.Get<std::uint8_t>(p + kPeepKind) != 0) continue;
        std::uint8_t record[kPeepSize] = {};
        record[kPeepKind] = 1;
        record[kPeepType] = type;
        record[kPeepEnergy] = static_cast<std::uint8_t>(0x90 + Random(0x60));
        record[kPeepEnergyTarget] = record[kPeepEnergy];
        record[kPeepHappiness] = static_cast<std::uint8_t>(0x80 + Random(0x60));
        record[kPeepHappinessTarget] = record[kPeepHappiness];
        record[kPeepNausea] = static_cast<std::uint8_t>(Random(0x30));
        record[kPeepHunger] = static_cast<std::uint8_t>(0x60 + Random(0xA0));
        record[kPeepThirst] = static_cast<std::uint8_t>(0x60 + Random(0xA0));
        record[kPeepBathroom] = static_cast<std::uint8_t>(Random(0x80));
        record[kPeepBravery] = static_cast<std::uint8_t>(Random(0x80));
        record[kPeepThrillLevel] = static_cast<std::uint8_t>(Random(3));
        const std::uint16_t number = static_cast<std::uint16_t>(index + 1);
        std::memcpy(record + kPeepNumber, &number, 2);
        const std::uint32_t cash = type == 0 || type >= 16 ? 100 + 10 * Random(70) : 0;
        std::memcpy(record + kPeepCash, &cash, 4);
        if (Random(4) == 0) record[kPeepItems] |= kItemMap;
        if (Random(6) == 0) {
            record[kPeepItems] |= kItemBalloon;
            record[kPeepBalloon] = static_cast<std::uint8_t>(Random(33));
        }
        const std::uint16_t head = g.Rel<std::uint16_t>(kPeepListHead);
        std::memcpy(record + kPeepNext, &head, 2);
        g.PutBytes(p, record, kPeepSize);
        g.SetRel<std::uint16_t>(kPeepListHead, static_cast<std::uint16_t>(index));
        return p;
    }
    return 0;
}

void CPark::LayPeeps() {
    CGameImage& g = m_image;
    // The list runs through the records in a scattered order, as it does once guests have come
    // and gone: list position i is record (37 * i) % 64.
    constexpr int kRecords = 64;
    std::uint8_t types[kRecords] = {};
    for (int i = 48; i < 50; ++i) types[i] = 1;  // handymen
    types[50] = 2;                               // mechanics
    types[51] = 2;
    types[52] = 3;   // security guard
    types[53] = 4;   // entertainer
    types[54] = 12;  // visiting performer: neither guest nor staff
    types[55] = 20;  // park inspector: neither
    types[7] = 16;   // guests of the other kinds
    types[19] = 18;
    types[33] = 25;
    const int listed = 57;  // position 56 is not a person; 57 to 63 are free records
    std::uint16_t previous = kNoPeep;
    for (int i = listed - 1; i >= 0; --i) {
        const std::uint32_t index = (37u * static_cast<std::uint32_t>(i)) % kRecords;
        const std::uint32_t p = Peep(index);
        std::uint8_t record[kPeepSize] = {};
        record[kPeepKind] = i == 56 ? 3 : 1;
        record[kPeepType] = types[i];
        const bool guest = types[i] == 0 || (types[i] >= 16 && types[i] != 20);
        record[kPeepActivity] = guest ? static_cast<std::uint8_t>(Random(5) * 2) : 0;
        if (record[kPeepActivity] == 4) record[kPeepActivity] = kActivityWaiting;
        record[kPeepEnergy] = static_cast<std::uint8_t>(0x70 + Random(0x80));
        record[kPeepEnergyTarget] = record[kPeepEnergy];
        record[kPeepHappiness] = static_cast<std::uint8_t>(0x60 + Random(0x90));
        record[kPeepHappinessTarget] = record[kPeepHappiness];
        record[kPeepNausea] = static_cast<std::uint8_t>(Random(0x50));
        record[kPeepHunger] = static_cast<std::uint8_t>(0x40 + Random(0xC0));
        record[kPeepThirst] = static_cast<std::uint8_t>(0x40 + Random(0xC0));
        record[kPeepBathroom] = static_cast<std::uint8_t>(Random(0xC0));
        record[kPeepBravery] = static_cast<std::uint8_t>(Random(0x80));
        record[kPeepThrillLevel] = static_cast<std::uint8_t>(Random(3));
        const std::uint16_t number = static_cast<std::uint16_t>(index + 1);
        std::memcpy(record + kPeepNumber, &number, 2);
        const std::uint32_t patience = record[kPeepActivity] >= kActivityQueuing ? Random(90) : 0;
        std::memcpy(record + kPeepPatience, &patience, 4);
        const std::uint32_t cash = guest ? 50 + 10 * Random(80) : 0;
        std::memcpy(record + kPeepCash, &cash, 4);
        if (guest && Random(3) == 0) record[kPeepItems] |= kItemMap;
        if (guest && Random(5) == 0) {
            record[kPeepItems] |= kItemBalloon;
            record[kPeepBalloon] = static_cast<std::uint8_t>(Random(33));
        }
        std::memcpy(record + kPeepNext, &previous, 2);
        g.PutBytes(p, record, kPeepSize);
        previous = static_cast<std::uint16_t>(index);
    }
    g.SetRel<std::uint16_t>(kPeepListHead, previous);
    g.SetRel<std::uint16_t>(kGuestsInPark, 48);
}

void CPark::LayNews() {
    struct Item {
        std::uint8_t kind, colour;
        const char* text;
    };
    const Item items[] = {
        {2, 0x92, "Welcome to Sunny Acres!\x05Keep your guests happy."},
        {3, 0x90, "Burger Barn is making a profit"},
        {4, 0x91, "Guests are complaining about the queue for Sky Launcher"},
    };
    std::uint32_t at = m_image.Base() + kNews;
    for (const Item& item : items) {
        m_image.Put<std::uint8_t>(at + kNewsKind, item.kind);
        m_image.Put<std::uint16_t>(at + kNewsSubject, 1);
        m_image.Put<std::uint16_t>(at + kNewsTicks, 120);
        m_image.Put<std::uint8_t>(at + kNewsColour, item.colour);
        m_image.PutBytes(at + kNewsText, item.text,
                         static_cast<std::uint32_t>(std::strlen(item.text)));
        at += kNewsItemSize;
    }
}

void CPark::Tick() {
    ++m_nTicks;
    AdvanceClock();
    if (m_nTicks % kWeatherChangeTicks == 0) ChangeWeather();
    if (m_nTicks % kTicksPerSecond == 0) {
        UpdateGuests();
        AdmitGuests();
        UpdateRides();
        UpdateMap();
    }
    if (m_nTicks % (kRideDriftSeconds * kTicksPerSecond) == 0) DriftRideRatings();
    if (m_nTicks % (5 * kTicksPerSecond) == 0) UpdateRating();
}

void CPark::AdvanceClock() {
    const std::uint16_t time = m_image.Rel<std::uint16_t>(kTime);
    const std::uint16_t next = static_cast<std::uint16_t>(time + kTimePerTick);
    m_image.SetRel<std::uint16_t>(kTime, next);
    if (next >= time) return;
    const std::uint16_t date = static_cast<std::uint16_t>(m_image.Rel<std::uint16_t>(kDate) + 1);
    m_image.SetRel<std::uint16_t>(kDate, date);
    if (date % 8 == 0) NewMonth();
}

void CPark::NewMonth() {
    CGameImage& g = m_image;
    for (int i = 0; i < kCampaignCount; ++i) {
        const std::uint8_t left = g.Rel<std::uint8_t>(kCampaigns + i);
        if (left != 0) g.SetRel<std::uint8_t>(kCampaigns + i, static_cast<std::uint8_t>(left - 1));
    }
    std::int64_t cash = g.Rel<std::uint32_t>(kCash);
    cash -= static_cast<std::int64_t>(g.Rel<std::uint32_t>(kLoan)) *
            g.Rel<std::uint8_t>(kInterestRate) / 1200;
    for (int slot = 0; slot < kRideSlots; ++slot) {
        if (g.Get<std::uint8_t>(Ride(slot) + kRideType) == kNoRide) continue;
        cash -= g.Get<std::uint32_t>(Ride(slot) + kRideRunning);
    }
    g.SetRel<std::uint32_t>(kCash, static_cast<std::uint32_t>(std::max<std::int64_t>(cash, 0)));
    g.SetRel<std::uint16_t>(kParkAge,
                            static_cast<std::uint16_t>(g.Rel<std::uint16_t>(kParkAge) + 1));
}

// Each pair holds the weather now and the weather to come; a change makes the coming weather
// the present one and picks the next.
void CPark::ChangeWeather() {
    CGameImage& g = m_image;
    for (int pair = 0; pair < kWeatherPairs; ++pair) {
        g.SetRel<std::uint8_t>(kWeather + 2 * pair, g.Rel<std::uint8_t>(kWeather + 2 * pair + 1));
    }
    struct Kind {
        std::uint8_t sky, effect, gloom, rain;
    };
    const Kind kinds[] = {{0, 0, 0, 0}, {1, 0, 0, 0}, {2, 0, 1, 0},
                          {3, 0, 1, 1}, {4, 0, 1, 1}, {5, 2, 2, 2}};
    const Kind& next = kinds[Random(6)];
    int temperature = g.Rel<std::uint8_t>(kWeather + 2) + static_cast<int>(Random(7)) - 3;
    temperature = std::clamp(temperature, 8, 34);
    g.SetRel<std::uint8_t>(kWeather + 1, next.sky);
    g.SetRel<std::uint8_t>(kWeather + 3, static_cast<std::uint8_t>(temperature));
    g.SetRel<std::uint8_t>(kWeather + 5, next.effect);
    g.SetRel<std::uint8_t>(kWeather + 7, next.gloom);
    g.SetRel<std::uint8_t>(kWeather + 9, next.rain);
}

int CPark::PickRide(bool stall) {
    for (int attempt = 0; attempt < 8; ++attempt) {
        const int slot = static_cast<int>(Random(kRideCount));
        const std::uint32_t r = Ride(slot);
        if (m_image.Get<std::uint8_t>(r + kRideType) == kNoRide) continue;
        if (m_image.Get<std::uint8_t>(r + kRideStatus) == 0) continue;
        if ((m_image.Get<std::uint8_t>(r + kRideMode) == kModeShopStall) == stall) return slot;
    }
    return -1;
}

void CPark::UpdateGuests() {
    CGameImage& g = m_image;
    std::uint16_t previous = kNoPeep;
    std::uint16_t index = g.Rel<std::uint16_t>(kPeepListHead);
    int guests = 0;
    for (int visits = 0; index != kNoPeep && index < kPeepSlots && visits < 10000; ++visits) {
        const std::uint32_t p = Peep(index);
        const std::uint16_t next = g.Get<std::uint16_t>(p + kPeepNext);
        const std::uint8_t type = g.Get<std::uint8_t>(p + kPeepType);
        const bool person = g.Get<std::uint8_t>(p + kPeepKind) == 1;
        const bool guest = person && (type == 0 || (type >= 16 && type != 20));
        if (guest && g.Get<std::uint8_t>(p + kPeepGoHome) != 0 && Random(4) == 0) {
            // Out through the gate: the record leaves the list and is free again.
            if (previous == kNoPeep) {
                g.SetRel<std::uint16_t>(kPeepListHead, next);
            } else {
                g.Put<std::uint16_t>(Peep(previous) + kPeepNext, next);
            }
            g.Put<std::uint8_t>(p + kPeepKind, 0);
            index = next;
            continue;
        }
        if (guest) {
            UpdateGuest(p);
            ++guests;
        } else if (person && type >= 1 && type <= 11) {
            UpdateStaffMember(p);
        }
        previous = index;
        index = next;
    }
    g.SetRel<std::uint16_t>(kGuestsInPark, static_cast<std::uint16_t>(guests));
}

void CPark::UpdateGuest(std::uint32_t p) {
    CGameImage& g = m_image;
    auto get = [&](std::uint32_t field) { return g.Get<std::uint8_t>(p + field); };
    auto set = [&](std::uint32_t field, int value) {
        g.Put<std::uint8_t>(p + field, static_cast<std::uint8_t>(std::clamp(value, 0, 255)));
    };
    // Needs grow.
    set(kPeepHunger, get(kPeepHunger) - static_cast<int>(Random(3)));
    set(kPeepThirst, get(kPeepThirst) - static_cast<int>(Random(4)));
    set(kPeepBathroom, get(kPeepBathroom) + static_cast<int>(Random(3)));
    if (Random(3) == 0) set(kPeepEnergy, get(kPeepEnergy) - 1);
    if (get(kPeepNausea) > 0 && Random(2) == 0) set(kPeepNausea, get(kPeepNausea) - 1);
    if (get(kPeepBathroom) > 0xD8) set(kPeepBathroom, 0);

    // Mood follows the needs, weather and trouble in the park.
    int target = 200;
    if (get(kPeepHunger) < 0x40) target -= 50;
    if (get(kPeepThirst) < 0x40) target -= 50;
    if (get(kPeepBathroom) > 0xB0) target -= 40;
    if (get(kPeepNausea) > 0xA0) target -= 60;
    if (g.Rel<std::uint8_t>(kWeather + 8) != 0) target -= 30;
    if (get(kPeepRiot) != 0) target -= 120;
    if (get(kPeepBurning) != 0) target = 0;
    const int happiness = get(kPeepHappiness);
    set(kPeepHappinessTarget, target);
    if (happiness < target) set(kPeepHappiness, happiness + 1);
    if (happiness > target) set(kPeepHappiness, happiness - 1);

    // What the guest is doing.
    std::uint32_t cash = g.Get<std::uint32_t>(p + kPeepCash);
    const std::uint8_t activity = get(kPeepActivity);
    const std::uint32_t patience = g.Get<std::uint32_t>(p + kPeepPatience);
    if (activity == kActivityQueuing || activity == kActivityWaiting) {
        g.Put<std::uint32_t>(p + kPeepPatience, patience + 1);
        if (Random(4) != 0) return;
        const bool stall = activity == kActivityWaiting;
        const int slot = PickRide(stall);
        g.Put<std::uint32_t>(p + kPeepPatience, 0);
        if (slot < 0) {
            set(kPeepActivity, kActivityWalking);
            return;
        }
        const std::uint32_t r = Ride(slot);
        const std::uint16_t price = g.Get<std::uint16_t>(r + kRidePrice);
        if (cash >= price) {
            cash -= price;
            g.Put<std::uint32_t>(p + kPeepCash, cash);
            g.SetRel<std::uint32_t>(kCash, g.Rel<std::uint32_t>(kCash) + price);
            g.Put<std::uint32_t>(r + kRideIncome, g.Get<std::uint32_t>(r + kRideIncome) + price);
            g.Put<std::uint32_t>(r + kRideTotalCustomers,
                                 g.Get<std::uint32_t>(r + kRideTotalCustomers) + 1);
            g.Put<std::uint8_t>(
                r + kRideCustomersToday,
                static_cast<std::uint8_t>(g.Get<std::uint8_t>(r + kRideCustomersToday) + 1));
        }
        if (stall) {
            set(kPeepHunger, 0xFF);
            set(kPeepThirst, 0xFF);
            set(kPeepActivity, kActivityWalking);
        } else {
            set(kPeepActivity, kActivityRiding);
            set(kPeepNausea, get(kPeepNausea) + g.Get<std::uint16_t>(r + kRideNausea) / 20);
            set(kPeepHappiness, happiness + 10);
        }
        return;
    }
    if (activity == kActivityRiding) {
        if (Random(3) == 0) set(kPeepActivity, kActivityWalking);
        return;
    }
    if ((get(kPeepHunger) < 0x50 || get(kPeepThirst) < 0x50) && cash > 0) {
        set(kPeepActivity, kActivityWaiting);
    } else if (Random(5) == 0 && cash > 0) {
        set(kPeepActivity, kActivityQueuing);
    } else if (get(kPeepEnergy) < 0x20 || (cash == 0 && Random(30) == 0)) {
        set(kPeepGoHome, 1);
    }
}

void CPark::UpdateStaffMember(std::uint32_t p) {
    CGameImage& g = m_image;
    const std::uint8_t energy = g.Get<std::uint8_t>(p + kPeepEnergy);
    if (energy > 0x30) g.Put<std::uint8_t>(p + kPeepEnergy, static_cast<std::uint8_t>(energy - 1));
    // A rested handyman empties a bin now and then; a fast one does it every second.
    if (g.Get<std::uint8_t>(p + kPeepType) != 1) return;
    if (energy < 0xC0 && Random(4) != 0) return;
    for (int attempt = 0; attempt < 20 && m_nMapElements > 0; ++attempt) {
        const std::uint32_t e = g.Base() + kMapStore + kMapElementSize * Random(m_nMapElements);
        const std::uint8_t type = g.Get<std::uint8_t>(e);
        if (type >= kTypePath && type <= kTypePath + 3 &&
            g.Get<std::uint8_t>(e + 5) == kPathItemBin && g.Get<std::uint8_t>(e + 7) < kBinEmpty) {
            g.Put<std::uint8_t>(e + 7, kBinEmpty);
            return;
        }
    }
}

void CPark::AdmitGuests() {
    CGameImage& g = m_image;
    const std::uint8_t tram = g.Rel<std::uint8_t>(kTramGuests);
    if (tram != 0) {
        // A tram lets out a few guests each second until it is empty.
        const std::uint8_t now = std::min<std::uint8_t>(tram, 4);
        for (int i = 0; i < now; ++i) AddPeep(0);
        g.SetRel<std::uint8_t>(kTramGuests, static_cast<std::uint8_t>(tram - now));
    }
    // Now and then the entrance jams, and no one gets in until it is fixed.
    if (g.Rel<std::uint8_t>(kParkFault) == 0 && Random(900) == 0) {
        g.SetRel<std::uint8_t>(kParkFault, static_cast<std::uint8_t>(1 + Random(3)));
    }
    if (g.Rel<std::uint8_t>(kParkOpen) == 0 || g.Rel<std::uint8_t>(kParkFault) != 0) return;
    int chance = 12;
    for (int i = 0; i < kCampaignCount; ++i) {
        if (g.Rel<std::uint8_t>(kCampaigns + i) != 0) chance -= 2;
    }
    const std::uint16_t fee = g.Rel<std::uint16_t>(kEntryFee);
    if (fee > 500) chance += 20;
    if (Random(static_cast<std::uint32_t>(chance)) != 0) return;
    const std::uint32_t p = AddPeep(0);
    if (p == 0) return;
    g.SetRel<std::uint32_t>(kCash, g.Rel<std::uint32_t>(kCash) + fee);
}

void CPark::UpdateRides() {
    CGameImage& g = m_image;
    for (int slot = 0; slot < kRideCount; ++slot) {
        const std::uint32_t r = Ride(slot);
        if (g.Get<std::uint8_t>(r + kRideType) == kNoRide) continue;
        const bool open = g.Get<std::uint8_t>(r + kRideStatus) != 0;
        std::uint32_t queue = g.Get<std::uint32_t>(r + kRideQueue);
        if (!open) {
            if (queue > 0) g.Put<std::uint32_t>(r + kRideQueue, queue - 1);
            continue;
        }
        if (g.Get<std::uint8_t>(r + kRideMode) != kModeShopStall) {
            queue = std::clamp<std::uint32_t>(queue + Random(3), 1, 30) - 1;
            g.Put<std::uint32_t>(r + kRideQueue, queue);
        }
        // Reliability falls, and falls more slowly the more often the ride is inspected.
        const std::uint8_t interval = g.Get<std::uint8_t>(r + kRideInspection);
        std::uint8_t reliability = g.Get<std::uint8_t>(r + kRideReliability);
        if (Random(20u + 30u / (1u + interval)) == 0 && reliability > 20) --reliability;
        if (reliability < 40 && Random(60) == 0) {
            // A breakdown; now and then a crash comes of it.
            if (Random(10) == 0) {
                g.Put<std::uint8_t>(
                    r + kRideCrashes,
                    static_cast<std::uint8_t>(g.Get<std::uint8_t>(r + kRideCrashes) + 1));
                g.SetRel<std::uint16_t>(
                    kAccidents, static_cast<std::uint16_t>(g.Rel<std::uint16_t>(kAccidents) + 1));
            }
            g.Put<std::uint8_t>(
                r + kRideBreakdowns,
                static_cast<std::uint8_t>(g.Get<std::uint8_t>(r + kRideBreakdowns) + 1));
            reliability = static_cast<std::uint8_t>(reliability + 30);
        }
        g.Put<std::uint8_t>(r + kRideReliability, reliability);
    }
}

// Ratings wear a little as a ride ages.
void CPark::DriftRideRatings() {
    CGameImage& g = m_image;
    for (int slot = 0; slot < kRideCount; ++slot) {
        const std::uint32_t r = Ride(slot);
        if (g.Get<std::uint8_t>(r + kRideType) == kNoRide) continue;
        if (g.Get<std::uint8_t>(r + kRideMode) == kModeShopStall) continue;
        for (std::uint32_t field : {kRideExcitement, kRideIntensity, kRideNausea}) {
            const int value = g.Get<std::uint16_t>(r + field);
            const int drifted = std::clamp(value + static_cast<int>(Random(4)) - 2, 0, 1500);
            g.Put<std::uint16_t>(r + field, static_cast<std::uint16_t>(drifted));
        }
    }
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

void CPark::UpdateRating() {
    CGameImage& g = m_image;
    int guests = 0, happiness = 0, trouble = 0;
    std::uint16_t index = g.Rel<std::uint16_t>(kPeepListHead);
    for (int visits = 0; index != kNoPeep && index < kPeepSlots && visits < 10000; ++visits) {
        const std::uint32_t p = Peep(index);
        const std::uint8_t type = g.Get<std::uint8_t>(p + kPeepType);
        if (g.Get<std::uint8_t>(p + kPeepKind) == 1 && (type == 0 || (type >= 16 && type != 20))) {
            ++guests;
            happiness += g.Get<std::uint8_t>(p + kPeepHappiness);
            if (g.Get<std::uint8_t>(p + kPeepRiot) != 0 ||
                g.Get<std::uint8_t>(p + kPeepBurning) != 0) {
                ++trouble;
            }
        }
        index = g.Get<std::uint16_t>(p + kPeepNext);
    }
    int target = guests == 0 ? 300 : 250 + happiness * 3 / guests;
    target -= std::min(trouble * 15, 400);
    target = std::clamp(target, 0, 999);
    const int rating = g.Rel<std::uint16_t>(kParkRating);
    const int step = std::clamp(target - rating, -4, 4);
    g.SetRel<std::uint16_t>(kParkRating,
                            static_cast<std::uint16_t>(std::clamp(rating + step, 0, 999)));
}

}  // namespace sim
