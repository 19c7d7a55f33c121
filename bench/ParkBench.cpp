// Game memory calls (reads and writes) of the park and message operations, against the calls
// the same operations make done one value at a time on the same game.
#include <cstdint>
#include <vector>

#include "Bench.h"
#include "fakes/FakeDialogHost.h"
#include "framework/Platform.h"
#include "gamelink/AddressSignatureTable.h"
#include "gamelink/GameMemory.h"
#include "messages/CustomMessage.h"
#include "park/ParkOptionsDlg.h"
#include "park/ParkState.h"
#include "park/ShowsAndFilms.h"

namespace {

constexpr std::uint32_t kBase = 0xF663B8;

long MemoryCalls(const FakeGame& game, bool readsOnly = false) {
    long calls = 0;
    for (const FakeGame::Call& call : game.Calls()) {
        if (call.kind == FakeGame::CallKind::Read ||
            (!readsOnly && call.kind == FakeGame::CallKind::Write)) {
            ++calls;
        }
    }
    return calls;
}

void MapGame(FakeGame& game) {
    GameDataBase = kBase;
    game.Map(kBase, 0x470000, 0x11);
    theGameMemory.EnsureAttached(false);
}

// The news queue, one dword at a time: 61 items of 0x10C bytes.
constexpr long kQueueDwords = (0x468388 - 0x4643AC) / 4;
constexpr std::uint32_t kFailingDword = 2000;

BenchRegistrar clearMessages({"ClearMessages", kQueueDwords, [](FakeGame& game) {
                                  MapGame(game);
                                  return [&game] {
                                      ClearMessages();
                                      return BenchRun{};
                                  };
                              }});

// A refused dword halfway: the merged write fails and is replayed dword by dword up to it.
BenchRegistrar clearMessagesReplay({"ClearMessages-replay", kFailingDword + 1, [](FakeGame& game) {
                                        MapGame(game);
                                        std::uint32_t refused =
                                            kBase + 0x4643AC + 4 * kFailingDword;
                                        game.SetUnwritable(refused, refused + 4);
                                        return [&game] {
                                            ClearMessages();
                                            return BenchRun{};
                                        };
                                    }});

// Two dwords, two bytes, two words, the colour and 128 text bytes.
BenchRegistrar customMessage({"CustomMessage", 135, [](FakeGame& game) {
                                  MapGame(game);
                                  return [&game] {
                                      FakeDialogHost host;
                                      tarvix::InstallDialogHost(&host);
                                      host.Expect(143, [](FakeDialogWindow& w) {
                                          w.Type(1038, "Hi");
                                          w.Type(1039, "There");
                                          w.PressOk();
                                      });
                                      CCustomMessageDlg dlg;
                                      dlg.DoModal();
                                      tarvix::InstallDialogHost(nullptr);
                                      return BenchRun{};
                                  };
                              }});

// A full store: every slot in use, so that the walk ends at its bound after 196,605 elements.
// Surfaces to mow, paths with full and empty cans, flower beds and other scenery, track.
const std::vector<std::vector<std::uint8_t>> kPattern = {
    {0x00, 0x00, 4, 4, 0, 0, 0x33, 0x20}, {0x04, 0x80, 4, 6, 0, 1, 0, 0xF3},
    {0x01, 0x00, 4, 4, 0, 0, 0x33, 0x20}, {0x05, 0x80, 4, 6, 0, 0, 0, 0xF3},
    {0x0C, 0x80, 4, 6, 70, 9, 0, 0},      {0x0D, 0x80, 4, 6, 90, 9, 0, 0},
    {0x08, 0x80, 4, 6, 1, 2, 3, 4},       {0x06, 0x80, 4, 6, 0, 1, 0, 0xFF},
};

std::vector<std::uint8_t> FullStore() {
    std::vector<std::uint8_t> store;
    store.reserve(196608 * 8);
    for (std::size_t n = 0; n < 196608; ++n) {
        const auto& e = kPattern[n % kPattern.size()];
        store.insert(store.end(), e.begin(), e.end());
    }
    return store;
}

// Reads and writes of the walk done one value at a time, with all three options on.
struct LiteralWalk {
    long reads = 0;
    long writes = 0;
};

LiteralWalk CountLiteralWalk(const std::vector<std::uint8_t>& store) {
    LiteralWalk walk;
    for (std::size_t e = 0;; e += 8) {
        std::uint8_t t = store[e];
        walk.reads += 3;  // the type byte, once for each option
        if (t >= 0x04 && t <= 0x07) {
            ++walk.reads;
            if (store[e + 5] != 0) {
                ++walk.reads;
                if (store[e + 7] >= 0xF0 && store[e + 7] <= 0xFE) ++walk.writes;
            }
        }
        if (t <= 0x01) ++walk.writes;
        if ((t & 0x3C) == 0x0C) {
            ++walk.reads;
            std::uint8_t o = store[e + 4];
            if ((o >= 65 && o <= 77) || (o >= 172 && o <= 178) || o == 201 || o == 202) {
                ++walk.writes;
            }
        }
        ++walk.reads;  // the end test
        if (0x10 + e + 8 >= 0x17FFF7) break;
    }
    return walk;
}

const std::vector<std::uint8_t>& Store() {
    static const std::vector<std::uint8_t> store = FullStore();
    return store;
}

// The three upkeep options; `timed` as the scheduler's pass, which posts nothing.
CParkOptionsDlg& AllOptions(bool timed) {
    static CParkOptionsDlg dlg;
    dlg.m_bEmptyTrashcans = dlg.m_bMowGrass = dlg.m_bWaterGardens = 1;
    dlg.m_bSetOnTimer = timed ? 1 : 0;
    return dlg;
}

void MapStore(FakeGame& game) {
    MapGame(game);
    game.Poke(kBase + 0x10, Store());
}

// Finding the window, its process id and opening the process; closing it at the end.
constexpr long kAttachCalls = 3;
constexpr long kCloseCalls = 1;
// The news item of a confirmation, write by write.
constexpr long kPostWrites = 134;

long LiteralParkPass() {
    LiteralWalk walk = CountLiteralWalk(Store());
    return kAttachCalls + walk.reads + walk.writes + kCloseCalls;
}

// Every cross-process call of the timed pass: attaching, holding, reading, writing, letting go
// and closing.
BenchRegistrar applyParkOptions({"ApplyParkOptions", LiteralParkPass(), [](FakeGame& game) {
                                     MapStore(game);
                                     return [&game] {
                                         AllOptions(true).ApplyParkOptions();
                                         return BenchRun{};
                                     };
                                 }});

// Modify from the dialog: the same and its "Park Modified".
BenchRegistrar applyParkOptionsModify({"ApplyParkOptions-modify", LiteralParkPass() + kPostWrites,
                                       [](FakeGame& game) {
                                           MapStore(game);
                                           return [&game] {
                                               AllOptions(false).ApplyParkOptions();
                                               return BenchRun{};
                                           };
                                       }});

BenchRegistrar applyParkOptionsReads({"ApplyParkOptions-reads", CountLiteralWalk(Store()).reads,
                                      [](FakeGame& game) {
                                          MapStore(game);
                                          return [&game] {
                                              AllOptions(true).ApplyParkOptions();
                                              return BenchRun{MemoryCalls(game, true)};
                                          };
                                      }});

// 200 of the 255 ride slots in use.
constexpr long kUsedRides = 200;

void MapRides(FakeGame& game) {
    MapGame(game);
    for (long slot = kUsedRides; slot < 255; ++slot) {
        game.Poke(kBase + 0x3FC550 + 0x260 * static_cast<std::uint32_t>(slot), {0xFF});
    }
}

// Every cross-process call, as for the park pass.
BenchRegistrar resetRideDates({"ResetRideRecords-dateOnly",
                               kAttachCalls + 255 + kUsedRides + kCloseCalls, [](FakeGame& game) {
                                   MapRides(game);
                                   return [&game] {
                                       ResetRideRecords(true);
                                       return BenchRun{};
                                   };
                               }});

// Its "Rides Reset" takes three of them: the news item's runs of adjacent writes.
BenchRegistrar resetRides({"ResetRideRecords",
                           kAttachCalls + 255 + 12 * kUsedRides + kCloseCalls + kPostWrites,
                           [](FakeGame& game) {
                               MapRides(game);
                               return [&game] {
                                   ResetRideRecords(false);
                                   return BenchRun{};
                               };
                           }});

// One write per byte of the seven titles: 25 + 22 + 21 + 24 + 24 + 14 + 14.
BenchRegistrar renameShows({"RenameShowsAndFilms", 144, [](FakeGame& game) {
                                MapGame(game);
                                game.Map(0x9B1000, 0xB000, 0xAA);
                                for (int row = 2; row <= 8; ++row) {
                                    AddressSignatureTable[row].foundAddress = AbsoluteAddress{
                                        AddressSignatureTable[row].defaultAddress[0]};
                                }
                                return [&game] {
                                    RenameShowsAndFilms(0);
                                    return BenchRun{};
                                };
                            }});

}  // namespace
