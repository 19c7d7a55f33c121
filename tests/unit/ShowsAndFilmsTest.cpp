/*
 * Runs the command that replaces seven show and film titles in the game's memory with those of a
 * chosen group, against a fake game process. The fixture maps the region that holds the titles,
 * enters their addresses in rows 2 to 8 of AddressSignatureTable and puts a zero byte behind each
 * title. The tests alter table rows or memory first, then call the command and compare the bytes
 * left behind, the recorded writes, the message boxes and the posted text.
 */
#include <gtest/gtest.h>

#include <string>

#include "ParkTestFixture.h"
#include "park/ShowsAndFilms.h"

using Bytes = std::vector<std::uint8_t>;
using Kind = FakeGame::CallKind;

namespace {

// The UK build's seven texts and their widths.
struct Target {
    std::uint32_t address;
    // Counts the padding spaces but not the zero byte that follows the text.
    std::uint32_t width;
};
const Target kTargets[7] = {{0x9B1D06, 25}, {0x9B1D20, 22}, {0x9B1D6A, 21}, {0x9B1D80, 24},
                            {0x9B1D99, 24}, {0x9BB5B7, 14}, {0x9BB5C6, 14}};

class ShowsAndFilmsTest : public ParkTest {
protected:
    ShowsAndFilmsTest() {
        // The range ends at 0x9BC000, beyond the last title's end at 0x9BB5D4. No title contains
        // 0xAA, so a byte that still holds it was not written.
        game.Map(0x9B1000, 0xB000, 0xAA);
        for (int i = 0; i < 7; ++i) {
            AddressSignatureTable[2 + i].foundAddress = AbsoluteAddress{kTargets[i].address};
            // For the first text this is 0x9B1D06 + 25 = 0x9B1D1F, directly before the second text
            // at 0x9B1D20.
            game.Poke(kTargets[i].address + kTargets[i].width, {0});  // the game's terminator
        }
    }

    std::string TextAt(int i) const {
        // Reads the full width instead of stopping at a zero, so missing padding shows up as a
        // mismatch.
        Bytes bytes = game.Peek(kTargets[i].address, kTargets[i].width);
        return std::string(bytes.begin(), bytes.end());
    }
};

TEST_F(ShowsAndFilmsTest, EachGroupFillsEveryTextToItsWidth) {
    const struct {
        std::int16_t group;
        const char* posted;
        const char* titles[7];
    } cases[] = {
        {0,
         "Six Flags Films And Shows",
         {"Batman Thrill Spectacular", "Chevy Venture Roadshow", "Denin and Diamonds   ",
          "Batman&Robin Action Show", "Looney Tunes Rockin'Road", "Batman Theme  ",
          "Superman Theme"}},
        {1,
         "Cedar Fair Films And Shows",
         {"Snoopy Rocks! On Ice     ", "Splash 2003           ", "Hooray For Hollywood ",
          "Knott's Wild West Show  ", "Lazer Light Spectacular ", "Rollercoast   ",
          "MillenniumForc"}},
        {2,
         "Paramount Films And Shows",
         {"7th Portal               ", "Karaoke 2003          ", "Smash Factory        ",
          "Wide Open Country       ", "Pop Fusion              ", "Flight of Fear",
          "Top Gun Theme "}},
        {3,
         "Disney Films And Shows",
         {"Legend Of the Lion King  ", "Enchanted Tiki Room   ", "Sword In The Stone   ",
          "Hunchback Of Notre Dame ", "Fantasmic!              ", "Fantasia      ",
          "Small World   "}},
    };
    // Each group after another: every text is overwritten whole each time.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.posted);
        game.ClearCalls();
        ShowsAndFilmsCommand(c.group);
        for (int i = 0; i < 7; ++i) {
            EXPECT_EQ(TextAt(i), c.titles[i]) << i;
            EXPECT_EQ(game.Peek(kTargets[i].address + kTargets[i].width), 0) << i;
        }
        // The widths add up to 144: 25 + 22 + 21 + 24 + 24 + 14 + 14. A written terminator would
        // raise the count.
        EXPECT_EQ(GameWrites().size(), 144u);
        int titleCalls = 0;
        for (const auto& call : game.Calls()) {
            // Only calls inside the mapped title range count, which keeps writes made elsewhere
            // out of the total.
            if (call.kind == Kind::Write && call.address >= 0x9B1000 && call.address < 0x9BC000) {
                ++titleCalls;
            }
        }
        EXPECT_EQ(titleCalls, 7);  // one call per title
        EXPECT_EQ(PostedText(), c.posted);
    }
}

