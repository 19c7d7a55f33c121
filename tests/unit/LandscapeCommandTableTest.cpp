#include <gtest/gtest.h>

#include "LandscapeTestFixture.h"
#include "app/TarvixTrainerApp.h"
#include "gamelink/GameMemory.h"

namespace {

class LandscapeCommandTableTest : public LandscapeTest {
protected:
    LandscapeCommandTableTest() {
        theGameMemory.SetInitialized(1);
        EXPECT_TRUE(theGameMemory.EnsureAttached(false));
        game.Poke(kBase + 0x3F248C, {2, 0});  // a map of 2 x 2 tiles
        Build({{0x00, 0, 4, 4, 0, 0, 0, 0x2F},
               {0x00, 0, 4, 4, 0, 0, 0, 0x2F},
               {0x00, 0, 4, 4, 0, 0, 0, 0x2F},
               {0x00, 0, 4, 4, 0, 0, 0, 0x2F},
               {0x12, 0, 4, 4, 1, 0, 0, 0},
               {0x10, 0, 4, 4, 0, 0, 0, 0}});
    }

    CTarvixTrainerApp app;
};

// Every Landscaping item reaches its command, in the order a player might use them.
TEST_F(LandscapeCommandTableTest, EachCommandRunsItsOperationAndConfirms) {
    const struct {
        int id;
        const char* posted;
    } cases[] = {
        {32876, "Property Boundary Removed"},
        {32829, "All Land Owned"},
        {32879, "All Clearances Set to Zero"},
        {32848, "Begin Building"},  // the last items are the two after the four tiles
        {32846, "You Can Now Build Thru The Last Items"},
        {32847, "Scenery Stacked"},
        {32890, "Scenery Moved to set Height"},
        {32873, "Scenery Sunk to Bottom of Map"},
        {32849, "Double Paths Converted To Roads"},
        {32872, "Single Paths Converted"},
        {32874, "Track Now Indestructable"},
        {32881, "Entrance Rotated"},
        {32882, "Entrance Rotated"},
        {32883, "Entrance Rotated"},
        {32884, "Entrance Rotated"},
        {32885, "Exit Rotated"},
        {32886, "Exit Rotated"},
        {32887, "Exit Rotated"},
        {32888, "Exit Rotated"},
        {32850, "Special Build Mode Ended"},
    };
    // Begin finds the free slot after the four tiles only once they are built.
    game.Poke(Slot(4), {0, 0, 0, 0, 0, 0, 0, 0});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.posted);
        if (c.id == 32846) Build({{0x12, 0, 4, 4, 1, 0, 0, 0}, {0x10, 0, 4, 4, 0, 0, 0, 0}}, 4);
        game.Poke(kBase + 0x4643B9, {0});
        ASSERT_TRUE(app.OnCommand(c.id));
        EXPECT_EQ(PostedText(), c.posted);
    }
    EXPECT_EQ(game.Peek(Slot(4)), 0x12);  // the exit faces West last
    EXPECT_EQ(game.Peek(Slot(5)), 0x12);  // and so does the entrance
    EXPECT_EQ(g_nBuildModeStart, 0u);
    EXPECT_TRUE(shell.messages.empty());
}

// Each rotation item turns its own kind to its own direction, and leaves the other kind alone.
TEST_F(LandscapeCommandTableTest, EachRotationItemTurnsItsKindToItsDirection) {
    const struct {
        int id;
        int slot;  // 4 holds the exit, 5 the entrance
        std::uint8_t type;
    } cases[] = {
        {32881, 5, 0x13}, {32882, 5, 0x10}, {32883, 5, 0x11}, {32884, 5, 0x12},
        {32885, 4, 0x13}, {32886, 4, 0x10}, {32887, 4, 0x11}, {32888, 4, 0x12},
    };
    g_nBuildModeStart = Rel(4);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // Both start facing another way than the one asked for.
        const std::uint8_t before = c.type == 0x13 ? 0x10 : 0x13;
        game.Poke(Slot(4), {before});
        game.Poke(Slot(5), {before});
        ASSERT_TRUE(app.OnCommand(c.id));
        EXPECT_EQ(game.Peek(Slot(c.slot)), c.type);
        EXPECT_EQ(game.Peek(Slot(c.slot == 4 ? 5 : 4)), before);
    }
}

TEST_F(LandscapeCommandTableTest, ModifyLandscapingOptionsOpensTheDialog) {
    dialogs.Expect(141, [](FakeDialogWindow& w) { w.PressCancel(); });
    ASSERT_TRUE(app.OnCommand(32889));
    EXPECT_EQ(dialogs.Shown(), std::vector<int>{141});
}

}  // namespace
