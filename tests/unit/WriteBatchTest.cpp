#include <gtest/gtest.h>

#include "fakes/GameTest.h"
#include "gamelink/AddressSignatureTable.h"
#include "gamelink/GameMemory.h"
#include "gamelink/WriteBatch.h"

using Kind = FakeGame::CallKind;
using Bytes = std::vector<std::uint8_t>;

namespace {

class WriteBatchTest : public GameTest {
protected:
    void SetUp() override {
        GameDataBase = 0x01000000;
        game.Map(0x01000000, 0x1000, 0xEE);
        game.Map(0x500000, 0x100, 0xEE);
        ASSERT_TRUE(memory.EnsureAttached(false));
        // Attaching may make calls of its own, so they are cleared before a test counts any.
        game.ClearCalls();
    }

    // Four adjacent writes of one step: a dword, a word and two bytes.
    void AddStep() {
        // The values are little-endian, so the dword is stored as 1 2 3 4 and the word as 5 6, and
        // the whole step reads 1 to 8 in memory.
        batch.AddDword(0x100, 0x04030201);
        batch.AddWord(0x104, 0x0605);
        batch.AddByte(0x106, 7);
        batch.AddByte(0x107, 8);
    }

    CGameMemory memory;
    CWriteBatch batch;
};

TEST_F(WriteBatchTest, AdjacentWritesGoOutAsOneCall) {
    AddStep();
    batch.AddByte(0x200, 9);  // not adjacent: a call of its own
    ASSERT_TRUE(batch.Commit(memory));
    EXPECT_EQ(game.CountCalls(Kind::Write), 2);
    EXPECT_EQ(game.Peek(0x01000100, 8), (Bytes{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(game.Peek(0x01000200), 9);
    EXPECT_TRUE(batch.IsEmpty());
}

TEST_F(WriteBatchTest, WritesAreNeverMergedAcrossTheRelocationBoundary) {
    batch.AddByte(0x4FFFFF, 1);
    batch.AddByte(0x500000, 2);
    // With this base, a merged call would put the second byte at 0x01000100 instead of 0x500000.
    // Changing the base after the adds also shows that relocation happens in Commit.
    GameDataBase = 0x01000000 - 0x4FFF00;  // relative 0x4FFFFF lands at 0x010000FF
    ASSERT_TRUE(batch.Commit(memory));
    EXPECT_EQ(game.CountCalls(Kind::Write), 2);
    EXPECT_EQ(game.Peek(0x010000FF), 1);
    EXPECT_EQ(game.Peek(0x500000), 2);
}

TEST_F(WriteBatchTest, WritesOutOfOrderStayInTheirOrder) {
    batch.AddByte(0x101, 2);
    batch.AddByte(0x100, 1);  // adjacent, but before: its own call, after the first
    ASSERT_TRUE(batch.Commit(memory));
    std::vector<FakeGame::ByteWrite> expected = {{0x01000101, 2}, {0x01000100, 1}};
    EXPECT_EQ(game.ByteWrites(), expected);
}

TEST_F(WriteBatchTest, AFailedRunIsReplayedAndStopsAtTheSameWrite) {
    game.SetUnwritable(0x01000105, 0x01000106);  // inside the word
    AddStep();
    batch.AddByte(0x200, 9);
    EXPECT_FALSE(batch.Commit(memory));
    // The dword went out again on its own; the word failed; nothing after it was tried.
    std::vector<FakeGame::ByteWrite> expected = {
        {0x01000100, 1}, {0x01000101, 2}, {0x01000102, 3}, {0x01000103, 4}};
    // Only successful writes are listed, so the refused eight-byte call leaves no entry.
    EXPECT_EQ(game.ByteWrites(), expected);
    // The byte at offset 0x104 is writable but stays 0xEE, because a write that touches a refused
    // byte changes nothing.
    EXPECT_EQ(game.Peek(0x01000104, 4), (Bytes{0xEE, 0xEE, 0xEE, 0xEE}));
    EXPECT_EQ(game.Peek(0x01000200), 0xEE);
    EXPECT_TRUE(batch.IsEmpty());
}

// Made() is exact whichever write fails: the guest events clear their options by it.
TEST_F(WriteBatchTest, MadeCountsTheWritesBeforeTheOneRefused) {
    const struct {
        const char* name;
        std::uint32_t refused;  // the byte refused, or 0 for none
        std::size_t made;
    } cases[] = {
        {"none refused", 0, 5},
        {"the dword's first byte", 0x01000100, 0},
        {"inside the word", 0x01000105, 1},
        {"the run's last byte", 0x01000107, 3},
        {"the write after the run", 0x01000200, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        game.Map(0x01000000, 0x1000, 0xEE);  // writable again
        if (c.refused != 0) game.SetUnwritable(c.refused, c.refused + 1);
        AddStep();
        batch.AddByte(0x200, 9);
        EXPECT_EQ(batch.Commit(memory), c.refused == 0);
        EXPECT_EQ(batch.Made(), c.made);
    }
}

TEST_F(WriteBatchTest, ASingleFailedWriteIsNotRetried) {
    game.SetUnwritable(0x01000100, 0x01000101);
    batch.AddByte(0x100, 1);
    batch.AddByte(0x200, 2);
    EXPECT_FALSE(batch.Commit(memory));
    // A run of one write has no smaller parts to replay, and the byte at 0x200 is not tried after
    // the failure.
    EXPECT_EQ(game.CountCalls(Kind::Write), 1);
}

TEST_F(WriteBatchTest, TheSnapshotSeesWhatWasWrittenAndNothingElse) {
    CMemorySnapshot copy = memory.ReadBlock(0x100, 0x10);
    game.SetUnwritable(0x01000106, 0x01000107);
    AddStep();
    // The joined call fails, then the dword and word succeed in the replay and are copied into the
    // snapshot. The byte at 0x106 fails, so the snapshot keeps its old 0xEE.
    EXPECT_FALSE(batch.Commit(memory, &copy));
    EXPECT_EQ(copy.Dword(0x100), 0x04030201u);
    EXPECT_EQ(copy.Word(0x104), 0x0605);
    EXPECT_EQ(copy.Byte(0x106), 0xEE);
}

}  // namespace
