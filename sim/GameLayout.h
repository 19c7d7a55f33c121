#pragma once
// Where SimPark keeps its park, written from the game's side. Relative addresses are offsets from
// the data base of the build; absolute ones are addresses in the process.
#include <cstdint>

namespace sim {

// Data area, relative to the build's data base.
constexpr std::uint32_t kDate = 0x000000;  // word: eighths of a month since the park opened
constexpr std::uint32_t kTime = 0x000002;  // word: time of day, runs over into the date

constexpr std::uint32_t kMapStore = 0x000010;
constexpr std::uint32_t kMapSlots = 196608;
constexpr std::uint32_t kMapElementSize = 8;

constexpr std::uint32_t kPeeps = 0x180014;
constexpr std::uint32_t kPeepSize = 256;
constexpr std::uint32_t kPeepSlots = 10000;  // the whole table, for --crowd
constexpr std::uint16_t kNoPeep = 0xFFFF;

constexpr std::uint32_t kRideNames = 0x2E454C;
constexpr std::uint32_t kRideNameSize = 32;

constexpr std::uint32_t kPeepListHead = 0x3F1018;  // word
constexpr std::uint32_t kCash = 0x3F1034;          // dword, tenths of a dollar
constexpr std::uint32_t kParkOpen = 0x3F103C;      // byte: 0 closed
constexpr std::uint32_t kParkFault = 0x3F103D;     // byte: nonzero while the entrance is jammed
constexpr std::uint32_t kEntryFee = 0x3F1040;      // word, tenths of a dollar
constexpr std::uint32_t kGuestsInPark = 0x3F149C;  // word
constexpr std::uint32_t kParkRating = 0x3F1908;    // word, 0 to 999
constexpr std::uint32_t kTramGuests = 0x3F1D45;    // byte: guests still to arrive by tram
constexpr std::uint32_t kCampaigns = 0x3F1D5A;     // 6 bytes: months left, 0 = not running
constexpr int kCampaignCount = 6;
constexpr std::uint32_t kAccidents = 0x3F239C;     // word
constexpr std::uint32_t kParkAge = 0x3F23A0;       // word, months
constexpr std::uint32_t kMapSize = 0x3F248C;       // word, tiles along one edge
constexpr std::uint32_t kLoan = 0x3F2F9C;          // dword, tenths of a dollar
constexpr std::uint32_t kInterestRate = 0x3F2FA2;  // byte, percent a year
constexpr std::uint32_t kRides = 0x3FC550;
constexpr std::uint32_t kRideSize = 0x260;
constexpr int kRideSlots = 255;
constexpr std::uint32_t kScenarioState = 0x44AAC4;  // word
constexpr std::uint32_t kWeather = 0x4643A2;        // 5 pairs: value now, value to come
constexpr int kWeatherPairs = 5;
constexpr std::uint32_t kNews = 0x4643AC;
constexpr std::uint32_t kNewsItemSize = 0x10C;
constexpr int kNewsItems = 61;
constexpr std::uint32_t kDataEnd = kNews + kNewsItemSize * kNewsItems;  // 0x468388

// SimPark's own, past the game's data, written by its frame clock (--frame-gaps): the longest gap
// between two of its passes in microseconds, and the number of gaps that were stalls.
constexpr std::uint32_t kLongestFrameGap = 0x470000;  // dword
constexpr std::uint32_t kFrameStalls = 0x470004;      // dword

// SimPark's own, past the game's data, kept by its busy threads (--busy): how many threads the
// spawner started, and the reverts the threads found (an older value of theirs where their last
// one should be), in all and by area.
constexpr std::uint32_t kBusyThreadsStarted = 0x470008;  // dword
constexpr std::uint32_t kBusyReverts = 0x47000C;         // dword, all areas
constexpr std::uint32_t kBusyAreaReverts = 0x470010;     // a dword per area, in kBusyArea order
enum BusyArea { kBusyMap, kBusyPeeps, kBusyRides, kBusyPark, kBusyAreas };
constexpr std::uint32_t kBusyEnd = kBusyAreaReverts + 4 * kBusyAreas;

// The busy threads' counters: bytes that the game's tools leave alone, each in the aligned 8-byte
// word of values they change (every build's data base is a multiple of 8, and so are a map
// element's and a ride record's places; a peep record starts 4 bytes into a word). Each place is
// a pair: the steady thread writes its first byte, the short-lived threads its second.
// A land surface at every kBusySlotStride-th slot (from slot 1) of the store: bytes 4 and 5,
// beside the grass length (6) and the ownership (7).
constexpr std::uint32_t kBusySurfaceByte = 4;
constexpr std::uint32_t kBusySlotStride = 16;
// An item SimPark built: bytes 6 and 7, beside its heights (2, 3) and its type and flags.
constexpr std::uint32_t kBusyBuiltByte = 6;
// Every person's record: beside energy and happiness; between bathroom and bravery, beside the
// nausea and needs; beside the balloon colour.
constexpr std::uint32_t kBusyPeepBytes[] = {0x36, 0x41, 0xF4};
// Every ride in use: beside its mode; its price; its ratings; its build date and downtime; its
// inspection interval.
constexpr std::uint32_t kBusyRideBytes[] = {0x006, 0x13C, 0x146, 0x184, 0x19C};
// Beside the weather pairs, the interest rate, the entry fee, the park rating, and the time
// of day (past the word after it, which the clock's writers clear with it).
constexpr std::uint32_t kBusyParkBytes[] = {kWeather - 2, kInterestRate - 2, kEntryFee + 2,
                                            kParkRating + 2, kTime + 4};

// A news item.
constexpr std::uint32_t kNewsKind = 0x00;     // byte, 0 = empty slot
constexpr std::uint32_t kNewsFlags = 0x01;    // byte
constexpr std::uint32_t kNewsSubject = 0x08;  // word
constexpr std::uint32_t kNewsTicks = 0x0A;    // word
constexpr std::uint32_t kNewsColour = 0x0C;   // byte, colour code of the text
constexpr std::uint32_t kNewsText = 0x0D;     // text, 0x05 breaks the line
constexpr std::uint8_t kLineBreak = 0x05;

// A peep record.
constexpr std::uint32_t kPeepKind = 0x00;  // 1 = a person; 0 = a free record
constexpr std::uint32_t kPeepNext = 0x04;  // word
constexpr std::uint32_t kPeepActivity = 0x2B;
constexpr std::uint32_t kPeepType = 0x2D;  // 0 guest; 1 to 11 staff; 12 to 15, 20 entertainers
constexpr std::uint32_t kPeepEnergy = 0x38;
constexpr std::uint32_t kPeepEnergyTarget = 0x39;
constexpr std::uint32_t kPeepHappiness = 0x3A;
constexpr std::uint32_t kPeepHappinessTarget = 0x3B;
constexpr std::uint32_t kPeepNausea = 0x3C;
constexpr std::uint32_t kPeepNauseaTarget = 0x3D;
constexpr std::uint32_t kPeepHunger = 0x3E;  // 0xFF = fed
constexpr std::uint32_t kPeepThirst = 0x3F;  // 0xFF = not thirsty
constexpr std::uint32_t kPeepBathroom = 0x40;
constexpr std::uint32_t kPeepBravery = 0x43;
constexpr std::uint32_t kPeepThrillLevel = 0x44;
constexpr std::uint32_t kPeepNumber = 0x70;    // word, the name number
constexpr std::uint32_t kPeepPatience = 0x7A;  // dword: ticks spent waiting
constexpr std::uint32_t kPeepCash = 0xA0;      // dword, tenths of a dollar
constexpr std::uint32_t kPeepGoHome = 0xC8;
constexpr std::uint32_t kPeepRiot = 0xC9;
constexpr std::uint32_t kPeepBurning = 0xCA;
constexpr std::uint32_t kPeepAnger = 0xF3;
constexpr std::uint32_t kPeepBalloon = 0xF6;  // balloon colour
constexpr std::uint32_t kPeepItems = 0xFC;
constexpr std::uint8_t kItemBalloon = 0x01;
constexpr std::uint8_t kItemMap = 0x04;
constexpr std::uint8_t kActivityWalking = 0;
constexpr std::uint8_t kActivityRiding = 2;
constexpr std::uint8_t kActivityQueuing = 6;
constexpr std::uint8_t kActivityWaiting = 8;

// A ride record.
constexpr std::uint32_t kRideType = 0x000;  // 0xFF = empty slot
constexpr std::uint8_t kNoRide = 0xFF;
constexpr std::uint32_t kRideVehicle = 0x001;
constexpr std::uint32_t kRideMode = 0x004;
constexpr std::uint32_t kRideStatus = 0x049;  // 1 open, 0 closed
constexpr std::uint32_t kRideName = 0x04A;    // word, name number
constexpr std::uint32_t kRideCustomersToday = 0x124;
constexpr std::uint32_t kRideBreakdowns = 0x14A;
constexpr std::uint32_t kRideTrains = 0x0C8;
constexpr std::uint32_t kRideCars = 0x0C9;
constexpr std::uint32_t kRideSpeed = 0x0D0;       // launch speed or rotations
constexpr std::uint32_t kRidePrice = 0x138;       // word
constexpr std::uint32_t kRideExcitement = 0x140;  // word, hundredths
constexpr std::uint32_t kRideIntensity = 0x142;
constexpr std::uint32_t kRideNausea = 0x144;
constexpr std::uint32_t kRideIncome = 0x150;   // dword
constexpr std::uint32_t kRideRunning = 0x154;  // dword, running cost
constexpr std::uint32_t kRideCrashes = 0x158;
constexpr std::uint32_t kRideBuilt = 0x180;     // word, the date it was built
constexpr std::uint32_t kRideDowntime = 0x182;  // word
constexpr std::uint32_t kRideReliability = 0x188;
constexpr std::uint32_t kRideLastInspection = 0x18A;
constexpr std::uint32_t kRideInspection = 0x19A;  // 0 = every 10 minutes
constexpr std::uint32_t kRideProfit = 0x1B0;      // dword
constexpr std::uint32_t kRideTotalCustomers = 0x1B4;
constexpr std::uint32_t kRideSatisfaction = 0x1B8;
constexpr std::uint32_t kRideLiftSpeed = 0x1CD;
constexpr std::uint32_t kRideCircuits = 0x1F7;
constexpr std::uint32_t kRideQueue = 0x200;  // dword, guests in the queue

// Ride operating modes that SimPark's rides use.
constexpr std::uint8_t kModeContinuous = 1;
constexpr std::uint8_t kModePoweredLaunch = 3;
constexpr std::uint8_t kModeUpwardLaunch = 6;
constexpr std::uint8_t kModeMaze = 11;
constexpr std::uint8_t kModeBumperCars = 13;
constexpr std::uint8_t kModeSwing = 14;
constexpr std::uint8_t kModeShopStall = 15;
constexpr std::uint8_t kModeRotation = 16;
constexpr std::uint8_t kModeLimLaunch = 23;

// A map element: type, flags, base height, clearance, then four bytes that depend on the type.
constexpr std::uint8_t kFlagLastOfTile = 0x80;
constexpr std::uint8_t kFlagIndestructible = 0x40;
constexpr std::uint8_t kRemovedHeight = 0xFF;
constexpr std::uint8_t kTypeSurface = 0x00;
constexpr std::uint8_t kTypePath = 0x04;
constexpr std::uint8_t kTypeTrack = 0x08;
constexpr std::uint8_t kTypeSmallScenery = 0x0C;
constexpr std::uint8_t kTypeEntrance = 0x10;
constexpr std::uint8_t kTypeLargeScenery = 0x2C;
constexpr std::uint8_t kOwned = 0x20;
constexpr std::uint8_t kPathRoad = 0x40;
constexpr std::uint8_t kPathItemBin = 2;
constexpr std::uint8_t kBinEmpty = 0xFF;
constexpr std::uint8_t kBinFull = 0xF0;

// Absolute addresses that every build shares.
constexpr std::uint32_t kLandToolSize = 0x9A9800;
constexpr std::uint32_t kWeatherHook = 0x00AAA88C;

// The colour codes of the text.
struct TextColour {
    std::uint8_t code;
    std::uint32_t rgb;  // 0x00BBGGRR
};
constexpr TextColour kTextColours[] = {
    {0x90, 0x00FFFFFF}, {0x91, 0x004040FF}, {0x92, 0x0040E040}, {0x93, 0x0000C8FF},
    {0x96, 0x00FF9040}, {0x97, 0x00FF60C0}, {0x99, 0x00C080FF}, {0x9A, 0x00F0F000},
};

}  // namespace sim
