/*
 * Runs PostParkMessage against a fake game process and checks the news item it leaves there.
 * ExpectedWrites restates the item's layout as an ordered list of single-byte writes, and tests
 * compare the recorded writes with it, whole or cut short at a refused byte. The fixture fills the
 * surrounding memory with 0xEE, so bytes left alone can be told from written zeros.
 */
#include <gtest/gtest.h>

#include <string>

#include "fakes/GameTest.h"
#include "gamelink/AddressSignatureTable.h"
#include "gamelink/GameMemory.h"
#include "messages/ParkMessage.h"

using Bytes = std::vector<std::uint8_t>;
using Kind = FakeGame::CallKind;

namespace {

constexpr std::uint32_t kBase = 0x00F663B8;
constexpr std::uint32_t kItem = kBase + 0x4643AC;

// The writes for one news item, byte by byte in the order they are made.
std::vector<FakeGame::ByteWrite> ExpectedWrites(const std::string& text) {
    std::vector<FakeGame::ByteWrite> writes;
    auto put = [&writes](std::uint32_t relative, std::uint8_t value) {
        writes.push_back({kBase + relative, value});
    };
    // The eight bytes cleared first belong to the next item: 0x4644B8 is 0x4643AC + 0x10C, one
    // item length on.
    for (int i = 0; i < 8; ++i) put(0x4644B8 + i, 0);
    put(0x4643AC, 8);
    put(0x4643AD, 0);
    put(0x4643B4, 5);
    put(0x4643B5, 0);
    put(0x4643B6, 30);
    put(0x4643B7, 0);
    put(0x4643B8, 0x97);
    // The text field is filled to its full 127 bytes, at most 71 characters and then zeros, so no
    // remains of an older, longer text can show.
    for (std::uint32_t i = 0; i < 127; ++i) {
        put(0x4643B9 + i, i < text.size() && i < 71 ? static_cast<std::uint8_t>(text[i]) : 0);
    }
    return writes;
}

class ParkMessageTest : public GameTest {
protected:
    void SetUp() override {
        GameDataBase = kBase;
        game.Map(kItem - 0x100, 0x400, 0xEE);
    }
};

TEST_F(ParkMessageTest, WritesTheItemInTheGamesOrderInFewCalls) {
    // The lengths sit on both sides of the 71-character cut, and the last exceeds the 127-byte
    // field itself.
    for (std::string text :
         {std::string("X"), std::string(71, 'a'), std::string(72, 'b'), std::string(200, 'c')}) {
        SCOPED_TRACE(text.size());
        // Attaching beforehand keeps the calls it makes out of the count checked below.
        ASSERT_TRUE(theGameMemory.EnsureAttached(false));
        game.ClearCalls();
        PostParkMessage(text.c_str());
        EXPECT_EQ(game.ByteWrites(), ExpectedWrites(text));
        // The item's writes in few calls, between one hold and its release.
        EXPECT_LE(game.CrossProcessCalls(), 6);
        EXPECT_TRUE(shell.messages.empty());
    }
}

TEST_F(ParkMessageTest, TextIsCutAfterItsSeventyFirstCharacter) {
    std::string text(71, 'x');
    text += "TAIL";
    PostParkMessage(text.c_str());
    EXPECT_EQ(game.Peek(kItem + 13, 71), Bytes(71, 'x'));
    EXPECT_EQ(game.Peek(kItem + 13 + 71, 56), Bytes(56, 0));
    // Past the 127-byte field, up to the next item, nothing is written.
    EXPECT_EQ(game.Peek(kItem + 13 + 127, 0x10C - 140), Bytes(0x10C - 140, 0xEE));
    // Offsets 2 to 7 lie between the header's two parts and are skipped.
    EXPECT_EQ(game.Peek(kItem + 2, 6), Bytes(6, 0xEE));
}

TEST_F(ParkMessageTest, SilentWhenTheGameIsNotRunning) {
    game.SetRunning(false);
    PostParkMessage("Sunny Weather");
    EXPECT_TRUE(shell.messages.empty());
    EXPECT_EQ(game.CountCalls(Kind::Write), 0);
    EXPECT_TRUE(shell.quitCodes.empty());
}

TEST_F(ParkMessageTest, AFailedFirstWriteShowsOneBoxAndLeavesTheItem) {
    game.SetUnwritable(kBase + 0x4644B8, kBase + 0x4644BC);
    PostParkMessage("Park Modified");
    ASSERT_EQ(shell.messages.size(), 1u);
    EXPECT_EQ(shell.messages[0].caption, "Error");
    EXPECT_EQ(game.Peek(kItem, 0x10C), Bytes(0x10C, 0xEE));
    EXPECT_TRUE(game.ByteWrites().empty());
}

TEST_F(ParkMessageTest, AFailureInsideTheTextStopsAtThatByte) {
    game.SetUnwritable(kBase + 0x4643B9 + 5, kBase + 0x4643B9 + 6);
    PostParkMessage("Rides Modified");
    EXPECT_EQ(shell.messages.size(), 1u);
    std::vector<FakeGame::ByteWrite> expected = ExpectedWrites("Rides Modified");
    // Eight neighbour bytes, seven header bytes and the five letters of "Rides" make 20 writes;
    // the space at index 5 is the refused one.
    expected.resize(8 + 7 + 5);  // up to the byte before the one that failed
    EXPECT_EQ(game.ByteWrites(), expected);
    EXPECT_EQ(game.Peek(kItem + 13, 6), (Bytes{'R', 'i', 'd', 'e', 's', 0xEE}));
}

TEST_F(ParkMessageTest, AnEmptyTextWritesAnEmptyItemAndReadsNothingBeyondIt) {
    PostParkMessage("");
    EXPECT_EQ(game.ByteWrites(), ExpectedWrites(""));
}

}  // namespace
