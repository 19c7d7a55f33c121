#include <gtest/gtest.h>

#include <random>

#include "ParkOptionsReference.h"
#include "ParkTestFixture.h"
#include "framework/Platform.h"
#include "gamelink/GameMemory.h"
#include "park/ParkOptionsDlg.h"

using Writes = std::vector<FakeGame::ByteWrite>;
using Bytes = std::vector<std::uint8_t>;
using Kind = FakeGame::CallKind;

namespace {

constexpr std::uint32_t kStore = 0x01000000 + 0x10;

std::uint32_t Slot(int n) { return kStore + 8 * static_cast<std::uint32_t>(n); }

using reference::kMow;
using reference::kTrash;
using reference::kWater;

class ParkOptionsTest : public ParkTest {
protected:
    // Unheld, each write in turn in the walk's order; the held walk is compared with it by its end
    // state below.
    ParkOptionsTest() { game.RefuseHold(true); }

    void Choose(int options) {
        dlg.m_bEmptyTrashcans = (options & kTrash) ? 1 : 0;
        dlg.m_bMowGrass = (options & kMow) ? 1 : 0;
        dlg.m_bWaterGardens = (options & kWater) ? 1 : 0;
    }

    CParkOptionsDlg dlg;
};

// One element of each kind the walk must tell apart, and what each option writes there.
struct Element {
    Bytes bytes;
    int option;  // the option that writes it, or 0
    std::uint32_t offset = 0;
    std::uint8_t value = 0;
};

const std::vector<Element> kElements = {
    {{0x00, 0x80, 4, 4, 0, 0, 0x33, 0x20}, kMow, 6, 0},  // land surface
    {{0x01, 0x00, 4, 4, 0, 0, 0x33, 0x20}, kMow, 6, 0},  // land surface
    {{0x02, 0x00, 4, 4, 0, 0, 0x33, 0x20}, 0},           // type 1, not a plain surface
    {{0x04, 0x00, 4, 6, 0, 1, 0x00, 0xF0}, kTrash, 7, 0xFF},
    {{0x07, 0x00, 4, 6, 0, 3, 0x00, 0xFE}, kTrash, 7, 0xFF},
    {{0x05, 0x00, 4, 6, 0, 1, 0x00, 0xEF}, 0},              // can not full
    {{0x06, 0x00, 4, 6, 0, 1, 0x00, 0xFF}, 0},              // already empty
    {{0x04, 0x00, 4, 6, 0, 0, 0x00, 0xF5}, 0},              // path without an item
    {{0x4D, 0x00, 4, 6, 65, 0x22, 0x33, 0}, kWater, 5, 0},  // flower bed
    {{0x0C, 0x00, 4, 6, 202, 0x22, 0x33, 0}, kWater, 5, 0},
    {{0x0C, 0x00, 4, 6, 64, 0x22, 0x33, 0}, 0},  // small scenery, no flower
    {{0x2C, 0x00, 4, 6, 65, 0x22, 0x33, 0}, 0},  // large scenery
};

TEST_F(ParkOptionsTest, EachOptionWritesItsByteInTheElementsItConcerns) {
    for (int options : {kTrash, kMow, kWater, kTrash | kMow | kWater}) {
        SCOPED_TRACE(options);
        Writes expected;
        for (std::size_t n = 0; n < kElements.size(); ++n) {
            game.Poke(Slot(static_cast<int>(n)), kElements[n].bytes);
            if (kElements[n].option & options) {
                expected.push_back(
                    {Slot(static_cast<int>(n)) + kElements[n].offset, kElements[n].value});
            }
        }
        game.Poke(Slot(static_cast<int>(kElements.size())), Bytes(8, 0));  // end marker
        game.ClearCalls();
        Choose(options);
        ASSERT_TRUE(dlg.ApplyParkOptions());
        EXPECT_EQ(GameWrites(), expected);
        EXPECT_EQ(PostedText(), "Park Modified");
    }
}

TEST_F(ParkOptionsTest, WalkStartsUnconditionallyAndEndsAtTheFirstZeroDword) {
    // The first element's own first dword is zero; it is visited all the same.
    game.Poke(Slot(0), {0x00, 0, 0, 0, 0, 0, 0x33, 0});
    game.Poke(Slot(1), {0x01, 0, 0, 0, 0, 0, 0x33, 0});
    // A zero first dword ends the walk even though the second is not zero.
    game.Poke(Slot(2), {0x00, 0, 0, 0, 1, 1, 0x33, 1});
    game.Poke(Slot(3), {0x01, 1, 1, 1, 0, 0, 0x33, 0});
    Choose(kMow);
    ASSERT_TRUE(dlg.ApplyParkOptions());
    Writes expected = {{Slot(0) + 6, 0}, {Slot(1) + 6, 0}};
    EXPECT_EQ(GameWrites(), expected);
}

TEST_F(ParkOptionsTest, FullStoreIsWalkedUpToTheSlotAt0x17FFF0) {
    game.Map(kStore, 0x180000, 0x01);  // every slot a surface
    Choose(kTrash | kMow | kWater);
    ASSERT_TRUE(dlg.ApplyParkOptions());
    Writes writes = GameWrites();
    ASSERT_EQ(writes.size(), 196605u);
    EXPECT_EQ(writes.front().address, 0x01000000u + 0x16);
    EXPECT_EQ(writes.back().address, 0x01000000u + 0x17FFF6);
    for (std::uint32_t slot : {0x17FFF8u, 0x180000u, 0x180008u}) {
        EXPECT_EQ(game.Peek(0x01000000 + slot + 6), 0x01) << std::hex << slot;
    }
    EXPECT_LE(game.CountCalls(Kind::Read), 10);
}

// The walk as the game sees it done one byte at a time, on a second game: its writes must be
// the same, in the same order.
Writes ReferenceWalk(FakeGame& game, int options) {
    CGameMemory memory;
    EXPECT_TRUE(memory.EnsureAttached(true));
    game.ClearCalls();
    EXPECT_TRUE(reference::ParkOptions(memory, options));  // no write fails on the second game
    return game.ByteWrites();
}

TEST_F(ParkOptionsTest, WritesEqualTheByteByByteWalkOnARandomPark) {
    std::mt19937 random(5);
    const Bytes types = {0x00, 0x01, 0x02, 0x04, 0x05, 0x07, 0x0C, 0x4F, 0x8D, 0x2C, 0x08, 0x10};
    const Bytes objects = {64, 65, 77, 78, 172, 178, 179, 201, 202, 203};
    const Bytes states = {0x00, 0xEF, 0xF0, 0xF7, 0xFE, 0xFF};
    FakeGame reference;
    reference.Map(kBase, 0x190000);
    for (int n = 0; n < 5000; ++n) {
        Bytes e(8);
        for (auto& b : e) b = static_cast<std::uint8_t>(random());
        e[0] = types[random() % types.size()];
        e[4] = objects[random() % objects.size()];
        e[5] = static_cast<std::uint8_t>(random() % 3);
        e[7] = states[random() % states.size()];
        if (n == 4999) e = Bytes(8, 0);
        game.Poke(Slot(n), e);
        reference.Poke(Slot(n), e);
    }
    for (int options : {kTrash, kMow, kWater, kTrash | kMow | kWater}) {
        SCOPED_TRACE(options);
        game.ClearCalls();
        Choose(options);
        ASSERT_TRUE(dlg.ApplyParkOptions());
        Writes ours = GameWrites();
        tarvix::InstallProcessPort(&reference);
        Writes theirs = ReferenceWalk(reference, options);
        tarvix::InstallProcessPort(&game);
        ASSERT_FALSE(theirs.empty());
        EXPECT_EQ(ours, theirs);
    }
}

// Held, the walk leaves the park as the write-by-write walk does, in a handful of calls.
TEST_F(ParkOptionsTest, HeldWalkLeavesTheSameParkInAFewCalls) {
    std::mt19937 random(9);
    FakeGame reference;
    reference.Map(kBase, 0x470000);
    for (int n = 0; n < 3000; ++n) {
        Bytes e(8);
        for (auto& b : e) b = static_cast<std::uint8_t>(random() | 1);
        e[0] = static_cast<std::uint8_t>(random() % 0x10);
        if (n == 2999) e = Bytes(8, 0);
        game.Poke(Slot(n), e);
        reference.Poke(Slot(n), e);
    }
    Choose(kTrash | kMow | kWater);
    tarvix::InstallProcessPort(&reference);
    ASSERT_TRUE(dlg.ApplyParkOptions());
    ResetGlobalGameMemory();
    tarvix::InstallProcessPort(&game);
    game.RefuseHold(false);
    game.ClearCalls();
    ASSERT_TRUE(dlg.ApplyParkOptions());
    EXPECT_EQ(game.Peek(kStore, 8 * 3000), reference.Peek(kStore, 8 * 3000));
    int storeWrites = 0;
    for (const FakeGame::Call& call : game.Calls()) {
        if (call.kind != Kind::Write || call.address >= kBase + 0x180000) continue;
        ++storeWrites;
        EXPECT_TRUE(call.held);
    }
    EXPECT_EQ(storeWrites, 1);
    EXPECT_FALSE(game.IsHeld());
}

TEST_F(ParkOptionsTest, ConfirmationDependsOnTheOptionsAndTheTimer) {
    const struct {
        int options;
        int timer;
        int clearPaths;
        bool posts;
    } cases[] = {
        {kMow, 0, 0, true}, {kMow, 1, 0, false},  // timed passes are silent
        {0, 1, 0, false},                         // the timer alone walks, writes and posts nothing
        {0, 0, 0, false},   {0, 0, 1, true},      // a disabled box counts, though it has no upkeep
    };
    game.Poke(Slot(0), {0x00, 0, 4, 4, 0, 0, 0x33, 0});
    game.Poke(Slot(1), Bytes(8, 0));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options * 10 + c.timer);
        game.Poke(kBase + 0x4643B9, {0});
        game.Poke(Slot(0) + 6, {0x33});
        game.ClearCalls();
        Choose(c.options);
        dlg.m_bSetOnTimer = c.timer;
        dlg.m_bClearPaths = c.clearPaths;
        ASSERT_TRUE(dlg.ApplyParkOptions());
        EXPECT_EQ(PostedText(), c.posts ? "Park Modified" : "");
        EXPECT_EQ(game.Peek(Slot(0) + 6), (c.options & kMow) ? 0 : 0x33);
        EXPECT_EQ(dlg.m_bSetOnTimer, c.timer);
    }
}

