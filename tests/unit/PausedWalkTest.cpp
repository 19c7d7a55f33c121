// The park's whole-region walks held still against the same walks sent write by write (the
// game refusing to be held): the same end state, the same stop at a refused write, one failure
// box shown after the game was let go, and the game never left held.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "ParkTestFixture.h"
#include "park/ParkCommands.h"
#include "park/ParkOptionsDlg.h"
#include "park/ParkState.h"

using Bytes = std::vector<std::uint8_t>;
using Kind = FakeGame::CallKind;

namespace {

constexpr std::uint32_t kStore = 0x01000000 + 0x10;
constexpr std::uint32_t kRides = 0x01000000 + 0x3FC550;
constexpr int kElements = 3000;

std::uint32_t Slot(int n) { return kStore + 8 * static_cast<std::uint32_t>(n); }
std::uint32_t Ride(int slot) { return kRides + 0x260 * static_cast<std::uint32_t>(slot); }

// A park with every kind of element the upkeep tells apart, and ride slots in use and empty.
void LayPark(FakeGame& game) {
    std::mt19937 random(11);
    for (int n = 0; n < kElements; ++n) {
        Bytes e(8);
        for (auto& b : e) b = static_cast<std::uint8_t>(random() | 1);
        e[0] = static_cast<std::uint8_t>(random() % 0x10);
        e[4] = static_cast<std::uint8_t>(60 + random() % 20);
        e[7] = static_cast<std::uint8_t>(0xEE + random() % 18);
        if (n == kElements - 1) e = Bytes(8, 0);
        game.Poke(Slot(n), e);
    }
    game.Map(kRides, 255 * 0x260, 0x11);
    for (int slot = 0; slot < 255; slot += 7) game.Poke(Ride(slot), {0xFF});
}

struct Walk {
    const char* name;
    std::function<void()> run;
    std::uint32_t begin, length;  // what the walk may change
};

class PausedWalkTest : public ParkTest {
protected:
    PausedWalkTest() {
        options.m_bEmptyTrashcans = options.m_bMowGrass = options.m_bWaterGardens = 1;
        shell.onMessage = [this](const FakeShell::Message&) {
            boxesWhileHeld += game.IsHeld() ? 1 : 0;
            // Every hold was released before the box: the last Hold has its Release after it.
            int holds = game.CountCalls(Kind::Hold), releases = game.CountCalls(Kind::Release);
            boxesBeforeRelease += holds > releases ? 1 : 0;
        };
    }

    std::vector<Walk> Walks() {
        return {
            {"park options", [this] { options.ApplyParkOptions(); }, kStore, 8 * kElements},
            {"ride reset", [] { ResetRideRecords(false); }, kRides, 255 * 0x260},
            {"renew park data", [] { RenewParkDataCommand("https://example.org/"); }, kBase,
             0x470000},
        };
    }

    // A fresh game laid out as LayPark does; `held` lets it be held still.
    void Fresh(bool held, const std::function<void(FakeGame&)>& spoil) {
        game = FakeGame();
        game.Map(kBase, 0x470000);
        LayPark(game);
        spoil(game);
        game.RefuseHold(!held);
        ResetGlobalGameMemory();
        shell.messages.clear();
    }

    struct Outcome {
        Bytes state;
        std::size_t boxes;
        std::vector<FakeGame::ByteWrite> writes;
    };

    Outcome Run(const Walk& walk, bool held, const std::function<void(FakeGame&)>& spoil) {
        Fresh(held, spoil);
        walk.run();
        EXPECT_FALSE(game.IsHeld());
        return {game.Peek(walk.begin, walk.length), shell.messages.size(), game.ByteWrites()};
    }

