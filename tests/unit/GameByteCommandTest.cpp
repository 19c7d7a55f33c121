/*
 * Runs each one-byte game command through the app against the fake game and checks three outcomes:
 * the byte lands and its text is posted, a refused write gives an error box and no text, and an
 * absent game gives a warning and quit code 1. One table of cases feeds all three tests, and a
 * last test compares it with the command tables, so a new row there without a case fails.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ResourceFiles.h"
#include "app/GameByteCommands.h"
#include "app/TarvixTrainerApp.h"
#include "fakes/GameTest.h"
#include "gamelink/AddressSignatureTable.h"
#include "gamelink/GameMemory.h"
#include "res/resource.h"
#include "sim/GameLayout.h"

using Bytes = std::vector<std::uint8_t>;

namespace {

constexpr std::uint32_t kBase = 0x01000000;

// The byte each command writes, named from the game's side.
struct ByteCase {
    int id;
    std::uint32_t relative;
    std::uint8_t value;
    const char* posted;
};

class GameByteCommandTest : public GameTest, public ::testing::WithParamInterface<ByteCase> {
protected:
    std::string PostedText() {
        // Reads a fixed 71 bytes and cuts them at the first zero, so a text area that starts with
        // zero gives an empty string.
        Bytes text = game.Peek(kBase + 0x4643B9, 71);
        return std::string(text.begin(), std::find(text.begin(), text.end(), 0));
    }
    CTarvixTrainerApp app;
};

TEST_P(GameByteCommandTest, WritesItsByteAndConfirms) {
    const ByteCase& c = GetParam();
    MapDataArea(kBase);
    // The starting value 0x33 (51) equals none of the expected values, so a command that writes
    // nothing fails, even the one whose value is 0.
    game.Poke(kBase + c.relative, {0x33});
    ASSERT_TRUE(app.OnCommand(c.id));
    EXPECT_EQ(game.Peek(kBase + c.relative), c.value);
    EXPECT_EQ(PostedText(), c.posted);
    EXPECT_TRUE(shell.messages.empty());
}

TEST_P(GameByteCommandTest, AFailedWriteIsReportedAndNothingIsPosted) {
    const ByteCase& c = GetParam();
    MapDataArea(kBase);
    // The refused range is one byte long and leaves the text area writable, so an empty text means
    // that the command did not try to post.
    game.SetUnwritable(kBase + c.relative, kBase + c.relative + 1);
    app.OnCommand(c.id);
    ASSERT_EQ(shell.messages.size(), 1u);
    EXPECT_EQ(shell.messages[0].caption, "Error");
    EXPECT_EQ(PostedText(), "");
}

TEST_P(GameByteCommandTest, WithoutTheGameItWarnsAndQuitsUntilDiscoveryHasRun) {
    game.SetRunning(false);
    app.OnCommand(GetParam().id);
    ASSERT_EQ(shell.messages.size(), 1u);
    EXPECT_EQ(shell.messages[0].caption, "Warning");
    EXPECT_EQ(shell.quitCodes, std::vector<int>{1});
}

const ByteCase kCases[] = {
    {ID_PARK_ZERO_INTEREST, sim::kInterestRate, 0, "Interest Rate Set to Zero"},
    {ID_TRAM_HUGE, sim::kTramGuests, 255, "Huge Tram Has Arrived!"},
    {ID_TRAM_LARGE, sim::kTramGuests, 75, "Large Tram Has Arrived!"},
    {ID_TRAM_MEDIUM, sim::kTramGuests, 50, "Medium Tram Has Arrived!"},
    {ID_TRAM_SMALL, sim::kTramGuests, 16, "Small Tram Has Arrived!"},
};

INSTANTIATE_TEST_SUITE_P(Commands, GameByteCommandTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ByteCase>& info) {
                             return CommandName(info.param.id);
                         });

// A row of a one-byte table without a case here would go untested.
TEST(GameByteCommandCases, EveryTableRowHasACase) {
    for (std::span<const GameByteCommand> table : kGameByteTables) {
        for (const GameByteCommand& command : table) {
            EXPECT_TRUE(std::any_of(std::begin(kCases), std::end(kCases),
                                    [&](const ByteCase& c) { return c.id == command.id; }))
                << CommandName(command.id) << " has no case in GameByteCommandTest";
        }
    }
}

}  // namespace
