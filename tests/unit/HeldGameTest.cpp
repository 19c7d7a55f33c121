// The hold against a game that runs, on the platforms' worst: its threads stop only a moment
// after a suspend, a wait passes a thread that was never suspended and blocks on one not started
// yet, the listing passes over a thread it cannot open and appends threads started meanwhile,
// writes rewrite whole aligned words, and the trainer may throw while holding.
#include <gtest/gtest.h>

#include <stdexcept>

#include "fakes/GameTest.h"
#include "framework/ThreadHold.h"
#include "gamelink/AddressSignatureTable.h"
#include "gamelink/GameMemory.h"
#include "gamelink/PausedEdit.h"

namespace {

constexpr std::uint32_t kBase = 0x01000000;
constexpr std::uint32_t kRegion = 0x1000;  // relative
constexpr std::uint32_t kRegionLength = 0x2000;
// The game's clock, between the edit's first and last write: inside the written stretch.
constexpr std::uint32_t kClock = kRegion + 0x400;

using Start = FakeThreads::Start;

class HeldGameTest : public GameTest {
protected:
    void SetUp() override {
        GameDataBase = kBase;
        game.Map(kBase, 0x10000, 0x11);
        game.RunClock(kBase + kClock);
    }
    void TearDown() override { tarvix::CThreadHold::ResetGuardForTests(); }

    bool Edit(CGameMemory& memory) {
        CPausedEdit edit(memory, kRegion, kRegionLength);
        edit.AddByte(kRegion + 0x10, 0xA1);
        edit.AddWord(kRegion + 0x1800, 0xB2C3);
        return edit.Commit();
    }

    void ExpectNothingLeftHeld() {
        EXPECT_FALSE(game.IsHeld());
        EXPECT_TRUE(game.Threads().AllLetGo());
        // The handles of the game's live threads are kept for the next hold, and no more.
        EXPECT_LE(game.Threads().OpenThreadHandles(), game.Threads().LiveGameThreads());
        EXPECT_FALSE(game.Threads().TouchedForeignThread());
    }

