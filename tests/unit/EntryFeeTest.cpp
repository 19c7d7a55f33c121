/*
 * Checks that the entry fee dialog (136) turns the text of field 1021 into a 16-bit fee in the
 * game's memory, stored low byte first, and posts a news text once that has worked. Fees above
 * 10000 are lowered to it, while negative numbers and text that is no integer are refused with the
 * dialog left open. The tests script the dialog through dialogs.Expect and then compare the fee
 * bytes, the posted text and the message boxes.
 */
#include <gtest/gtest.h>

#include "ParkTestFixture.h"
#include "park/EntryFeeDlg.h"

using Bytes = std::vector<std::uint8_t>;
using Kind = FakeGame::CallKind;

namespace {

class EntryFeeTest : public ParkTest {
protected:
    static constexpr std::uint32_t kFee = kBase + 0x3F1040;
    // The game starts with a fee of 0x1234. The 0x77 behind it belongs to something else and must
    // survive, which catches a write wider than two bytes.
    EntryFeeTest() { game.Poke(kFee, {0x34, 0x12, 0x77}); }

    // Runs a fresh dialog, as the command does, with `typed` in the field (or untouched).
    bool Modify(const char* typed) {
        // Returned to the caller: true if OK closed the dialog, false if it stayed open. The field
        // is expected to start at 0 even though the game holds another fee.
        bool ended = false;
        dialogs.Expect(136, [&](FakeDialogWindow& w) {
            EXPECT_EQ(w.Control(1021).text, "0");
            if (typed != nullptr) w.Type(1021, typed);
            w.PressOk();
            ended = w.Ended();
        });
        CEntryFeeDlg dlg;
        dlg.DoModal();
        return ended;
    }
};

// 10000 is 0x2710, hence the bytes 0x10, 0x27. The low 16 bits of 65536 are zero, so cutting it
// instead of clamping would give free admission.
TEST_F(EntryFeeTest, WritesTheFeeClampedToTenThousand) {
    const struct {
        const char* typed;
        std::uint8_t low, high;
    } cases[] = {
        {"250", 0xFA, 0x00},                           // $25.00
        {"10000", 0x10, 0x27},                         // the most
        {"10001", 0x10, 0x27}, {"65536", 0x10, 0x27},  // not cut to its low 16 bits
        {nullptr, 0x00, 0x00},                         // the untouched field: free admission
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed ? c.typed : "untouched");
        // A zero in its first byte empties the news text, so the text found below must have been
        // posted in this pass and not in the one before.
        game.Poke(kBase + 0x4643B9, {0});
        EXPECT_TRUE(Modify(c.typed));
        EXPECT_EQ(game.Peek(kFee, 3), (Bytes{c.low, c.high, 0x77}));
        EXPECT_EQ(PostedText(), "Park Admission Fee Modified");
    }
}

// Refused text: a message, nothing written or posted, and the dialog open on the field with the
// text selected; the fee typed over it then goes through.
TEST_F(EntryFeeTest, RefusedTextWritesNothingAndKeepsTheDialogOpen) {
    const struct {
        const char* typed;
        const char* message;
    } cases[] = {
        {"", "Please enter an integer."},
        {"99999999999", "Please enter an integer."},
        {"+-5", "Please enter an integer."},
        // A paste gets past the digits-only field.
        {"-5", "Please enter a fee from 0 to 10000\n($0.00 to $1,000.00)."},
        {"-1", "Please enter a fee from 0 to 10000\n($0.00 to $1,000.00)."},
        {"-2147483648", "Please enter a fee from 0 to 10000\n($0.00 to $1,000.00)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        shell.messages.clear();
        game.Poke(kBase + 0x4643B9, {0});
        // The previous pass ended by writing 250, so the old fee is put back before the writes are
        // counted from nothing.
        game.Poke(kFee, {0x34, 0x12});
        game.ClearCalls();
        // Both start at values that the checks below reject, so a script that did not run cannot
        // pass for a refusal.
        bool endedOnRefusal = true;
        int writesAtRefusal = -1;
        dialogs.Expect(136, [&](FakeDialogWindow& w) {
            w.Type(1021, c.typed);
            w.PressOk();
            endedOnRefusal = w.Ended();
            // Counted here because the valid 250 typed further down does write, and a count taken
            // after DoModal would include it.
            writesAtRefusal = game.CountCalls(Kind::Write);
            EXPECT_EQ(w.Focused(), 1021);
            EXPECT_EQ(w.SelectedText(1021), c.typed);
            EXPECT_EQ(game.Peek(kFee, 2), (Bytes{0x34, 0x12}));
            EXPECT_EQ(PostedText(), "");
            w.Type(1021, "250");
            w.PressOk();
        });
        CEntryFeeDlg dlg;
        dlg.DoModal();
        EXPECT_FALSE(endedOnRefusal);
        EXPECT_EQ(writesAtRefusal, 0);
        ASSERT_EQ(shell.messages.size(), 1u);
        EXPECT_EQ(shell.messages[0].text, c.message);
        EXPECT_EQ(game.Peek(kFee, 2), (Bytes{0xFA, 0x00}));
        EXPECT_EQ(PostedText(), "Park Admission Fee Modified");
    }
}

TEST_F(EntryFeeTest, FailedWriteKeepsTheDialogOpen) {
    // Both bytes of the fee refuse. The news text must stay empty, so it may be posted only after
    // the fee has been written.
    game.SetUnwritable(kFee, kFee + 2);
    EXPECT_FALSE(Modify("250"));
    EXPECT_EQ(FailureBoxes(), 1);
    EXPECT_EQ(PostedText(), "");
}

TEST_F(EntryFeeTest, CancelWritesNothing) {
    dialogs.Expect(136, [](FakeDialogWindow& w) {
        w.Type(1021, "250");
        w.PressCancel();
    });
    CEntryFeeDlg dlg;
    dlg.DoModal();
    EXPECT_EQ(game.CountCalls(Kind::Write), 0);
    EXPECT_EQ(game.Peek(kFee, 2), (Bytes{0x34, 0x12}));
}

TEST_F(EntryFeeTest, GameNotRunningKeepsTheDialogOpen) {
    game.SetRunning(false);
    EXPECT_FALSE(Modify("250"));
    // Using at() makes a missing box fail the test with an exception, where indexing an empty
    // vector would be undefined.
    EXPECT_EQ(shell.messages.at(0).caption, "Warning");
    EXPECT_EQ(game.Peek(kFee, 2), (Bytes{0x34, 0x12}));
}

}  // namespace
