// Cross-process calls of the landscape commands on a full map-element store, every call counted
// (window search, process opening, hold, release and closing included), against the reads and
// writes of the one-value-at-a-time walks of tests/unit/LandscapeReference.h on the same store.
#include <cstdint>
#include <vector>

#include "Bench.h"
#include "LandscapeReference.h"
#include "framework/Platform.h"
#include "gamelink/AddressSignatureTable.h"
#include "gamelink/GameMemory.h"
#include "landscape/LandscapeState.h"
#include "landscape/LandscapingDlg.h"

namespace {

constexpr std::uint32_t kBase = 0xF663B8;
constexpr std::uint32_t kSlots = 196608;
// Every slot the walks can reach is used: 196,605 elements.
constexpr std::uint32_t kFullStoreElements = 196605;
constexpr std::uint32_t kLastItems = 1000;
// The last items begin after the elements of a 256 x 256 map and some more.
constexpr std::uint32_t kLastItemsStart = 0x10 + 8 * 100000;

// Land with boundaries, paths, track, small and large scenery, entrances and exits.
const std::vector<std::vector<std::uint8_t>> kPattern = {
    {0x00, 0x00, 14, 14, 0, 0, 0x33, 0x2F}, {0x04, 0x80, 14, 18, 0, 1, 0, 0xF3},
    {0x01, 0x00, 16, 16, 0, 0, 0x33, 0x21}, {0x08, 0x80, 16, 24, 1, 2, 3, 4},
    {0x00, 0x00, 14, 14, 0, 0, 0x33, 0x8F}, {0x0C, 0x80, 14, 20, 70, 9, 0, 0},
    {0x01, 0x00, 12, 12, 0, 0, 0x33, 0x20}, {0x2C, 0x00, 12, 40, 9, 9, 0, 0},
    {0x10, 0x80, 12, 16, 1, 0, 0, 0},       {0x00, 0x00, 14, 14, 0, 0, 0x33, 0x05},
    {0x06, 0x80, 14, 18, 0, 0, 0, 0},       {0x13, 0x80, 14, 18, 0, 0, 0, 0},
};

std::vector<std::uint8_t> Store(std::uint32_t elements) {
    std::vector<std::uint8_t> store;
    store.reserve(kSlots * 8);
    for (std::uint32_t n = 0; n < elements; ++n) {
        const auto& e = kPattern[n % kPattern.size()];
        store.insert(store.end(), e.begin(), e.end());
    }
    store.resize(kSlots * 8, 0);
    return store;
}

const std::vector<std::uint8_t>& FullStore() {
    static const std::vector<std::uint8_t> store = Store(kFullStoreElements);
    return store;
}

const std::vector<std::uint8_t>& LastItemsStore() {
    static const std::vector<std::uint8_t> store = Store((kLastItemsStart - 0x10) / 8 + kLastItems);
    return store;
}

// The game after discovery: the global accessor attached, the store in place.
void MapGame(FakeGame& game, const std::vector<std::uint8_t>& store) {
    GameDataBase = kBase;
    game.Map(kBase, 0x470000, 0x11);
    game.Poke(kBase + 0x10, store);
    game.Poke(kBase + 0x3F248C, {0, 1});  // 256 tiles along an edge
    theGameMemory.EnsureAttached(false);
}

// The reference walk's reads and writes on the same store; its confirmation is the news item's 134
// writes, as the park benchmarks count it.
long LiteralCalls(const std::vector<std::uint8_t>& store, void (*walk)(CGameMemory&, std::uint32_t),
                  std::uint32_t start) {
    FakeGame game;
    tarvix::InstallProcessPort(&game);
    game.Map(kBase, 0x190000);
    game.Poke(kBase + 0x10, store);
    std::uint32_t savedBase = GameDataBase;
    GameDataBase = kBase;
    long calls;
    {
        CGameMemory memory;
        memory.EnsureAttached(false);
        game.ClearCalls();
        walk(memory, start);
        calls = game.CountCalls(FakeGame::CallKind::Read) +
                game.CountCalls(FakeGame::CallKind::Write) + 134;
    }
    GameDataBase = savedBase;
    tarvix::InstallProcessPort(nullptr);
    return calls;
}

void OwnWalk(CGameMemory& m, std::uint32_t) { reference::OwnAllLand(m); }
void ZeroWalk(CGameMemory& m, std::uint32_t) { reference::ZeroAllClearances(m, 0); }
void BoundaryWalk(CGameMemory& m, std::uint32_t) { reference::RemovePropertyBoundary(m); }
void StackWalk(CGameMemory& m, std::uint32_t s) {
    reference::LastItems(m, s, reference::Heights(1));
}
void DoubleWalk(CGameMemory& m, std::uint32_t s) {
    reference::LastItems(m, s, reference::DoubleWidePaths());
}

BenchCase WholeMap(const char* name, void (*walk)(CGameMemory&, std::uint32_t),
                   bool (CLandscapingDlg::*command)()) {
    return {name, LiteralCalls(FullStore(), walk, 0), [command](FakeGame& game) {
                MapGame(game, FullStore());
                return [&game, command] {
                    CLandscapingDlg dlg;
                    g_nBuildModeStart = 0;
                    (dlg.*command)();
                    return BenchRun{};
                };
            }};
}

BenchCase LastItems(const char* name, void (*walk)(CGameMemory&, std::uint32_t),
                    bool (CLandscapingDlg::*command)()) {
    return {name, LiteralCalls(LastItemsStore(), walk, kLastItemsStart), [command](FakeGame& game) {
                MapGame(game, LastItemsStore());
                return [&game, command] {
                    CLandscapingDlg dlg;
                    g_nBuildModeStart = kLastItemsStart;
                    (dlg.*command)();
                    ResetLandscapeState();
                    return BenchRun{};
                };
            }};
}

// Begin's search from 256 x 256 x 8: the map size, the first dword of each used slot, both of
// the free one, and the confirmation. On a full store nothing is found and nothing posted.
long BeginLiteral(std::uint32_t freeSlot) {
    return 1 + static_cast<long>((freeSlot - 0x80000) / 8) + 2 + 134;
}

BenchCase Begin(const char* name, const std::vector<std::uint8_t>* store, long literal) {
    return {name, literal, [store](FakeGame& game) {
                MapGame(game, *store);
                return [&game] {
                    CLandscapingDlg dlg;
                    dlg.BeginSpecialBuildMode();
                    ResetLandscapeState();
                    return BenchRun{};
                };
            }};
}

BenchRegistrar ownAllLand(WholeMap("OwnAllLand", OwnWalk, &CLandscapingDlg::OwnAllLand));
BenchRegistrar zeroClearances(WholeMap("ZeroAllClearances", ZeroWalk,
                                       &CLandscapingDlg::ZeroAllClearances));
BenchRegistrar removeBoundary(WholeMap("RemovePropertyBoundary", BoundaryWalk,
                                       &CLandscapingDlg::RemovePropertyBoundary));
BenchRegistrar beginFull(Begin("BeginSpecialBuildMode", &FullStore(),
                               BeginLiteral(0x17FFF8) - 2 - 134));
BenchRegistrar beginFree(Begin("BeginSpecialBuildMode-freeSlot", &LastItemsStore(),
                               BeginLiteral(kLastItemsStart + 8 * kLastItems)));
BenchRegistrar stackScenery(LastItems("ExecuteStackScenery", StackWalk,
                                      &CLandscapingDlg::ExecuteStackScenery));
BenchRegistrar doubleWidePaths(LastItems("MakeDoubleWidePaths", DoubleWalk,
                                         &CLandscapingDlg::MakeDoubleWidePaths));

}  // namespace
