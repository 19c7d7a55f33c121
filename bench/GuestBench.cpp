// Every cross-process call of the guest walks on a park of 10,000 people, the window search,
// the process opening, the hold and the release included, against the calls of a
// record-by-record walk that reads and writes one value per call.
#include <cstdint>
#include <vector>

#include "Bench.h"
#include "gamelink/AddressSignatureTable.h"
#include "gamelink/GameMemory.h"
#include "guests/GuestEvents.h"
#include "guests/GuestOptionsDlg.h"

namespace {

constexpr std::uint32_t kBase = 0xF663B8;
constexpr int kPeople = 10000;
constexpr int kStaff = 500;

// Each attach of that walk: the window search, its process id, the opening and the closing.
constexpr long kAttachCalls = 4;
// Its confirmations go into the news item byte by byte.
constexpr long kLiteralPostCalls = 134;

// The people in a scattered order; every 20th one a staff member.
void LayPeople(FakeGame& game) {
    GameDataBase = kBase;
    game.Map(kBase, 0x470000, 0x11);
    std::vector<std::uint8_t> table(256 * kPeople, 0x11);
    auto index = [](int position) {
        return static_cast<std::uint16_t>((position * 7919) % kPeople);
    };
    for (int position = 0; position < kPeople; ++position) {
        std::uint8_t* r = &table[256 * index(position)];
        std::uint16_t next = position + 1 < kPeople ? index(position + 1) : 0xFFFF;
        r[0x00] = 1;
        r[0x04] = static_cast<std::uint8_t>(next);
        r[0x05] = static_cast<std::uint8_t>(next >> 8);
        r[0x2B] = static_cast<std::uint8_t>(position % 4 == 0 ? 6 : position % 4 == 1 ? 8 : 0);
        r[0x2D] = position % (kPeople / kStaff) == 0 ? 2 : 0;
        r[0x3A] = static_cast<std::uint8_t>(position);
    }
    game.Poke(kBase + 0x180014, table);
    game.Poke(kBase + 0x3F1018, {static_cast<std::uint8_t>(index(0)), 0});
    theGameMemory.EnsureAttached(false);  // as discovery leaves it
}

// The calls of that walk when it makes `perGuest` reads and writes in each guest and
// `perStaff` in each staff member, and posts when `posts`.
long LiteralWalk(long perGuest, long perStaff, bool posts) {
    long calls = kAttachCalls + 1;              // the walk's own accessor and the first index
    calls += kPeople * (kAttachCalls + 2 + 1);  // each classifier, its two reads, the next index
    calls += (kPeople - kStaff) * perGuest + kStaff * perStaff;
    return calls + (posts ? kLiteralPostCalls : 0);
}

CGuestOptionsDlg& AllOptions() {
    static CGuestOptionsDlg dlg;
    dlg.m_bMakeHappy = dlg.m_bMakeEnergetic = dlg.m_bReduceNausea = dlg.m_bReduceHunger = 1;
    dlg.m_bReduceThirst = dlg.m_bReduceBathroom = dlg.m_bMakeMacho = dlg.m_bMakeRich = 1;
    dlg.m_bMakePatient = 1;
    dlg.m_bSetOnTimer = 0;
    return dlg;
}

// The nine options make ten writes, and Make Patient reads the activity (the waiting dword that
// it clears in a quarter of the guests is left out of this count).
constexpr long kOptionCalls = 10 + 1;

BenchRegistrar applyGuestOptions({"ApplyGuestOptions", LiteralWalk(kOptionCalls, 0, true),
                                  [](FakeGame& game) {
                                      LayPeople(game);
                                      return [&game] {
                                          AllOptions().ApplyGuestOptions();
                                          return BenchRun{};
                                      };
                                  }});

BenchRegistrar stopDisaster({"StopDisaster", LiteralWalk(5, 0, true), [](FakeGame& game) {
                                 LayPeople(game);
                                 return [&game] {
                                     StopDisasterCommand(AllOptions());
                                     return BenchRun{};
                                 };
                             }});

BenchRegistrar giveBalloons({"GiveGuestsItem", LiteralWalk(3, 0, true), [](FakeGame& game) {
                                 LayPeople(game);
                                 return [&game] {
                                     GiveGuestsBalloonsCommand(AllOptions());
                                     return BenchRun{};
                                 };
                             }});

BenchRegistrar fastStaff({"FastStaff", LiteralWalk(0, 1, true), [](FakeGame& game) {
                              LayPeople(game);
                              return [&game] {
                                  AllOptions().FastStaff();
                                  return BenchRun{};
                              };
                          }});

}  // namespace
