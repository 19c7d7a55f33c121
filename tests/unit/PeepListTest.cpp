#include <gtest/gtest.h>

#include "GuestTestFixture.h"
#include "framework/Platform.h"
#include "gamelink/GameMemory.h"
#include "guests/GuestOptionsDlg.h"
#include "guests/PeepList.h"

using Writes = std::vector<FakeGame::ByteWrite>;
using Kind = FakeGame::CallKind;

namespace {

class PeepListTest : public GuestTest {
protected:
    PeepListTest() { game.RefuseHold(true); }

    // The records a walk of Make Guests Leave wrote to, in order.
    std::vector<std::uint32_t> LeavingRecords() {
        std::vector<std::uint32_t> records;
        for (const FakeGame::ByteWrite& w : GameWrites()) records.push_back(w.address - 0xC8);
        return records;
    }

    CGuestOptionsDlg dlg;
};

TEST_F(PeepListTest, ClassifiersTellGuestsFromStaffByTheKindBytes) {
    const struct {
        std::uint8_t recordKind;
        std::uint8_t personKind;
        std::uint8_t guest;
        std::uint8_t staff;
    } cases[] = {
        {1, 0, 1, 0},  {1, 1, 0, 1},   {1, 11, 0, 1}, {1, 12, 0, 0}, {1, 15, 0, 0}, {1, 16, 1, 0},
        {1, 20, 0, 0}, {1, 255, 1, 0}, {0, 0, 0, 0},  {0, 1, 0, 0},  {2, 16, 0, 0}, {255, 5, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.recordKind) << "/" << int(c.personKind));
        LayList({{7, c.recordKind, c.personKind}});
        CGameMemory memory;
        ASSERT_TRUE(memory.EnsureAttached(true));
        CPeepList list(memory);
        EXPECT_EQ(ClassifyGuestSlot(list, 0x180014 + 256 * 7), c.guest);
        EXPECT_EQ(IsStaffSlot(list, 0x180014 + 256 * 7), c.staff);
        list.Commit();
    }
}

TEST_F(PeepListTest, WalkFollowsTheLinksAndVisitsRecordsBeyondTheTableWhereTheyPoint) {
    // 12,000 lies beyond the table of 10,000 records; it is read and written where it points.
    LayList({{42}, {12000}, {3}, {9999}});
    ASSERT_TRUE(dlg.MakeGuestsLeave());
    std::vector<std::uint32_t> expected = {Record(42), Record(12000), Record(3), Record(9999)};
    EXPECT_EQ(LeavingRecords(), expected);
    EXPECT_EQ(game.Peek(Record(12000) + 0xC8), 1);
}

TEST_F(PeepListTest, WalkEndsAfterTenThousandVisits) {
    // A list that loops: the walk goes round until its bound.
    LayList({{5}, {6}, {7}});
    game.Poke(Record(7) + 4, {5, 0});
    ASSERT_TRUE(dlg.MakeGuestsLeave());
    std::vector<std::uint32_t> records = LeavingRecords();
    ASSERT_EQ(records.size(), 10000u);
    EXPECT_EQ(records[9999], Record(5));  // visit 10,000 is record 5 again (9999 % 3 == 0)

    // A list of 10,001 records: the last one, beyond the table, is never reached.
    std::vector<Person> people;
    for (std::uint16_t i = 0; i < 10000; ++i) people.push_back({i});
    people.push_back({10500});
    LayList(people);
    game.ClearCalls();
    ASSERT_TRUE(dlg.MakeGuestsLeave());
    records = LeavingRecords();
    ASSERT_EQ(records.size(), 10000u);
    EXPECT_EQ(records.back(), Record(9999));
    EXPECT_EQ(game.Peek(Record(10500) + 0xC8), 0x48);  // as laid
}

TEST_F(PeepListTest, UnreadableNextIndexGoesOnAtRecordZero) {
    LayList({{0}});
    LayList({{20}, {21}});
    // Record 0 is a guest at the end of its own list.
    game.Poke(Record(0), {1});
    game.Poke(Record(0) + 4, {0xFF, 0xFF});
    game.Poke(Record(0) + 0x2D, {0});
    game.SetUnreadable(Record(21) + 4, Record(21) + 6);
    ASSERT_TRUE(dlg.MakeGuestsLeave());
    std::vector<std::uint32_t> expected = {Record(20), Record(21), Record(0)};
    EXPECT_EQ(LeavingRecords(), expected);
}

