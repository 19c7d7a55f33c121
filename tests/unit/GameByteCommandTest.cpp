/*
 * Sends menu commands that each set one byte in the game through the application object, and
 * checks the byte, the confirming text and the failure paths. Each test body runs once per row of
 * the table at the end, so another command of this kind can be covered by adding a row.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/TarvixTrainerApp.h"
#include "fakes/GameTest.h"
#include "gamelink/AddressSignatureTable.h"
#include "gamelink/GameMemory.h"
#include "res/resource.h"

using Bytes = std::vector<std::uint8_t>;

namespace {

constexpr std::uint32_t kBase = 0x01000000;

struct ByteCase {
    const char* name;
    int id;
    std::uint32_t relative;
    std::uint8_t value;
    const char* posted;
};

class GameByteCommandTest : public GameTest, public ::testing::WithParamInterface<ByteCase> {
protected:
    std::string PostedText() {
        // Cuts the 71-byte text area at its first zero; with no zero in it, all 71 characters are
        // returned.
        Bytes text = game.Peek(kBase + 0x4643B9, 71);
        return std::string(text.begin(), std::find(text.begin(), text.end(), 0));
    }
    CTarvixTrainerApp app;
};

TEST_P(GameByteCommandTest, WritesItsByteAndConfirms) {
    const ByteCase& c = GetParam();
    MapDataArea(kBase);
    // 0x33 is 51, which no row writes (0, 255, 75, 50, 16), so a command that did nothing would
    // fail.
    game.Poke(kBase + c.relative, {0x33});
    ASSERT_TRUE(app.OnCommand(c.id));
    EXPECT_EQ(game.Peek(kBase + c.relative), c.value);
    EXPECT_EQ(PostedText(), c.posted);
    EXPECT_TRUE(shell.messages.empty());
}

TEST_P(GameByteCommandTest, AFailedWriteIsReportedAndNothingIsPosted) {
    const ByteCase& c = GetParam();
    MapDataArea(kBase);
    // Only the command's byte refuses writes; the text area still takes them, so an empty text
    // means that posting was skipped.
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

INSTANTIATE_TEST_SUITE_P(
    Commands, GameByteCommandTest,
    ::testing::Values(
        ByteCase{"ZeroInterest", ID_PARK_ZERO_INTEREST, 0x3F2FA2, 0, "Interest Rate Set to Zero"},
        ByteCase{"HugeTram", ID_TRAM_HUGE, 0x3F1D45, 255, "Huge Tram Has Arrived!"},
        ByteCase{"LargeTram", ID_TRAM_LARGE, 0x3F1D45, 75, "Large Tram Has Arrived!"},
        ByteCase{"MediumTram", ID_TRAM_MEDIUM, 0x3F1D45, 50, "Medium Tram Has Arrived!"},
        ByteCase{"SmallTram", ID_TRAM_SMALL, 0x3F1D45, 16, "Small Tram Has Arrived!"}),
    [](const ::testing::TestParamInfo<ByteCase>& info) { return info.param.name; });

}  // namespace
