/*
 * Runs the custom message dialog (143) and ClearMessages against a fake game and checks which
 * bytes land in its memory, in what order and in how many calls. A test queues a script that works
 * the controls while DoModal runs: 1038 and 1039 take the two lines, 1045 the colour, and OK
 * composes the item and writes it. The colour lives in the global g_nTextColor and outlasts the
 * dialog, so the fixture resets it around a test. Expected addresses are offsets from kBase, and
 * failures are read from the boxes collected in shell.messages.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/GameTest.h"
#include "gamelink/AddressSignatureTable.h"
#include "messages/CustomMessage.h"
#include "messages/GameText.h"

using Kind = FakeGame::CallKind;
using Bytes = std::vector<std::uint8_t>;
using Writes = std::vector<FakeGame::ByteWrite>;

namespace {

constexpr std::uint32_t kBase = 0x01000000;

class CustomMessageTest : public GameTest {
protected:
    // The colour is a global that a choice in the dialog changes, so it is set here as well as in
    // TearDown: a test starts from Purple whatever ran before it, and leaves no colour behind for
    // tests outside this fixture.
    void SetUp() override {
        MapDataArea(kBase);
        g_nTextColor = kInitialTextColor;
    }
    void TearDown() override { g_nTextColor = kInitialTextColor; }

    // What the game receives for one item, stated from the game's side.
    static Writes ItemWrites(std::uint8_t colour, const Bytes& area) {
        // One entry per byte, in the order the writes must arrive, since comparing the vectors
        // compares their order too. The zeros at 0x4644B8 come first although their addresses are
        // the highest. The six bytes from 0x4643AE to 0x4643B3 are absent, so a write to them
        // would fail the comparison.
        Writes writes;
        auto add = [&writes](std::uint32_t relative, const Bytes& bytes) {
            for (std::size_t i = 0; i < bytes.size(); ++i) {
                writes.push_back({kBase + relative + static_cast<std::uint32_t>(i), bytes[i]});
            }
        };
        add(0x4644B8, {0, 0, 0, 0});
        add(0x4644BC, {0, 0, 0, 0});
        add(0x4643AC, {8});
        add(0x4643AD, {0});
        add(0x4643B4, {5, 0});
        add(0x4643B6, {30, 0});
        add(0x4643B8, {colour});
        add(0x4643B9, area);
        return writes;
    }

    // Pads the text with zeros to the fixed 128 bytes. Resize would cut a longer text and leave no
    // terminating zero, so expected texts must stay within 127.
    static Bytes Area(const std::string& text) {
        Bytes area(text.begin(), text.end());
        area.resize(128, 0);
        return area;
    }

    // Opens the member dialog once with `script`.
    void Open(FakeDialogHost::Script script) {
        dialogs.Expect(143, std::move(script));
        dlg.DoModal();
    }

    // One object serves each Open in a test, so what a closed dialog keeps or clears in its
    // members shows in the next opening.
    CCustomMessageDlg dlg;
};

TEST_F(CustomMessageTest, OkWritesTheItemWithTheComposedText) {
    struct Case {
        const char* name;
        std::string line1, line2;
        int colour;  // combo item chosen, or -1 to leave it
        std::uint8_t code;
        std::string area;
    };
    const std::string a70(70, 'a');
    const std::string b70(70, 'b');
    const std::vector<Case> cases = {
        {"two lines in red", "Hi", "There", 6, 0x91, "Hi\x05There"},
        {"one line, no separator", "Hello", "", -1, 0x97, "Hello"},
        {"aqua", "x", "", 0, 0x9A, "x"},
        {"white", "x", "", 7, 0x90, "x"},
        // Full lines fill the area; its last byte stays the terminating zero.
        {"70 and 70", a70, b70, -1, 0x97, a70 + "\x05" + std::string(56, 'b')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.ClearCalls();
        // Without this reset an earlier pick would stay: the second case picks no colour and would
        // get Red's 0x91 from the first instead of 0x97.
        g_nTextColor = kInitialTextColor;
        Open([&c](FakeDialogWindow& w) {
            w.Type(1038, c.line1);
            w.Type(1039, c.line2);
            if (c.colour >= 0) w.Choose(1045, c.colour);
            w.PressOk();
            EXPECT_TRUE(w.Ended());
        });
        EXPECT_EQ(game.ByteWrites(), ItemWrites(c.code, Area(c.area)));
        // The last byte of the area, which is 128 long from 0x4643B9. In the fullest case 70 + 1 +
        // 56 = 127 characters leave just this one for the zero.
        EXPECT_EQ(game.Peek(kBase + 0x464438), 0);
        // The bytes form three unbroken runs (8 from 0x4644B8, 2 from 0x4643AC, 133 from
        // 0x4643B4), so adjoining fields must be merged to keep to this bound; one call per field
        // would take eight.
        EXPECT_LE(game.CountCalls(Kind::Write), 4);
        EXPECT_TRUE(shell.messages.empty());
        EXPECT_TRUE(dlg.m_strLine1.empty() && dlg.m_strLine2.empty());
    }
}

TEST_F(CustomMessageTest, LinesAreLimitedToSeventyCharacters) {
    Open([](FakeDialogWindow& w) {
        w.Type(1038, std::string(75, 'a'));
        EXPECT_EQ(w.Control(1038).text.size(), 70u);
        EXPECT_EQ(w.Control(1039).limit, 70);
        w.PressCancel();
    });
}

// Typed text never puts a colour or control code in the game's text (the game reads 0x80 to
// 0x9F and bytes below 0x20 so): typographic characters become their plain forms, others "?",
// Latin-1 letters stay, and a line stays within its 70 characters.
TEST(GameTextTest, TypedTextBecomesWhatTheGameShows) {
    // Some literals below are split because a hex escape takes in every hex digit that follows:
    // "\x84a" would be one escape, not the byte 0x84 and then an a.
    const struct {
        const char* name;
        std::string typed;  // Windows-1252, as the dialog gives it
        std::string expected;
    } cases[] = {
        {"quotes and dashes", "Say \x93hi\x94 it\x92s ok \x96 fine \x97 done",
         "Say \"hi\" it's ok - fine - done"},
        {"low quotes, angle quotes, tilde", "\x84" "a\x82 \x8B" "b\x9B \x98", "\"a' <b> ~"},
        {"ellipsis and bullet", "wait\x85 \x95 go", "wait... * go"},
        {"colour codes and other codes", "\x90W\x9Ax\x80\x99", "?W?x??"},
        {"control codes", "a\tb\x05" "c\x01", "a?b?c?"},
        {"a no-break space", "a\xA0" "b", "a b"},
        {"Latin-1 letters", "Gr\xFC\xDF" "e \xC4\xD6\xE9", "Gr\xFC\xDF" "e \xC4\xD6\xE9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ToGameText(c.typed, 70), c.expected);
    }
    // An ellipsis that would pass the end is left out whole.
    EXPECT_EQ(ToGameText(std::string(68, 'a') + "\x85", 70), std::string(68, 'a'));
    // 67 + 3 is exactly 70, so the dots still fit; after 68 characters they would need 71.
    EXPECT_EQ(ToGameText(std::string(67, 'a') + "\x85", 70), std::string(67, 'a') + "...");
}

TEST_F(CustomMessageTest, TypedPunctuationReachesTheGameAsPlainCharacters) {
    const std::array<std::uint8_t, kCustomMessageAreaLength> text =
        ComposeCustomMessage("\x93Hi\x94 \x96 \x85", std::string("\x97") + std::string(70, 'b'));
    // The first line becomes 10 characters. The second is 71 as typed and its dash counts towards
    // the 70, so one b is dropped and 69 remain.
    const std::string expected = "\"Hi\" - ...\x05-" + std::string(69, 'b');
    // This constructor reads up to the first zero, so it relies on the composed text ending in one
    // inside the array.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(text.data())), expected);
}

TEST_F(CustomMessageTest, EmptyFirstLineWritesNothingAndClearsBothLines) {
    Open([](FakeDialogWindow& w) {
        w.Type(1039, "There");
        w.PressOk();
        EXPECT_TRUE(w.Ended());
    });
    // The first line decides: a filled second line alone still lets OK close the dialog, but
    // nothing is sent.
    EXPECT_EQ(game.CountCalls(Kind::Write), 0);
    Open([](FakeDialogWindow& w) {
        EXPECT_EQ(w.Control(1038).text, "");
        EXPECT_EQ(w.Control(1039).text, "");
    });
}

TEST_F(CustomMessageTest, ColourStartsAsPurpleAndTheChoiceOutlivesCancel) {
    Open([](FakeDialogWindow& w) {
        EXPECT_EQ(w.Control(1045).items,
                  (std::vector<std::string>{"Aqua", "Blue", "Gold", "Green", "Pink", "Purple",
                                            "Red", "White"}));
        EXPECT_EQ(w.Control(1045).text, "Purple");
        w.Declare(1045, FakeControl::Kind::ComboBox);
        w.Type(1045, "r");  // the first name after Purple that begins with r
        EXPECT_EQ(w.Control(1045).text, "Red");
        w.PressCancel();
    });
    // The colour is stored when it is chosen, not on OK, so the cancelled opening still leaves
    // Red. No colour is picked this time, and 0x91 in the game shows that the stored one is used.
    Open([](FakeDialogWindow& w) {
        EXPECT_EQ(w.Control(1045).selection, 6);
        EXPECT_EQ(w.Control(1045).text, "Red");
        w.Type(1038, "Hi");
        w.PressOk();
    });
    EXPECT_EQ(game.Peek(kBase + 0x4643B8), 0x91);
}

TEST_F(CustomMessageTest, TypedSearchLooksAfterTheChosenColourAndWraps) {
    // The search begins after the chosen item. From Purple (5) it passes Red, White and Aqua
    // before it stops at Blue (1); from Gold (2) a g finds Green (3) rather than Gold itself.
    const struct {
        const char* name;
        int chosen;  // combo item chosen before typing
        const char* typed;
        int found;            // combo item selected after typing, or -1
        std::int32_t colour;  // as left
    } cases[] = {
        {"Purple, b: wraps round to Blue", 5, "b", 1, 1},
        {"Gold, g: the next g is Green", 2, "g", 3, 3},
        {"Green, g: wraps round to Gold", 3, "g", 2, 2},
        {"Blue, zz: matches nothing", 1, "zz", -1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Open([&c](FakeDialogWindow& w) {
            w.Declare(1045, FakeControl::Kind::ComboBox);
            w.Choose(1045, c.chosen);
            w.Type(1045, c.typed);
            EXPECT_EQ(w.Control(1045).selection, c.found);
            w.PressCancel();
        });
        // A search without a match drops the selection to -1 but leaves the stored colour, so
        // typing zz on Blue still ends with 1 here.
        EXPECT_EQ(g_nTextColor, c.colour);
    }
}

TEST_F(CustomMessageTest, FailedWriteKeepsTheLinesForAnotherTry) {
    // The 0xEE fill marks bytes that were not written. Only the first byte of the text refuses, so
    // the fields sent before it can land.
    game.Map(kBase + 0x4643A0, 0x200, 0xEE);
    game.SetUnwritable(kBase + 0x4643B9, kBase + 0x4643BA);
    Open([](FakeDialogWindow& w) {
        w.Type(1038, "Hi");
        w.Type(1039, "There");
        w.PressOk();
    });
    ASSERT_EQ(shell.messages.size(), 1u);
    EXPECT_EQ(shell.messages[0].text, "Cannot Execute Command\nPlease Restart RCT and the Trainer");
    // Both lines stay in the members, where a successful write would have emptied them.
    EXPECT_EQ(dlg.m_strLine1, "Hi");
    EXPECT_EQ(dlg.m_strLine2, "There");
    // Written up to the colour byte, one write at a time after the merged one failed.
    EXPECT_EQ(game.Peek(kBase + 0x4643B8), 0x97);
    // The second text byte is untouched: writing stops at the first refusal instead of carrying on
    // behind it.
    EXPECT_EQ(game.Peek(kBase + 0x4643BA), 0xEE);
}

// A line longer than the edit's limit, set from outside it: the exchange refuses it once, and
// the dialog stays open with nothing written.
TEST_F(CustomMessageTest, ALineTheExchangeRefusesStopsTheOk) {
    Open([](FakeDialogWindow& w) {
        w.Type(1038, "Hi");
        // Assigned directly, because Type would cut the text to 70. The first line is valid, so
        // the absence of writes shows that both lines are checked before anything is sent.
        w.Control(1039).text = std::string(71, 'b');
        w.PressOk();
        EXPECT_FALSE(w.Ended());
        w.PressCancel();
    });
    ASSERT_EQ(shell.messages.size(), 1u);
    EXPECT_EQ(shell.messages[0].text, "Enter no more than 70 characters.");
    EXPECT_EQ(game.CountCalls(Kind::Write), 0);
}

TEST_F(CustomMessageTest, GameNotRunningLeavesTheDialogOpen) {
    game.SetRunning(false);
    Open([](FakeDialogWindow& w) {
        w.Type(1038, "Hi");
        w.PressOk();
        EXPECT_FALSE(w.Ended());
    });
    ASSERT_EQ(shell.messages.size(), 1u);
    EXPECT_EQ(shell.messages[0].caption, "Warning");
    EXPECT_EQ(shell.quitCodes, std::vector<int>{1});
    EXPECT_EQ(game.CountCalls(Kind::Write), 0);
}

class ClearMessagesTest : public GameTest {
protected:
    void SetUp() override {
        MapDataArea(kBase);
        // The block begins 12 bytes before the queue and ends 24 bytes after it. The 0xEE fill
        // makes an overrun on either side show, as well as a byte left out.
        game.Map(kBase + 0x4643A0, 0x4000, 0xEE);
    }
};

TEST_F(ClearMessagesTest, ZeroesExactlyTheQueueInOneCall) {
    ASSERT_TRUE(ClearMessages());
    EXPECT_EQ(game.CountCalls(Kind::Write), 1);
    Writes writes = game.ByteWrites();
    // 0x468388 is the first address past the queue, which makes 16348 bytes or 4087 dwords. The
    // size is asserted because front and back need a vector that is not empty.
    ASSERT_EQ(writes.size(), 0x468388u - 0x4643ACu);
    EXPECT_EQ(writes.front().address, kBase + 0x4643AC);
    EXPECT_EQ(writes.back().address, kBase + 0x468387);
    for (const auto& w : writes) ASSERT_EQ(w.value, 0);
    EXPECT_EQ(game.Peek(kBase + 0x4643AB), 0xEE);
    EXPECT_EQ(game.Peek(kBase + 0x468388), 0xEE);
    EXPECT_TRUE(shell.messages.empty());
}

TEST_F(ClearMessagesTest, FailedDwordStopsTheClearingThere) {
    game.SetUnwritable(kBase + 0x465000, kBase + 0x465004);
    EXPECT_FALSE(ClearMessages());
    ASSERT_EQ(shell.messages.size(), 1u);
    EXPECT_EQ(shell.messages[0].caption, "Error");
    // Replayed dword by dword: every dword before the refused one zeroed, none after.
    Writes writes = game.ByteWrites();
    ASSERT_FALSE(writes.empty());
    // The refused dword starts 3156 bytes, or 789 whole dwords, into the queue, so the last byte
    // to land is the one just before it.
    EXPECT_EQ(writes.back().address, kBase + 0x464FFF);
    EXPECT_EQ(game.Peek(kBase + 0x464FFC, 4), Bytes(4, 0));
    EXPECT_EQ(game.Peek(kBase + 0x465004), 0xEE);
}

}  // namespace