    bool AllWritesHeld() const {
        for (const FakeGame::Call& call : game.Calls()) {
            if (call.kind == FakeGame::CallKind::Write && !call.held) return false;
        }
        return true;
    }
};

// Whatever the game's threads do, the edit is made while every one of them has stopped, or (when
// the hold cannot be had) unheld; the clock is never put back, and every suspend is undone,
// a thread the game created suspended keeping its own.
TEST_F(HeldGameTest, NoChangeTheGameMadeIsUndone) {
    const struct {
        const char* name;
        void (*arrange)(FakeThreads&);
        bool held;     // the writes went out held
        int attempts;  // the hold's, when held
    } cases[] = {
        {"two threads", [](FakeThreads&) {}, true, 1},
        {"a thread started meanwhile",
         [](FakeThreads& t) { t.StartThreadOnNextSuspend(Start::kRunning); }, true, 1},
        {"a thread created suspended meanwhile",
         [](FakeThreads& t) { t.StartThreadOnNextSuspend(Start::kSuspended); }, true, 1},
        // Its wait blocks until the game is let go: the attempt gives up, the game runs a moment
        // and the next attempt holds it.
        {"a thread not started yet",
         [](FakeThreads& t) { t.StartThreadOnNextSuspend(Start::kNotStarted); }, true, 2},
        {"a thread ending meanwhile", [](FakeThreads& t) { t.EndThreadOnNextSuspend(); }, true, 1},
        {"an id of another process listed", [](FakeThreads& t) { t.AddForeignThread(999); }, true,
         1},
        {"a platform that cannot count threads, a thread started meanwhile",
         [](FakeThreads& t) {
             t.CountUnknown(true);
             t.StartThreadOnNextSuspend(Start::kRunning);
         },
         true, 1},
        {"suspends that stop at once", [](FakeThreads& t) { t.StopLazily(false); }, true, 1},
        // The listing cannot open it, so it cannot be held: the writes go out unheld.
        {"a thread the listing passes over", [](FakeThreads& t) { t.AddHiddenThread(); }, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        game = FakeGame();
        SetUp();
        c.arrange(game.Threads());
        CGameMemory memory;
        ASSERT_TRUE(memory.EnsureAttached(false));
        const std::uint32_t ticksBefore = game.GameTicks();
        const std::uint32_t msBefore = game.Threads().Now();
        ASSERT_TRUE(Edit(memory));
        EXPECT_GT(game.GameTicks(), ticksBefore);  // the game did run
        EXPECT_EQ(game.PeekDword(kBase + kClock), game.GameTicks());
        EXPECT_EQ(game.Peek(kBase + kRegion + 0x10), 0xA1);
        EXPECT_EQ(game.Peek(kBase + kRegion + 0x1801), 0xB2);
        EXPECT_EQ(AllWritesHeld(), c.held);
        // Bounded: an edit that could not be held gave up within the hold's limit.
        EXPECT_LE(game.Threads().Now() - msBefore, 100u);
        if (c.held) {
            EXPECT_EQ(game.Threads().Now() - msBefore >= 10, c.attempts > 1);
        }
        ExpectNothingLeftHeld();
    }
}

// A write beside the clock, in the same aligned word: held, it cannot put back the game's
// change; refused a hold, the platform's whole-word write does (the fake shows what is guarded).
TEST_F(HeldGameTest, ASingleWriteBesideTheGamesBytesGoesOutHeld) {
    for (bool refuseHold : {false, true}) {
        SCOPED_TRACE(refuseHold ? "unheld" : "held");
        game = FakeGame();
        SetUp();
        game.RefuseHold(refuseHold);
        CGameMemory memory;
        ASSERT_TRUE(memory.EnsureAttached(false));
        ASSERT_TRUE(memory.WriteByte(kClock + 5, 0x42));
        EXPECT_EQ(game.Peek(kBase + kClock + 5), 0x42);
        EXPECT_EQ(game.PeekDword(kBase + kClock) == game.GameTicks(), !refuseHold);
        EXPECT_EQ(AllWritesHeld(), !refuseHold);
        ExpectNothingLeftHeld();
    }
}

TEST_F(HeldGameTest, AThrowWhileHeldLetsTheGameGo) {
    CGameMemory memory;
    ASSERT_TRUE(memory.EnsureAttached(false));
    // The held read in the constructor, then the first write-back call.
    for (int call : {1, 2}) {
        SCOPED_TRACE(call);
        game.ThrowOnHeldCall(call);
        EXPECT_THROW(Edit(memory), std::runtime_error);
        ExpectNothingLeftHeld();
    }
    game.ThrowOnHeldCall(0);
    EXPECT_TRUE(Edit(memory));
    ExpectNothingLeftHeld();
}

// What the crash guard calls: every hold in force is let go, the game runs again, the hold's own
// release undoes nothing twice, and nothing is suspended again afterwards.
TEST_F(HeldGameTest, ReleaseAllLetsEveryHoldGoOnce) {
    CGameMemory memory;
    ASSERT_TRUE(memory.EnsureAttached(false));
    {
        CGameHold hold(memory);
        ASSERT_TRUE(hold.IsHeld());
        EXPECT_TRUE(game.IsHeld());
        const std::uint32_t ticks = game.GameTicks();
        tarvix::CThreadHold::ReleaseAll();
        EXPECT_TRUE(game.Threads().AllLetGo());
        memory.ReadByte(kRegion);
        EXPECT_GT(game.GameTicks(), ticks);
    }  // the guard let go already: the lease's release undoes nothing twice
    EXPECT_TRUE(game.Threads().AllLetGo());
    {
        CGameHold again(memory);
        EXPECT_EQ(again.Failure(), tarvix::HoldFailure::kGuardHasRun);
    }
    EXPECT_TRUE(game.Threads().AllLetGo());
    EXPECT_TRUE(memory.WriteByte(kRegion, 1));  // unheld, but made
}

}  // namespace
