#include <gtest/gtest.h>

#include <map>
#include <set>

#include "fakes/GameTest.h"
#include "gamelink/AddressSignatureTable.h"
#include "gamelink/GameMemory.h"
#include "gamelink/PausedEdit.h"

using Kind = FakeGame::CallKind;
using Bytes = std::vector<std::uint8_t>;

namespace {

constexpr std::uint32_t kBase = 0x01000000;
constexpr std::uint32_t kRegion = 0x1000;  // relative
constexpr std::uint32_t kRegionLength = 0x4000;

struct QueuedWrite {
    std::uint32_t address;  // relative
    Bytes bytes;
};

// Scattered writes of a walk, overlapping ones among them, in their order.
std::vector<QueuedWrite> WalkWrites() {
    std::vector<QueuedWrite> writes;
    for (std::uint32_t i = 0; i < 40; ++i) {
        writes.push_back({kRegion + 0x10 + 0x140 * i, {static_cast<std::uint8_t>(i + 1)}});
        writes.push_back({kRegion + 0x12 + 0x140 * i, {0xA0, static_cast<std::uint8_t>(i)}});
    }
    writes.push_back({kRegion + 0x10, {0x77}});  // the first byte again, last
    return writes;
}

class PausedEditTest : public GameTest {
protected:
    void SetUp() override {
        GameDataBase = kBase;
        game.Map(kBase, 0x10000);
        for (std::uint32_t a = 0; a < 0x10000; ++a) {
            game.Poke(kBase + a, {static_cast<std::uint8_t>(a * 7 + 3)});
        }
        ASSERT_TRUE(memory.EnsureAttached(false));
        game.ClearCalls();
    }

    // The game as writing one write at a time would leave it: each write in order, stopping at
    // the first that meets an unwritable byte, whose bytes before that one a platform that
    // copies part of a call leaves written.
    std::map<std::uint32_t, std::uint8_t> OneAtATime(const std::vector<QueuedWrite>& writes,
                                                     const std::set<std::uint32_t>& unwritable,
                                                     bool partial = false) {
        std::map<std::uint32_t, std::uint8_t> state;
        for (std::uint32_t a = 0; a < kRegionLength; ++a) {
            state[kBase + kRegion + a] = game.Peek(kBase + kRegion + a);
        }
        for (const QueuedWrite& write : writes) {
            bool blocked = false;
            for (std::uint32_t i = 0; i < write.bytes.size(); ++i) {
                if (unwritable.count(kBase + write.address + i)) blocked = true;
            }
            if (blocked) {
                for (std::uint32_t i = 0; partial && i < write.bytes.size() &&
                                          !unwritable.count(kBase + write.address + i);
                     ++i) {
                    state[kBase + write.address + i] = write.bytes[i];
                }
                break;
            }
            for (std::uint32_t i = 0; i < write.bytes.size(); ++i) {
                state[kBase + write.address + i] = write.bytes[i];
            }
        }
        return state;
    }

    bool Run(const std::vector<QueuedWrite>& writes) {
        CPausedEdit edit(memory, kRegion, kRegionLength);
        for (const QueuedWrite& write : writes) {
            edit.Add(write.address, write.bytes.data(),
                     static_cast<std::uint32_t>(write.bytes.size()));
        }
        return edit.Commit();
    }

    void ExpectState(const std::map<std::uint32_t, std::uint8_t>& expected) {
        for (const auto& [address, value] : expected) {
            ASSERT_EQ(game.Peek(address), value) << std::hex << address;
        }
    }

    CGameMemory memory;
};

TEST_F(PausedEditTest, HeldEditReadsOnceAndWritesTheStretchBackInOneCall) {
    std::vector<QueuedWrite> writes = WalkWrites();
    auto expected = OneAtATime(writes, {});
    ASSERT_TRUE(Run(writes));
    ExpectState(expected);
    std::vector<Kind> kinds;
    for (const FakeGame::Call& call : game.Calls()) kinds.push_back(call.kind);
    // The protections of the written stretch are asked once, so that no call spans two.
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Hold, Kind::Read, Kind::ReadableRanges, Kind::Write,
                                        Kind::Release}));
    const FakeGame::Call& write = game.Calls()[3];
    EXPECT_TRUE(write.held);
    // From the first written byte to the last, nothing beyond.
    EXPECT_EQ(write.address, kBase + kRegion + 0x10);
    EXPECT_EQ(write.address + write.length, kBase + kRegion + 0x12 + 0x140 * 39 + 2);
    EXPECT_FALSE(game.IsHeld());
}