TEST_F(ParkOptionsTest, FailedWriteKeepsTheTimerAndPostsNothing) {
    game.Poke(Slot(0), {0x00, 0, 4, 4, 0, 0, 0x33, 0});
    game.Poke(Slot(1), {0x01, 0, 4, 4, 0, 0, 0x33, 0});
    game.Poke(Slot(2), {0x01, 0, 4, 4, 0, 0, 0x33, 0});
    game.SetUnwritable(Slot(1) + 6, Slot(1) + 7);
    Choose(kMow);
    dlg.m_bSetOnTimer = 1;
    EXPECT_FALSE(dlg.ApplyParkOptions());
    dlg.ModifyPark();
    EXPECT_EQ(FailureBoxes(), 2);
    EXPECT_EQ(PostedText(), "");
    EXPECT_EQ(dlg.m_bSetOnTimer, 1);
    EXPECT_EQ(game.Peek(Slot(0) + 6), 0);
    EXPECT_EQ(game.Peek(Slot(2) + 6), 0x33);
}

TEST_F(ParkOptionsTest, GameNotFoundStopsTheTimer) {
    game.SetRunning(false);
    dlg.m_bSetOnTimer = 1;
    EXPECT_FALSE(dlg.ApplyParkOptions());
    EXPECT_EQ(dlg.m_bSetOnTimer, 0);
    EXPECT_EQ(shell.messages.at(0).caption, "Warning");
}

