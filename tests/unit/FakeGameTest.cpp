// The fake game's log of writes: the fuzz checks take from it what reached the game, a failed
// write's partial copy included, so its count must be what the memory got.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "fakes/FakeGame.h"

namespace {

TEST(FakeGameTest, AWriteLogsTheBytesThatReachedMemory) {
    constexpr std::uint32_t kAt = 0x401000;
    const struct {
        const char* name;
        int unwritable;  // offset of an unwritable byte; -1: none
        bool partial;
        bool failFirst;  // the write is the nth that fails
        bool vanished;
        std::uint32_t written;
    } cases[] = {
        {"succeeds", -1, false, false, false, 4},
        {"meets an unwritable byte", 2, false, false, false, 0},
        {"meets it, copying the part before", 2, true, false, false, 2},
        {"fails as the nth, copying what it can", -1, true, true, false, 4},
        {"fails as the nth, copying nothing", -1, false, true, false, 0},
        {"the game has gone", -1, true, false, true, 0},
    };
    const std::vector<std::uint8_t> bytes = {1, 2, 3, 4};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeGame game;
        game.Map(kAt, 0x10, 0xEE);
        const tarvix::ProcessHandle process = game.OpenProcess(0, FakeGame::kProcessId);
        if (c.unwritable >= 0) game.SetUnwritable(kAt + c.unwritable, kAt + c.unwritable + 1);
        game.WritePartially(c.partial);
        if (c.failFirst) game.FailNthWrite(1);
        if (c.vanished) game.VanishAfterCalls(0);
        std::uint32_t reported = 99;
        game.Write(process, kAt, bytes.data(), 4, &reported);
        const FakeGame::Call& call = game.Calls().back();
        ASSERT_EQ(call.kind, FakeGame::CallKind::Write);
        EXPECT_EQ(call.written, c.written);
        EXPECT_EQ(reported, c.written);
        std::vector<std::uint8_t> expected(4, 0xEE);
        std::copy_n(bytes.begin(), c.written, expected.begin());
        EXPECT_EQ(game.Peek(kAt, 4), expected);
    }
}

}  // namespace
