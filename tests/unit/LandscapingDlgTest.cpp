/*
 * Runs the landscaping dialog against a fake game and checks what its two lists show, which byte
 * it writes and what it reports. A test queues a script with dialogs.Expect, which plays the user
 * while dlg.DoModal runs, and then looks at the outcome. The chosen rows live in the globals
 * g_nBaseHeightIndex and g_nLandToolSize. The game's own size byte is reached through row 1 of
 * AddressSignatureTable, so a test that needs another address changes that row before it opens the
 * dialog.
 */
#include <gtest/gtest.h>

#include "LandscapeTestFixture.h"

namespace {

constexpr std::uint32_t kLandToolSize = 0x9A9800;

class LandscapingDlgTest : public LandscapeTest {
protected:
    LandscapingDlgTest() {
        // The page runs from 0x9A9000 to 0x9A9FFF and so contains the size byte. The 7 set next is
        // the size the tests expect to see in the list or to find untouched.
        game.Map(0x9A9000, 0x1000, 0);
        game.Poke(kLandToolSize, {7});
        AddressSignatureTable[1].foundAddress = AbsoluteAddress{kLandToolSize};
    }
};

TEST_F(LandscapingDlgTest, ListsShowFeetAndTilesScrolledToTheCurrentValues) {
    g_nBaseHeightIndex = 16;
    dialogs.Expect(141, [](FakeDialogWindow& w) {
        const FakeControl& height = w.Control(1062);
        const FakeControl& size = w.Control(1063);
        // A row is 5 feet, counted from -30: row 6 is -30 + 6 * 5 = 0, row 16 is 50 and the last,
        // row 126, is 600.
        ASSERT_EQ(height.items.size(), 127u);
        EXPECT_EQ(height.items.front(), "-30");
        EXPECT_EQ(height.items[6], "0");
        EXPECT_EQ(height.items[16], "50");
        EXPECT_EQ(height.items.back(), "600");
        // Sizes run from 0 to 128, so here the row number is the size itself.
        ASSERT_EQ(size.items.size(), 129u);
        EXPECT_EQ(size.items.back(), "128");
        for (const FakeControl* list : {&height, &size}) {
            EXPECT_EQ(list->rowsShown, 1);
            EXPECT_EQ(list->itemHeight, FakeDialogWindow::kFontHeight)
                << "the font's, no fixed row";
        }
        EXPECT_EQ(height.topIndex, 16);
        EXPECT_EQ(size.topIndex, 7);  // the game's size
        w.PressCancel();
    });
    dlg.DoModal();
    // Opening the dialog already copies the game's size into the global, even when it is then
    // cancelled.
    EXPECT_EQ(g_nLandToolSize, 7);
}

TEST_F(LandscapingDlgTest, CancelKeepsTheChosenHeightAndWritesNothing) {
    dialogs.Expect(141, [](FakeDialogWindow& w) {
        w.SendItemMessage(1062, tarvix::kLbSetTopIndex, 16, 0);  // the row that reads 50
        w.Choose(1062, 16);
        w.SendItemMessage(1063, tarvix::kLbSetTopIndex, 5, 0);
        w.Choose(1063, 5);
        w.PressCancel();
    });
    dlg.DoModal();
    // Both choices outlive Cancel in the trainer's globals, while the game's byte keeps its 7.
    EXPECT_EQ(g_nBaseHeightIndex, 16);  // base height 34 units
    EXPECT_EQ(g_nLandToolSize, 5);
    EXPECT_EQ(game.Peek(kLandToolSize), 7);
    EXPECT_TRUE(game.ByteWrites().empty());
    EXPECT_EQ(PostedText(), "");
}

TEST_F(LandscapingDlgTest, ModifyWritesTheLandToolSizeInView) {
    dialogs.Expect(141, [](FakeDialogWindow& w) {
        // The rows are only scrolled to, never chosen: Modify takes whatever row is in view.
        w.SendItemMessage(1062, tarvix::kLbSetTopIndex, 20, 0);
        w.SendItemMessage(1063, tarvix::kLbSetTopIndex, 5, 0);
        w.PressOk();
        EXPECT_TRUE(w.Ended());
    });
    dlg.DoModal();
    EXPECT_EQ(g_nBaseHeightIndex, 20);
    EXPECT_EQ(g_nLandToolSize, 5);
    // The height is a setting of the trainer alone, so the size byte is the one write expected.
    EXPECT_EQ(GameWrites(), (Writes{{kLandToolSize, 5}}));
    EXPECT_EQ(PostedText(), "Landscaping Options Modified");
}

// A found address is where the game keeps the byte, even one below the relocation boundary.
TEST_F(LandscapingDlgTest, AFoundAddressBelowTheBoundaryIsNotRelocated) {
    game.Map(0x480000, 0x1000, 0);
    AddressSignatureTable[1].foundAddress = AbsoluteAddress{0x480800};
    dialogs.Expect(141, [](FakeDialogWindow& w) {
        w.SendItemMessage(1063, tarvix::kLbSetTopIndex, 5, 0);
        w.PressOk();
    });
    dlg.DoModal();
    // An address taken as relative would have kBase added, and the write would miss this byte.
    EXPECT_EQ(GameWrites(), (Writes{{0x480800, 5}}));
}

TEST_F(LandscapingDlgTest, AnUnknownLandToolAddressIsNeverWrittenThrough) {
    // A default-constructed address stands for one that was not found.
    AddressSignatureTable[1].foundAddress = AbsoluteAddress{};
    game.Poke(kBase, {0x55, 0x66});  // the game date, where address 0 would land
    dialogs.Expect(141, [](FakeDialogWindow& w) {
        EXPECT_EQ(w.Control(1063).topIndex, 0);
        w.SendItemMessage(1063, tarvix::kLbSetTopIndex, 5, 0);
        w.PressOk();
    });
    dlg.DoModal();
    EXPECT_TRUE(game.ByteWrites().empty());
    // Not even a read may go out, so the size list has nothing to follow and opens at row 0.
    EXPECT_EQ(game.CountCalls(FakeGame::CallKind::Read), 0);
    // One box for the whole visit, opening and Modify taken together.
    EXPECT_EQ(Boxes("This command is not available for this version of the game.", "Warning"), 1);
    EXPECT_EQ(PostedText(), "");
}

TEST_F(LandscapingDlgTest, FailedWriteIsReportedAndNotConfirmed) {
    // The end is exclusive, so just the size byte refuses writes. The list still stands at 7 when
    // OK is pressed, which shows that an unchanged size is written too.
    game.SetUnwritable(kLandToolSize, kLandToolSize + 1);
    dialogs.Expect(141, [](FakeDialogWindow& w) { w.PressOk(); });
    dlg.DoModal();
    EXPECT_EQ(FailureBoxes(), 1);
    EXPECT_EQ(PostedText(), "");
}

// Both lists keep their selection on the row in view, so the arrow keys step one row from it,
// also after the scroll bar moved the list. Before, the first Down selected the first row.
TEST_F(LandscapingDlgTest, ArrowKeysStepFromTheRowInView) {
    const int up = tarvix::kVkUp, down = tarvix::kVkDown;
    const struct {
        const char* name;
        bool attached;
        int id;
        int scrolledTo;  // -1: not scrolled
        std::vector<int> keys;
        int row;
        int writtenSize;  // -1: nothing written
    } cases[] = {
        {"height down from row 6", true, 1062, -1, {down}, 7, 7},
        {"size up from the game's 7", true, 1063, -1, {up}, 6, 6},
        {"size scrolled to 20, then down", true, 1063, 20, {down}, 21, 21},
        {"height up twice", true, 1062, -1, {up, up}, 4, 7},
        {"no game: height down from the first row", false, 1062, -1, {down}, 1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_nBaseHeightIndex = 6;
        // The cases share one game and one dialog object, and an earlier case may have written
        // another size, so the start values are set again and the recorded calls dropped.
        game.Poke(kLandToolSize, {7});
        game.SetRunning(c.attached);
        game.ClearCalls();
        dialogs.Expect(141, [&c](FakeDialogWindow& w) {
            for (int id : {1062, 1063}) w.Control(id).wantKeys = true;  // as the template has it
            // This moves the view without a key or a choice, leaving the selection behind at 7.
            // Down must then give 21, not 8.
            if (c.scrolledTo >= 0) w.Control(c.id).topIndex = c.scrolledTo;
            for (int key : c.keys) w.Key(c.id, key);
            // In the last case the list opens at row 0 although g_nBaseHeightIndex is 6, so one
            // Down gives row 1.
            EXPECT_EQ(w.Control(c.id).topIndex, c.row);
            EXPECT_EQ(w.Control(c.id).selection, c.row);
            if (c.attached) w.PressOk();
        });
        dlg.DoModal();
        // The height takes effect at once, Modify or not.
        EXPECT_EQ(g_nBaseHeightIndex, c.id == 1062 ? c.row : 6);
        // Modify writes the size whichever list was used: with the height moved from 6 to 4, the
        // untouched size 7 is what reaches the game.
        if (c.writtenSize >= 0) {
            EXPECT_EQ(GameWrites(),
                      (Writes{{kLandToolSize, static_cast<std::uint8_t>(c.writtenSize)}}));
        } else {
            EXPECT_TRUE(game.ByteWrites().empty());
        }
    }
}

TEST_F(LandscapingDlgTest, WithoutTheGameTheListsStayAtTheirFirstRows) {
    game.SetRunning(false);
    // A stored row other than 0, so that a list following it without a game would be noticed.
    g_nBaseHeightIndex = 16;
    dialogs.Expect(141, [](FakeDialogWindow& w) {
        EXPECT_EQ(w.Control(1062).topIndex, 0);
        EXPECT_EQ(w.Control(1063).topIndex, 0);
        w.PressCancel();
    });
    dlg.DoModal();
    // The at call throws when no box was shown, so a missing warning fails the test instead of
    // reading past the end.
    EXPECT_EQ(shell.messages.at(0).caption, "Warning");
}

}  // namespace
