// The paused edit against a game that runs: it changes its own memory between calls, its threads
// stop only a moment after a suspend and start new ones, and the trainer may throw while holding.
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

class HeldGameTest : public GameTest {
protected:
    void SetUp() override {
        GameDataBase = kBase;
        game.Map(kBase, 0x10000, 0x11);
        game.RunClock(kBase + kClock);
    }

    bool Edit(CGameMemory& memory) {
        CPausedEdit edit(memory, kRegion, kRegionLength);
        edit.AddByte(kRegion + 0x10, 0xA1);
        edit.AddWord(kRegion + 0x1800, 0xB2C3);
        return edit.Commit();
    }

    void ExpectNothingLeftHeld() {
        EXPECT_FALSE(game.IsHeld());
        EXPECT_TRUE(game.Threads().AllLetGo());
        EXPECT_EQ(game.Threads().OpenThreadHandles(), 0);
        EXPECT_FALSE(game.Threads().TouchedForeignThread());
    }
};

// Whichever way the game is held, or not held at all, the write-back never puts back a value of
// the clock that the game has moved on from.
TEST_F(HeldGameTest, NoChangeTheGameMadeIsUndone) {
    const struct {
        const char* name;
        bool refuseSuspendRight;  // held thread by thread
        bool startThread;         // a running thread starts one during the hold
        bool foreignThread;       // the listing shows a thread of another process
        bool refuseHold;          // the platform cannot hold it: the writes go out as queued
    } cases[] = {
        {"whole process", false, false, false, false},
        {"whole process, a thread started meanwhile", false, true, false, false},
        {"thread by thread", true, false, false, false},
        {"thread by thread, a thread started meanwhile", true, true, false, false},
        {"thread by thread, an id of another process listed", true, false, true, false},
        {"not held", false, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        game = FakeGame();
        SetUp();
        game.RefuseHold(c.refuseHold);
        game.RefuseSuspendRight(c.refuseSuspendRight);
        CGameMemory memory;
        ASSERT_TRUE(memory.EnsureAttached(false));
        if (c.startThread) game.Threads().StartThreadOnNextSuspend();
        if (c.foreignThread) game.Threads().AddForeignThread(999);
        const std::uint32_t ticksBefore = game.GameTicks();
        ASSERT_TRUE(Edit(memory));
        EXPECT_GT(game.GameTicks(), ticksBefore);  // the game did run
        EXPECT_EQ(game.PeekDword(kBase + kClock), game.GameTicks());
        EXPECT_EQ(game.Peek(kBase + kRegion + 0x10), 0xA1);
        EXPECT_EQ(game.Peek(kBase + kRegion + 0x1801), 0xB2);
        if (!c.refuseHold) {
            for (const FakeGame::Call& call : game.Calls()) {
                if (call.kind == FakeGame::CallKind::Write) {
                    EXPECT_TRUE(call.held);
                }
            }
        }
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

// What the crash guard calls: every hold in force is let go, and the game runs again.
TEST_F(HeldGameTest, ReleaseAllLetsEveryHoldGo) {
    CGameMemory memory;
    ASSERT_TRUE(memory.EnsureAttached(false));
    ASSERT_TRUE(memory.Hold());
    EXPECT_TRUE(game.IsHeld());
    const std::uint32_t ticks = game.GameTicks();
    tarvix::CThreadHold::ReleaseAll();
    ExpectNothingLeftHeld();
    memory.ReadByte(kRegion);
    EXPECT_GT(game.GameTicks(), ticks);
    memory.Release();  // nothing is held any more: a no-op
    ExpectNothingLeftHeld();
}

}  // namespace