TEST_F(ParkOptionsTest, ClicksStoreTheChoicesAndModifyApplies) {
    game.Poke(Slot(0), {0x00, 0, 4, 4, 0, 0, 0x33, 0});
    auto declare = [](FakeDialogWindow& w) {
        for (int id = 1015; id <= 1020; ++id) w.Declare(id, FakeControl::Kind::CheckBox);
    };
    dialogs.Expect(135, [&](FakeDialogWindow& w) {
        declare(w);
        w.Click(1015);  // Mow Grass
        w.Click(1018);  // Set Selected on Timer
        w.PressCancel();
    });
    dlg.DoModal();
    EXPECT_EQ(dlg.m_bMowGrass, 1);
    EXPECT_EQ(dlg.m_bSetOnTimer, 1);
    EXPECT_EQ(game.Peek(Slot(0) + 6), 0x33);  // Cancel applies nothing

    dialogs.Expect(135, [&](FakeDialogWindow& w) {
        EXPECT_EQ(w.Control(1015).check, 1);
        EXPECT_EQ(w.Control(1018).check, 1);
        EXPECT_EQ(w.Control(1019).check, 0);
        declare(w);
        w.Click(1018);
        w.PressOk();
        EXPECT_TRUE(w.Ended());
    });
    dlg.DoModal();
    EXPECT_EQ(dlg.m_bSetOnTimer, 0);
    EXPECT_EQ(game.Peek(Slot(0) + 6), 0);
    EXPECT_EQ(PostedText(), "Park Modified");
}

TEST_F(ParkOptionsTest, ModifyParkConfirmsAfterAPass) {
    dlg.m_bSetOnTimer = 1;  // the pass itself is silent then
    dlg.ModifyPark();
    EXPECT_EQ(PostedText(), "Park Modified");
}

}  // namespace