TEST_F(ShowsAndFilmsTest, RowWithoutTextLengthIsSkipped) {
    // Row 4 belongs to the third text, the one of width 21 at 0x9B1D6A.
    AddressSignatureTable[4].textLength = 0;
    AddressSignatureTable[4].foundAddress =
        AbsoluteAddress{};  // unknown as well: not needed, so no warning
    ShowsAndFilmsCommand(0);
    EXPECT_EQ(GameWrites().size(), 144u - 21u);
    EXPECT_EQ(game.Peek(0x9B1D6A), 0xAA);
    EXPECT_TRUE(shell.messages.empty());
    EXPECT_EQ(PostedText(), "Six Flags Films And Shows");
}

TEST_F(ShowsAndFilmsTest, VersionWithoutShowTextsWritesNothingAndSaysWhy) {
    for (int row = 2; row <= 8; ++row)
        AddressSignatureTable[row].foundAddress = AbsoluteAddress{};  // German
    game.Poke(kBase, {0x34, 0x12});
    ShowsAndFilmsCommand(0);
    EXPECT_EQ(game.CountCalls(Kind::Write), 0);
    EXPECT_EQ(game.Peek(kBase, 2), (Bytes{0x34, 0x12}));  // the game date, where row 0 would land
    ASSERT_EQ(shell.messages.size(), 1u);
    EXPECT_EQ(shell.messages[0].text,
              "This command is not available for this version of the game.");
    EXPECT_EQ(shell.messages[0].caption, "Warning");
    EXPECT_EQ(PostedText(), "");
}

TEST_F(ShowsAndFilmsTest, OneUnknownTextStopsTheWholeRenaming) {
    // The unknown row is the last one. Checking each row just before writing it would already have
    // changed six titles, so the expected zero writes require all rows to be checked first.
    AddressSignatureTable[8].foundAddress = AbsoluteAddress{};
    EXPECT_FALSE(RenameShowsAndFilms(0));
    EXPECT_EQ(game.CountCalls(Kind::Write), 0);
    EXPECT_EQ(shell.messages.size(), 1u);
}

TEST_F(ShowsAndFilmsTest, FailedWriteStopsThereAndPostsNothing) {
    // The end of the range is exclusive, so a single byte refuses the write: the fourth letter of
    // the fourth title. "Wid" arrives, the "e" fails, and the fifth title at 0x9B1D99 stays as it
    // was.
    game.SetUnwritable(0x9B1D80 + 3, 0x9B1D80 + 4);
    ShowsAndFilmsCommand(2);
    EXPECT_EQ(FailureBoxes(), 1);
    EXPECT_EQ(PostedText(), "");
    EXPECT_EQ(TextAt(2), "Smash Factory        ");
    EXPECT_EQ(game.Peek(0x9B1D80, 4), (Bytes{'W', 'i', 'd', 0xAA}));
    EXPECT_EQ(game.Peek(0x9B1D99), 0xAA);
}

// What the scan found is absolute, below the boundary too: the texts are written there, not
// into the park data at those relative addresses.
TEST_F(ShowsAndFilmsTest, TextsFoundBelowTheBoundaryAreWrittenWhereTheyWereFound) {
    game.Map(0x480000, 0x200, 0xAA);
    for (int i = 0; i < 7; ++i) {
        // Steps of 0x40 leave room for the widest text of 25 bytes. The last one ends at 0x480180
        // + 14 = 0x48018E, inside the mapped 0x200 bytes.
        AddressSignatureTable[2 + i].foundAddress = AbsoluteAddress{0x480000u + 0x40u * i};
    }
    ASSERT_TRUE(RenameShowsAndFilms(kShowsDisney));
    Bytes first = game.Peek(0x480000, 25);
    EXPECT_EQ(std::string(first.begin(), first.end()), "Legend Of the Lion King  ");
    for (const FakeGame::ByteWrite& w : GameWrites()) {
        EXPECT_TRUE(w.address >= 0x480000 && w.address < 0x480200) << std::hex << w.address;
    }
}

}  // namespace