    CParkOptionsDlg options;
    int boxesWhileHeld = 0;
    int boxesBeforeRelease = 0;
};

TEST_F(PausedWalkTest, HeldWalksLeaveWhatTheWriteByWriteSequenceLeaves) {
    for (const Walk& walk : Walks()) {
        SCOPED_TRACE(walk.name);
        Outcome unheld = Run(walk, false, [](FakeGame&) {});
        Outcome held = Run(walk, true, [](FakeGame&) {});
        EXPECT_EQ(held.state, unheld.state);
        EXPECT_EQ(held.boxes, 0u);
        EXPECT_LT(game.CountCalls(Kind::Write), 20);
        for (const FakeGame::Call& call : game.Calls()) {
            bool walkArea = call.address < kBase + 0x4643AC || call.address >= kBase + 0x468388;
            if (call.kind == Kind::Write && walkArea && call.length > 16) {
                EXPECT_TRUE(call.held);
            }
        }
    }
}

// Renew Park Data unheld makes exactly its steps' writes, step after step: the cash, the ride
// dates, each used slot's reset, the news area byte by byte, and three words.
TEST_F(PausedWalkTest, RenewParkDataUnheldWritesItsStepsInOrder) {
    Fresh(false, [](FakeGame&) {});
    game.ClearCalls();
    ASSERT_TRUE(RenewParkData());
    std::vector<FakeGame::ByteWrite> expected;
    Add(expected, kBase, {0, 0, 0, 0});
    for (int slot = 0; slot < 255; ++slot) {
        if (slot % 7 != 0) Add(expected, Ride(slot) + 0x180, {0, 0});
    }
    for (int slot = 0; slot < 255; ++slot) {
        if (slot % 7 == 0) continue;
        AddRideReset(expected, Ride(slot));
    }
    for (std::uint32_t a = 0x4644C0; a < 0x468388; ++a) Add(expected, kBase + a, {0});
    Add(expected, kBase + 0x3F23A0, {0, 0});
    Add(expected, kBase + 0x44AAC4, {1, 0});
    Add(expected, kBase + 0x3F239C, {0, 0});
    EXPECT_EQ(GameWrites(), expected);
}

// A refused stretch in the middle: the same bytes and the same stop, whether the failed call
// wrote nothing or the part before the refused byte; one box, after the game was let go.
TEST_F(PausedWalkTest, ARefusedStretchInTheMiddleStopsWhereTheSequenceStops) {
    const struct {
        const char* walk;
        std::uint32_t begin, end;  // refused
    } cases[] = {
        {"park options", Slot(1500) + 3, Slot(1503)},
        {"park options", Slot(kElements - 2) + 5, Slot(kElements - 2) + 8},
        {"ride reset", Ride(100) + 0x154, Ride(100) + 0x158},
        {"ride reset", Ride(100) + 0x189, Ride(100) + 0x1B0},  // between two writes
        {"renew park data", Ride(3) + 0x188, Ride(3) + 0x189},
    };
    std::vector<Walk> walks = Walks();
    for (const auto& c : cases) {
        for (bool partial : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << c.walk << " " << std::hex << c.begin << " partial " << partial);
            const Walk& walk = *std::find_if(walks.begin(), walks.end(), [&](const Walk& w) {
                return std::string(w.name) == c.walk;
            });
            auto spoil = [&](FakeGame& g) {
                g.SetUnwritable(c.begin, c.end);
                g.WritePartially(partial);
            };
            Outcome unheld = Run(walk, false, spoil);
            boxesWhileHeld = boxesBeforeRelease = 0;
            Outcome held = Run(walk, true, spoil);
            EXPECT_EQ(unheld.boxes, 1u);
            EXPECT_EQ(held.state, unheld.state);
            EXPECT_EQ(held.boxes, 1u);
            EXPECT_EQ(boxesWhileHeld, 0);
            EXPECT_EQ(boxesBeforeRelease, 0);
            EXPECT_LT(game.CrossProcessCalls(), 150) << "the failed write is found in few calls";
        }
    }
}

// Whatever fails, and wherever the game goes away, it is let go and nothing is shown while it
// is held.
TEST_F(PausedWalkTest, TheGameIsNeverLeftHeld) {
    std::vector<Walk> walks = Walks();
    for (const Walk& walk : walks) {
        for (int vanishAfter : {4, 5, 6, 7, 8}) {
            SCOPED_TRACE(testing::Message() << walk.name << " vanishes after " << vanishAfter);
            boxesWhileHeld = 0;
            Run(walk, true, [&](FakeGame& g) { g.VanishAfterCalls(vanishAfter); });
            EXPECT_EQ(boxesWhileHeld, 0);
            EXPECT_LT(game.CrossProcessCalls(), 200) << "no byte by byte search of a gone game";
        }
        for (int failing : {1, 2, 3}) {
            SCOPED_TRACE(testing::Message() << walk.name << " write " << failing << " fails");
            boxesWhileHeld = 0;
            Run(walk, true, [&](FakeGame& g) { g.FailNthWrite(failing); });
            EXPECT_EQ(boxesWhileHeld, 0);
        }
    }
}

}  // namespace
