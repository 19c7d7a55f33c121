// Cross-process calls of the ride dialog's walks and the ride-wide commands on a park whose 255
// slots are all in use, against the calls of the same walks done one value at a time.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Bench.h"
#include "gamelink/AddressSignatureTable.h"
#include "gamelink/GameMemory.h"
#include "rides/RideFreezeTable.h"
#include "rides/RideOptionsDlg.h"

namespace {

constexpr std::uint32_t kBase = 0xF663B8;
constexpr std::uint32_t kRides = kBase + 0x3FC550;
constexpr long kSlots = 255;
constexpr long kNewsItemWrites = 134;  // one confirmation, written byte by byte

// Every slot used: coasters, with a shop stall every tenth slot, each with a name of its own.
void MapRides(FakeGame& game) {
    GameDataBase = kBase;
    game.Map(kBase, 0x470000, 0x00);
    for (std::uint32_t slot = 0; slot < kSlots; ++slot) {
        const std::uint32_t r = kRides + 0x260 * slot;
        game.Poke(r, {0x02, 1, 0, 0, static_cast<std::uint8_t>(slot % 10 == 0 ? 15 : 1)});
        const auto number = static_cast<std::uint16_t>(100 + slot);
        game.Poke(r + 0x4A,
                  {static_cast<std::uint8_t>(number), static_cast<std::uint8_t>(number >> 8)});
        std::string name = "Ride " + std::to_string(slot);
        game.Poke(kBase + 0x2E454C + 32u * number,
                  std::vector<std::uint8_t>(name.begin(), name.end()));
    }
    theGameMemory.EnsureAttached(false);  // the confirmations' accessor
}

CRideOptionsDlg& Dialog() {
    static CRideOptionsDlg dlg;
    return dlg;
}

void FreezeEverything() {
    for (RideFreezeEntry& e : RideFreezeTable) {
        e = {650, 420, 210, 12, 1, 1, 1, 1, 0, true};
    }
}

struct RideOperation {
    const char* name;
    long literal;
    std::function<void()> prepare;
    std::function<void()> run;
};

const std::vector<RideOperation> kOperations = {
    // The type byte of every slot; the name number and 32 name bytes of each used one.
    {"FillRideList", kSlots + kSlots * 33, [] {}, [] { Dialog().FillRideList(); }},
    // The mode and the date of every slot read, four words written.
    {"ApplyRideOptions", kSlots * 2 + kSlots * 4, FreezeEverything,
     [] { Dialog().ApplyRideOptions(); }},
    {"MakeAllRidesFree", kSlots + (kSlots - 26) + kNewsItemWrites, [] {},
     [] { Dialog().MakeAllRidesFree(); }},
    {"SetTenMinuteInspections", kSlots + kNewsItemWrites, [] {},
     [] { Dialog().SetTenMinuteInspections(); }},
    {"MakeAllRidesNew", kSlots * 2 + kNewsItemWrites, [] {}, [] { Dialog().MakeAllRidesNew(); }},
};

struct Registrar {
    Registrar() {
        for (const RideOperation& op : kOperations) {
            RegisterBench({op.name, op.literal, [op](FakeGame& game) {
                               MapRides(game);
                               op.prepare();
                               return std::function<BenchRun()>([op] {
                                   op.run();
                                   return BenchRun{};
                               });
                           }});
        }
    }
} registrar;

}  // namespace