TEST_F(PausedEditTest, RefusedHoldSendsTheWritesInTheirOrder) {
    game.RefuseHold(true);
    std::vector<QueuedWrite> writes = WalkWrites();
    auto expected = OneAtATime(writes, {});
    ASSERT_TRUE(Run(writes));
    ExpectState(expected);
    std::vector<FakeGame::ByteWrite> sequence;
    for (const QueuedWrite& write : writes) {
        for (std::uint32_t i = 0; i < write.bytes.size(); ++i) {
            sequence.push_back({kBase + write.address + i, write.bytes[i]});
        }
    }
    EXPECT_EQ(game.ByteWrites(), sequence);
    EXPECT_FALSE(game.IsHeld());
}

// An unwritable byte inside the stretch: the same stop and the same bytes as one at a time,
// whether the failed call wrote nothing or the part before the byte.
TEST_F(PausedEditTest, AFailedWriteBackLeavesWhatOneAtATimeLeaves) {
    struct Case {
        std::uint32_t unwritable;  // relative
        bool partial;
    };
    const Case cases[] = {
        {kRegion + 0x10, false},                  // the very first write
        {kRegion + 0x10, true},                   // ... which the last write touches again
        {kRegion + 0x12 + 0x140 * 20, false},     // a middle word
        {kRegion + 0x13 + 0x140 * 20, true},      // its second byte, the first written partially
        {kRegion + 0x12 + 0x140 * 39 + 1, true},  // the last byte of the stretch
        {kRegion + 0x11 + 0x140 * 5, true},       // a gap byte: no write meets it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.unwritable << " partial " << c.partial);
        game.Map(kBase, 0x10000);  // every byte writable again
        SetUp();
        game.WritePartially(c.partial);
        game.SetUnwritable(kBase + c.unwritable, kBase + c.unwritable + 1);
        std::vector<QueuedWrite> writes = WalkWrites();
        auto expected = OneAtATime(writes, {kBase + c.unwritable}, c.partial);
        bool blocked = expected != OneAtATime(writes, {});
        EXPECT_EQ(Run(writes), !blocked);
        ExpectState(expected);
        EXPECT_FALSE(game.IsHeld());
    }
}

// A page that cannot be read splits the region: one write-back call on each side of it, and
// no call meets it, also when a refused byte on either side makes the writes go out again.
// The last writes come back to both sides, so that a refused byte leaves bytes on each side to
// be put back to what one at a time leaves.
TEST_F(PausedEditTest, UnreadableBytesAreNeverWrittenAsFill) {
    const std::vector<QueuedWrite> writes = {{kRegion + 0x800, {1}},  {kRegion + 0xF00, {2}},
                                             {kRegion + 0x2100, {3}}, {kRegion + 0x2800, {4}},
                                             {kRegion + 0x800, {5}},  {kRegion + 0x2100, {6}}};
    const struct {
        std::uint32_t unwritable;  // relative; 0: none
        bool partial;
    } cases[] = {
        {0, false}, {kRegion + 0xF00, true}, {kRegion + 0x2800, true}, {kRegion + 0x2100, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.unwritable << " partial " << c.partial);
        game.Map(kBase, 0x10000);
        SetUp();
        game.SetUnreadable(kBase + kRegion + 0x1000, kBase + kRegion + 0x2000);
        game.WritePartially(c.partial);
        std::set<std::uint32_t> refused;
        if (c.unwritable != 0) {
            game.SetUnwritable(kBase + c.unwritable, kBase + c.unwritable + 1);
            refused.insert(kBase + c.unwritable);
        }
        auto expected = OneAtATime(writes, refused, c.partial);
        EXPECT_EQ(Run(writes), c.unwritable == 0);
        ExpectState(expected);
        for (const FakeGame::Call& call : game.Calls()) {
            if (call.kind != Kind::Write) continue;
            EXPECT_TRUE(call.address + call.length <= kBase + kRegion + 0x1000 ||
                        call.address >= kBase + kRegion + 0x2000)
                << std::hex << call.address;
        }
        if (c.unwritable == 0) {
            EXPECT_EQ(game.CountCalls(Kind::Write), 2);
        }
    }
}

TEST_F(PausedEditTest, AWriteWhereTheCopyCouldNotReadGoesOutAsQueued) {
    game.SetUnreadable(kBase + kRegion + 0x1000, kBase + kRegion + 0x1001);
    std::vector<QueuedWrite> writes = {
        {kRegion + 0x800, {1}}, {kRegion + 0x1000, {2}}, {kRegion + 0x1800, {3}}};
    ASSERT_TRUE(Run(writes));
    EXPECT_EQ(game.ByteWrites(), (std::vector<FakeGame::ByteWrite>{{kBase + kRegion + 0x800, 1},
                                                                   {kBase + kRegion + 0x1000, 2},
                                                                   {kBase + kRegion + 0x1800, 3}}));
    EXPECT_FALSE(game.IsHeld());
}

