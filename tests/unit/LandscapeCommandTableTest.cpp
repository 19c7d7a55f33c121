#include <gtest/gtest.h>

#include "LandscapeTestFixture.h"
#include "ResourceFiles.h"
#include "app/TarvixTrainerApp.h"
#include "gamelink/GameMemory.h"
#include "res/resource.h"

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
        {ID_LAND_REMOVE_BOUNDARY, "Property Boundary Removed"},
        {ID_LAND_OWN_ALL, "All Land Owned"},
        {ID_LAND_ZERO_CLEARANCES, "All Clearances Set to Zero"},
        {ID_BUILD_BEGIN, "Begin Building"},  // the last items are the two after the four tiles
        {ID_BUILD_THRU, "You Can Now Build Thru The Last Items"},
        {ID_BUILD_STACK_SCENERY, "Scenery Stacked"},
        {ID_BUILD_BASE_HEIGHT, "Scenery Moved to set Height"},
        {ID_BUILD_SINK_SCENERY, "Scenery Sunk to Bottom of Map"},
        {ID_BUILD_ROADS, "Double Paths Converted To Roads"},
        {ID_BUILD_DOUBLE_WIDE_PATHS, "Single Paths Converted"},
        {ID_BUILD_INDESTRUCTIBLE_TRACK, "Track Now Indestructable"},
        {ID_ENTRANCE_NORTH, "Entrance Rotated"},
        {ID_ENTRANCE_EAST, "Entrance Rotated"},
        {ID_ENTRANCE_SOUTH, "Entrance Rotated"},
        {ID_ENTRANCE_WEST, "Entrance Rotated"},
        {ID_EXIT_NORTH, "Exit Rotated"},
        {ID_EXIT_EAST, "Exit Rotated"},
        {ID_EXIT_SOUTH, "Exit Rotated"},
        {ID_EXIT_WEST, "Exit Rotated"},
        {ID_BUILD_END, "Special Build Mode Ended"},
    };
    // Begin finds the free slot after the four tiles only once they are built.
    game.Poke(Slot(4), {0, 0, 0, 0, 0, 0, 0, 0});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.posted);
        if (c.id == ID_BUILD_THRU)
            Build({{0x12, 0, 4, 4, 1, 0, 0, 0}, {0x10, 0, 4, 4, 0, 0, 0, 0}}, 4);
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
        {ID_ENTRANCE_NORTH, 5, 0x13}, {ID_ENTRANCE_EAST, 5, 0x10}, {ID_ENTRANCE_SOUTH, 5, 0x11},
        {ID_ENTRANCE_WEST, 5, 0x12},  {ID_EXIT_NORTH, 4, 0x13},    {ID_EXIT_EAST, 4, 0x10},
        {ID_EXIT_SOUTH, 4, 0x11},     {ID_EXIT_WEST, 4, 0x12},
    };
    g_nBuildModeStart = Rel(4);
    for (const auto& c : cases) {
        SCOPED_TRACE(CommandName(c.id));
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
    dialogs.Expect(IDD_LANDSCAPING, [](FakeDialogWindow& w) { w.PressCancel(); });
    ASSERT_TRUE(app.OnCommand(ID_LAND_MODIFY_OPTIONS));
    EXPECT_EQ(dialogs.Shown(), std::vector<int>{IDD_LANDSCAPING});
}

}  // namespace