TEST_F(PeepListTest, EmptyListVisitsNothingAndStillConfirmsTheOptions) {
    LayList({});
    dlg.m_bMakeRich = 1;
    dlg.ApplyGuestOptions();
    EXPECT_TRUE(GameWrites().empty());
    EXPECT_EQ(PostedText(), "Guests Modified");
    EXPECT_TRUE(shell.messages.empty());
}

TEST_F(PeepListTest, OneAttachPerWalkAndTheGameIsLetGo) {
    LayList({{1}, {2}, {3}, {4}});
    game.RefuseHold(false);
    game.ClearCalls();
    ASSERT_TRUE(dlg.MakeGuestsLeave());
    EXPECT_EQ(game.CountCalls(Kind::FindWindow), 1);
    EXPECT_EQ(game.CountCalls(Kind::OpenProcess), 1);
    EXPECT_EQ(game.CountCalls(Kind::Read), 1);
    EXPECT_EQ(game.CountCalls(Kind::Hold), 1);
    EXPECT_EQ(game.CountCalls(Kind::Release), 1);
    EXPECT_FALSE(game.IsHeld());
    EXPECT_EQ(game.OpenHandles(), 0);
}

// The game going away in the middle: what the per-record attach would have told the user, and
// never a confirmation.
TEST_F(PeepListTest, GameLostDuringTheWalkWarnsAndConfirmsNothing) {
    LayList({{1}, {2}});
    game.RefuseHold(false);
    dlg.m_bMakeHappy = 1;
    // Gone after the attach (3 calls), the hold and the list's read: the write-back fails. Then
    // gone before the list could be read.
    for (int calls : {5, 4}) {
        SCOPED_TRACE(calls);
        ResetGlobalGameMemory();
        tarvix::InstallShellPort(&shell);  // the quit request of the case before is forgotten
        game.SetRunning(true);
        shell.messages.clear();
        dlg.m_bSetOnTimer = 1;
        game.VanishAfterCalls(calls);
        dlg.ApplyGuestOptions();
        EXPECT_EQ(PostedText(), "");
        ASSERT_EQ(shell.messages.size(), 1u);
        EXPECT_EQ(shell.messages[0].caption, "Warning");
        EXPECT_EQ(FailureBoxes(), 0);
        EXPECT_EQ(dlg.m_bSetOnTimer, 1);  // as when the per-record attach fails
        EXPECT_FALSE(game.IsHeld());
    }
    ResetGlobalGameMemory();
    game.SetRunning(true);
    shell.messages.clear();
    game.VanishAfterCalls(5);
    EXPECT_FALSE(dlg.StopDisaster());
    EXPECT_EQ(PostedText(), "");
}

// A walk with nothing to write proves nothing about the game after its read: gone by then, the
// user hears what the per-record attach would have said, as after a failed write.
TEST_F(PeepListTest, AWalkThatWritesNothingStillNoticesTheGameGone) {
    LayList({{1}, {2}});  // guests only: Fast Staff has nothing to write
    game.RefuseHold(false);
    for (bool gone : {false, true}) {
        SCOPED_TRACE(gone);
        ResetGlobalGameMemory();
        tarvix::InstallShellPort(&shell);
        game.SetRunning(true);
        shell.messages.clear();
        // Gone after the attach (3 calls), the hold, the list's read and the release.
        game.VanishAfterCalls(gone ? 6 : -1);
        EXPECT_EQ(dlg.FastStaff(), !gone);
        EXPECT_EQ(PostedText(), gone ? "" : "Staff Will Now Work Faster");
        ASSERT_EQ(shell.messages.size(), gone ? 1u : 0u);
        if (gone) {
            EXPECT_EQ(shell.messages[0].caption, "Warning");
        }
        game.Poke(kBase + 0x4643B9, {0});
    }
}

TEST_F(PeepListTest, UnreadableFirstIndexStartsAtRecordZeroWhileTheGameIsThere) {
    LayList({{0}});
    game.SetUnreadable(kHead, kHead + 2);
    ASSERT_TRUE(dlg.MakeGuestsLeave());
    std::vector<std::uint32_t> expected = {Record(0)};
    EXPECT_EQ(LeavingRecords(), expected);
    EXPECT_TRUE(shell.messages.empty());
}

}  // namespace