TEST_F(PausedEditTest, TheGameIsLetGoOnEveryPath) {
    {
        CPausedEdit edit(memory, kRegion, kRegionLength);
        EXPECT_TRUE(game.IsHeld());
        edit.AddByte(kRegion, 1);
    }  // never committed
    EXPECT_FALSE(game.IsHeld());
    EXPECT_EQ(game.CountCalls(Kind::Write), 0);

    // The game goes away in the middle of the write-back.
    game.ClearCalls();
    game.VanishAfterCalls(2);
    EXPECT_FALSE(Run(WalkWrites()));
    EXPECT_FALSE(game.IsHeld());
    EXPECT_EQ(game.Calls().back().kind, Kind::Release);
}

TEST_F(PausedEditTest, ReadsSeeTheQueuedWrites) {
    CPausedEdit edit(memory, kRegion, kRegionLength);
    edit.AddWord(kRegion + 4, 0xBEEF);
    EXPECT_EQ(edit.Word(kRegion + 4), 0xBEEF);
    EXPECT_EQ(edit.Byte(kRegion + 6), static_cast<std::uint8_t>((kRegion + 6) * 7 + 3));
    EXPECT_TRUE(edit.Commit());
    EXPECT_FALSE(edit.IsHolding());
}

// A store written every 16 bytes, in address order, as the whole-map walks write it.
std::vector<QueuedWrite> StoreWrites() {
    std::vector<QueuedWrite> writes;
    for (std::uint32_t at = 0; at < kRegionLength; at += 16) {
        writes.push_back({kRegion + at + 5, {static_cast<std::uint8_t>(at / 16)}});
    }
    return writes;
}

// Refused pages while held: the end state of one at a time, in a handful of held calls rather
// than a search down to single bytes.
TEST_F(PausedEditTest, ARefusedPageStaysAShortFailure) {
    const struct {
        const char* name;
        std::uint32_t begin, end;  // relative
        bool partial;
    } cases[] = {
        {"one page, nothing written", kRegion + 0x1000, kRegion + 0x2000, false},
        {"one page, the part before written", kRegion + 0x1000, kRegion + 0x2000, true},
        {"the upper half", kRegion + 0x2000, kRegion + kRegionLength, false},
        {"the upper half, written up to it", kRegion + 0x2000, kRegion + kRegionLength, true},
        {"a single byte mid-page", kRegion + 0x1805, kRegion + 0x1806, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        game.Map(kBase, 0x10000);
        SetUp();
        game.WritePartially(c.partial);
        game.SetUnwritable(kBase + c.begin, kBase + c.end);
        std::set<std::uint32_t> refused;
        for (std::uint32_t a = c.begin; a < c.end; ++a) refused.insert(kBase + a);
        const std::vector<QueuedWrite> writes = StoreWrites();
        auto expected = OneAtATime(writes, refused, c.partial);
        EXPECT_FALSE(Run(writes));
        ExpectState(expected);
        // Measured: 4 to 6 write calls.
        EXPECT_LE(game.CountCalls(Kind::Write), 8);
        EXPECT_FALSE(game.IsHeld());
    }
}

// Bytes of another protection between two writes: a call on each side, none across them.
TEST_F(PausedEditTest, NoWriteBackCallSpansTwoProtections) {
    game.SetUnwritable(kBase + kRegion + 0x1000, kBase + kRegion + 0x1100);
    const std::vector<QueuedWrite> writes = {{kRegion + 0x10, {1}}, {kRegion + 0x3000, {2}}};
    ASSERT_TRUE(Run(writes));
    ExpectState(OneAtATime(writes, {}));
    EXPECT_EQ(game.CountCalls(Kind::Write), 2);
    for (const FakeGame::Call& call : game.Calls()) {
        if (call.kind != Kind::Write) continue;
        EXPECT_TRUE(call.address + call.length <= kBase + kRegion + 0x1000 ||
                    call.address >= kBase + kRegion + 0x1100)
            << std::hex << call.address;
    }
}

// A region longer than a copy can be ends at the copy's bound: nothing is read or written past
// it (the sanitizers watch the copy's buffers).
TEST_F(PausedEditTest, ARegionBeyondTheCopysBoundEndsThere) {
    CPausedEdit edit(memory, kRegion, kMaxSnapshotLength + 0x1000);
    edit.AddByte(kRegion + 0x10, 0x5A);
    EXPECT_TRUE(edit.Commit());
    EXPECT_EQ(game.Peek(kBase + kRegion + 0x10), 0x5A);
    EXPECT_FALSE(game.IsHeld());
}

}  // namespace
