/*
 * Checks the landscaping commands that change the map elements built since special build mode
 * began. Beginning the mode stores the offset of a free slot in g_nBuildModeStart, the commands
 * walk the eight-byte elements from there to the first free slot, and a start of zero means the
 * mode is off. Most tests lay out a small store with Build, set the start by hand and compare the
 * exact byte writes, their order and the posted text. The last two run the commands over a large
 * random store and compare them with simple reference rules.
 */
#include <gtest/gtest.h>

#include <random>

#include "LandscapeReference.h"
#include "LandscapeTestFixture.h"
#include "framework/Platform.h"

namespace {

using Kind = FakeGame::CallKind;

const char* const kModeOff =
    "Unable to execute this command!\nYou did not select \"Begin Special Build Mode\"\nor you "
    "have saved the game.";

class SpecialBuildModeTest : public LandscapeTest {
protected:
    // Stores the side length of the map as a little-endian 16-bit value: 0x1000 becomes the bytes
    // 0x00, 0x10.
    void MapSize(std::uint16_t tiles) {
        game.Poke(kBase + 0x3F248C,
                  {static_cast<std::uint8_t>(tiles), static_cast<std::uint8_t>(tiles >> 8)});
    }
};

using Command = bool (CLandscapingDlg::*)();

// Each text names the command in a failure trace and is also the confirmation expected after it
// succeeds. RotateRideEntranceExit takes arguments and does not fit the Command type, so the tests
// call it separately.
const struct {
    const char* text;
    Command command;
} kExecuteCommands[] = {
    {"You Can Now Build Thru The Last Items", &CLandscapingDlg::ExecuteBuildThru},
    {"Scenery Stacked", &CLandscapingDlg::ExecuteStackScenery},
    {"Scenery Moved to set Height", &CLandscapingDlg::MoveSceneryToBaseHeight},
    {"Scenery Sunk to Bottom of Map", &CLandscapingDlg::ExecuteSinkScenery},
    {"Double Paths Converted To Roads", &CLandscapingDlg::ExecuteBuildRoads},
    {"Single Paths Converted", &CLandscapingDlg::MakeDoubleWidePaths},
    {"Track Now Indestructable", &CLandscapingDlg::MakeIndestructableTrack},
};

TEST_F(SpecialBuildModeTest, ExecuteWithTheModeOffShowsTheErrorBoxAndTouchesNothing) {
    Build({{0x08, 0, 4, 9, 0, 0, 0, 0}});
    for (const auto& c : kExecuteCommands) {
        SCOPED_TRACE(c.text);
        // Clearing both records on each turn makes the single box and the zero count belong to
        // this command alone.
        shell.messages.clear();
        game.ClearCalls();
        EXPECT_FALSE((dlg.*c.command)());
        ASSERT_EQ(shell.messages.size(), 1u);
        EXPECT_EQ(shell.messages[0].text, kModeOff);
        EXPECT_EQ(shell.messages[0].caption, "Error");
        EXPECT_EQ(shell.messages[0].icon, tarvix::MessageIcon::Stop);
        // Without any read or write, the mode has to be checked before the game's memory is
        // touched.
        EXPECT_EQ(game.CountCalls(Kind::Read) + game.CountCalls(Kind::Write), 0);
    }
    EXPECT_FALSE(dlg.RotateRideEntranceExit(1, 0));
    // The loop cleared the messages before its last command, so the two boxes are that command's
    // and the rotation's.
    EXPECT_EQ(Boxes(kModeOff, "Error"), 2);
    EXPECT_EQ(PostedText(), "");
}

TEST_F(SpecialBuildModeTest, BeginSearchesFromTheMapsTileCountAndEndAlwaysEnds) {
    // 64 by 64 tiles at eight bytes each give 0x8000, the offset at which the free slot is
    // expected. The one at 0x7FF0 lies below it and must be passed over.
    MapSize(64);
    game.Map(Slot(0), 0x8010, 0x11);
    game.Poke(kBase + 0x7FF0, Bytes(8, 0));  // a free slot before the search starts
    game.Poke(kBase + 0x8000, Bytes(8, 0));
    EXPECT_TRUE(dlg.BeginSpecialBuildMode());
    EXPECT_EQ(g_nBuildModeStart, 0x8000u);
    EXPECT_EQ(PostedText(), "Begin Building");

    // Begin again moves the start to the then first free slot.
    game.Poke(kBase + 0x8000, Bytes(8, 0x22));
    // The slot at 0x8008 still holds the 0x11 fill, so 0x8010 is the next free one once 0x8000 is
    // occupied.
    game.Poke(kBase + 0x8010, Bytes(8, 0));
    EXPECT_TRUE(dlg.BeginSpecialBuildMode());
    EXPECT_EQ(g_nBuildModeStart, 0x8010u);

    dlg.EndSpecialBuildMode();
    EXPECT_EQ(g_nBuildModeStart, 0u);
    EXPECT_EQ(PostedText(), "Special Build Mode Ended");
    // End needs no game of its own: without one it warns of nothing.
    ResetGlobalGameMemory();
    // With the attached memory dropped and the game not running, a command that needed the game
    // would have to show a box here.
    game.SetRunning(false);
    dlg.EndSpecialBuildMode();
    EXPECT_TRUE(shell.messages.empty());
}

TEST_F(SpecialBuildModeTest, BeginOnAFullStoreWarnsAndKeepsTheMode) {
    const char* const noSlot =
        "Unable to begin the Special Build Mode!\nThe map holds no free slot to build in.";
    MapSize(64);
    game.Map(Slot(0), 0x180000, 0x11);
    game.Poke(kBase + 0x17FFF8, Bytes(8, 0));  // beyond the last slot the search tests
    // Runs once with the mode off and once with it on, because a failed begin must neither start
    // the mode nor lose the start already stored.
    for (std::uint32_t before : {0u, 0x9000u}) {
        g_nBuildModeStart = before;
        EXPECT_FALSE(dlg.BeginSpecialBuildMode());
        EXPECT_EQ(g_nBuildModeStart, before);
    }
    // A map too big for the store has no free slot to find either.
    MapSize(0x1000);
    EXPECT_FALSE(dlg.BeginSpecialBuildMode());
    // Two boxes come from the loop and one from the oversized map.
    EXPECT_EQ(Boxes(noSlot, "Warning"), 3);
    EXPECT_EQ(PostedText(), "");
}

TEST_F(SpecialBuildModeTest, BeginNeverStartsBelowTheStore) {
    // A tile count of zero would put the search at offset 0, where the zeroed date and time look
    // like a free slot. The expected 0x18 is the slot directly after the one occupied element.
    MapSize(0);
    game.Poke(kBase, Bytes(16, 0));  // date and time words of zero
    Build({{0x00, 0, 4, 4, 0, 0, 0, 0}});
    EXPECT_TRUE(dlg.BeginSpecialBuildMode());
    EXPECT_EQ(g_nBuildModeStart, 0x18u);
}

// The rules of the height commands on one element, each on a fresh store.
TEST_F(SpecialBuildModeTest, HeightRulesKeepTheElementsOwnHeight) {
    const struct {
        const char* name;
        Command command;
        std::uint8_t type, base, clearance;
        int index;  // the base height row
        std::uint8_t newBase, newClearance;
    } cases[] = {
        {"stack", &CLandscapingDlg::ExecuteStackScenery, 0x0C, 10, 14, 6, 14, 18},
        {"sink", &CLandscapingDlg::ExecuteSinkScenery, 0x0C, 40, 60, 6, 2, 22},
        {"move", &CLandscapingDlg::MoveSceneryToBaseHeight, 0x0C, 40, 60, 6, 14, 34},
        {"move row 126", &CLandscapingDlg::MoveSceneryToBaseHeight, 0x0C, 40, 40, 126, 254, 254},
        {"thru", &CLandscapingDlg::ExecuteBuildThru, 0x0C, 40, 60, 6, 40, 0},
        {"type 0x02", &CLandscapingDlg::ExecuteStackScenery, 0x02, 10, 14, 6, 14, 18},
        // Heights past 255 leave the element where it is.
        {"stack past 255", &CLandscapingDlg::ExecuteStackScenery, 0x0C, 200, 250, 6, 200, 250},
        {"stack to 255", &CLandscapingDlg::ExecuteStackScenery, 0x0C, 201, 228, 6, 228, 255},
        {"move past 255", &CLandscapingDlg::MoveSceneryToBaseHeight, 0x0C, 40, 60, 126, 40, 60},
        {"sink below 0", &CLandscapingDlg::ExecuteSinkScenery, 0x0C, 60, 40, 6, 60, 40},
        // Built thru: a negative height of its own.
        {"stack built thru", &CLandscapingDlg::ExecuteStackScenery, 0x0C, 10, 0, 6, 10, 0},
        {"move built thru", &CLandscapingDlg::MoveSceneryToBaseHeight, 0x0C, 10, 0, 6, 14, 4},
        // Land and removed elements stay.
        {"surface", &CLandscapingDlg::ExecuteSinkScenery, 0x01, 40, 60, 6, 40, 60},
        {"removed", &CLandscapingDlg::ExecuteBuildThru, 0x0C, 0xFF, 60, 6, 0xFF, 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Slot 0 is land and lies before the start. The trailing 1, 2, 3, 4 must survive, which
        // shows that only the two height bytes change.
        Build({{0x00, 0, 4, 4, 0, 0, 0, 0}, {c.type, 0, c.base, c.clearance, 1, 2, 3, 4}});
        g_nBuildModeStart = Rel(1);
        g_nBaseHeightIndex = static_cast<std::uint8_t>(c.index);
        ASSERT_TRUE((dlg.*c.command)());
        EXPECT_EQ(game.Peek(Slot(1), 8), (Bytes{c.type, 0, c.newBase, c.newClearance, 1, 2, 3, 4}));
    }
}

TEST_F(SpecialBuildModeTest, MoveUsesRowSixBeforeTheDialogWasOpened) {
    Build({{0x0C, 0, 40, 60, 0, 0, 0, 0}});
    g_nBuildModeStart = Rel(0);
    ASSERT_TRUE(dlg.MoveSceneryToBaseHeight());
    // Row 6 gives 2 * 6 + 2 = 14, and the height of 20 puts the clearance at 34. The test leaves
    // the row index unset, so this rests on its default.
    EXPECT_EQ(game.Peek(Slot(0) + 2, 2), (Bytes{14, 34}));
}

// Type 0x07 lies just past the converted range, and the last element counts as removed because its
// base is 0xFF. Neither may be written.
TEST_F(SpecialBuildModeTest, BuildRoadsTurnsPathTypesFourToSix) {
    Build({{0x04, 0, 4, 4, 1, 0, 0, 0},
           {0x05, 0, 4, 4, 2, 0, 0, 0},
           {0x06, 0, 4, 4, 3, 0, 0, 0},
           {0x07, 0, 4, 4, 4, 0, 0, 0},
           {0x05, 0, 0xFF, 4, 5, 0, 0, 0}});
    g_nBuildModeStart = Rel(0);
    ASSERT_TRUE(dlg.ExecuteBuildRoads());
    // The type is written before byte 4, element by element. Slot 2 already has type 0x06 and is
    // written all the same, so the comparison includes writes that change nothing.
    Writes expected = {{Slot(0), 0x06},     {Slot(0) + 4, 0x40}, {Slot(1), 0x06},
                       {Slot(1) + 4, 0x40}, {Slot(2), 0x06},     {Slot(2) + 4, 0x40}};
    EXPECT_EQ(GameWrites(), expected);
    EXPECT_EQ(PostedText(), "Double Paths Converted To Roads");
}

TEST_F(SpecialBuildModeTest, DoubleWidePathsSitOnTheLandBeforeThem) {
    Build({
        {0x00, 0, 20, 20, 0, 0, 0, 0},     // 0: land of the first tile
        {0x08, 0, 30, 34, 0, 0, 0, 0},     // 1
        {0x04, 0, 30, 34, 0, 0, 0, 0},     // 2: on the land at 20
        {0x05, 0, 30, 34, 3, 0, 0, 0},     // 3: kind bits set: skipped
        {0x01, 0, 250, 250, 0, 0, 0, 0},   // 4: land too high for a path
        {0x06, 0, 30, 34, 0x40, 0, 0, 0},  // 5: a road on that land: kept
        {0x02, 0, 40, 40, 0, 0, 0, 0},     // 6: type 1 but not a surface: not the land
        {0x07, 0, 30, 34, 0, 0, 0, 0},     // 7: its land is slot 4's: kept
        {0x00, 0, 20, 20, 0, 0, 0, 0},     // 8
        {0x04, 0, 30, 34, 4, 0, 0, 0},     // 9: kind bit 2 alone: skipped too
    });
    // The walk begins behind the land in slot 0, yet the path in slot 2 still finds it: the search
    // for land runs backwards past the start of the build.
    g_nBuildModeStart = Rel(1);
    ASSERT_TRUE(dlg.MakeDoubleWidePaths());
    // The path takes the land's base of 20 and a clearance 8 above it. On the land at 250 the
    // clearance would be 258, which does not fit a byte, so the paths there stay.
    Writes expected = {{Slot(2) + 2, 20}, {Slot(2) + 3, 28}};
    EXPECT_EQ(GameWrites(), expected);
    EXPECT_EQ(PostedText(), "Single Paths Converted");
}

TEST_F(SpecialBuildModeTest, APathWithNoLandBeforeItStays) {
    // Below the store lie the date and time: zero bytes there would read as land.
    game.Poke(kBase, Bytes(16, 0));
    // The path is the first element of the store, so the backward search has to stop at the
    // store's beginning without a result.
    Build({{0x04, 0, 30, 34, 0, 0, 0, 0}, {0x08, 0, 30, 34, 0, 0, 0, 0}});
    g_nBuildModeStart = Rel(0);
    ASSERT_TRUE(dlg.MakeDoubleWidePaths());
    EXPECT_TRUE(GameWrites().empty());
    EXPECT_EQ(PostedText(), "Single Paths Converted");
}

TEST_F(SpecialBuildModeTest, IndestructibleTrackSetsBitSixOnTrackOnly) {
    Build({{0x08, 0x81, 4, 4, 0, 0, 0, 0},
           {0x0B, 0x40, 4, 4, 0, 0, 0, 0},
           {0x04, 0x01, 4, 4, 0, 0, 0, 0},
           {0x0C, 0x01, 4, 4, 0, 0, 0, 0}});
    g_nBuildModeStart = Rel(0);
    ASSERT_TRUE(dlg.MakeIndestructableTrack());
    // The bit is added to what is there: 0x81 becomes 0xC1. The second track already has it and is
    // written again unchanged, while the path and the 0x0C element get no write.
    Writes expected = {{Slot(0) + 1, 0xC1}, {Slot(1) + 1, 0x40}};
    EXPECT_EQ(GameWrites(), expected);
    EXPECT_EQ(PostedText(), "Track Now Indestructable");
}

// Byte 4 tells entrances (0) from exits (1) among elements of types 0x10 to 0x13. The track also
// has 1 in byte 4 and must stay, so the type has to be checked too. The confirmation depends on
// meeting an entrance or exit of either kind, not on turning one: "only entrances" turns nothing
// and still posts "Exit Rotated".
TEST_F(SpecialBuildModeTest, RotationsTurnTheirKindAndConfirmOnceOneWasMet) {
    const Bytes entrance = {0x10, 0, 4, 4, 0, 0, 0, 0};
    const Bytes exit = {0x12, 0, 4, 4, 1, 0, 0, 0};
    const Bytes track = {0x08, 0, 4, 4, 1, 0, 0, 0};
    const struct {
        const char* name;
        std::vector<Bytes> items;
        int kind, direction;
        std::vector<int> turned;  // slots whose type byte becomes the direction's
        const char* posted;
    } cases[] = {
        {"exit north", {entrance, exit, track, exit}, 1, 0, {1, 3}, "Exit Rotated"},
        {"entrance east", {entrance, exit, track}, 0, 1, {0}, "Entrance Rotated"},
        {"entrance south", {exit, entrance}, 0, 2, {1}, "Entrance Rotated"},
        {"exit west", {exit}, 1, 3, {0}, "Exit Rotated"},
        {"only entrances", {entrance, track}, 1, 0, {}, "Exit Rotated"},
        {"none met", {track}, 0, 0, {}, ""},
        {"nothing built", {}, 1, 0, {}, ""},
    };
    // Indexed by direction: north, east, south, west.
    const std::uint8_t types[] = {0x13, 0x10, 0x11, 0x12};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Build(c.items);
        game.Poke(kBase + 0x4643B9, {0});
        game.ClearCalls();
        g_nBuildModeStart = Rel(0);
        dlg.RotateRideEntranceExit(c.kind, c.direction);
        Writes expected;
        // One byte per turned slot, in slot order. The write is expected even where the element
        // already faces that way, as with the entrance turned east that starts as 0x10.
        for (int n : c.turned) expected.push_back({Slot(n), types[c.direction]});
        EXPECT_EQ(GameWrites(), expected);
        EXPECT_EQ(PostedText(), c.posted);
    }
}

// An empty build counts as success for the commands in the table. The rotations differ: having met
// nothing, they post nothing.
TEST_F(SpecialBuildModeTest, NothingBuiltChangesNothingAndStillConfirms) {
    Build({});
    g_nBuildModeStart = Rel(0);
    for (const auto& c : kExecuteCommands) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE((dlg.*c.command)());
        EXPECT_TRUE(GameWrites().empty());
        EXPECT_EQ(PostedText(), c.text);
    }
}

TEST_F(SpecialBuildModeTest, WalkStopsAtTheFirstZeroFirstDwordAndItsBound) {
    // A zero first dword ends the walk, the second dword and later slots notwithstanding.
    Build({{0x08, 0, 4, 9, 0, 0, 0, 0}, {0x00, 0, 0, 0, 1, 1, 1, 1}, {0x08, 0, 4, 9, 0, 0, 0, 0}});
    g_nBuildModeStart = Rel(0);
    ASSERT_TRUE(dlg.ExecuteBuildThru());
    // Only the first element loses its clearance. The third would qualify too, but lies behind the
    // end of the walk.
    Writes expected = {{Slot(0) + 3, 0}};
    EXPECT_EQ(GameWrites(), expected);

    // A start at or beyond the bound visits nothing.
    game.ClearCalls();
    // The 0x08 bytes would read as track elements that sinking changes from base 8 to base 2, so
    // an empty write list proves the slots were not visited.
    game.Map(kBase + 0x17FFF8, 0x18, 0x08);
    g_nBuildModeStart = 0x17FFF8;
    ASSERT_TRUE(dlg.ExecuteSinkScenery());
    EXPECT_TRUE(GameWrites().empty());
    // False here means that no entrance or exit was met.
    EXPECT_FALSE(dlg.RotateRideEntranceExit(0, 0));
}

// A failed read gives 0: an unreadable first dword ends the last items, and in the surface
// search an unreadable type byte is the path's land.
TEST_F(SpecialBuildModeTest, FailedReadsEndTheWalkAndCountAsLand) {
    const Bytes track = {0x08, 0, 4, 9, 0, 0, 0, 0};
    Build({track, track, track});
    // Covers the whole first dword of the second element, which then reads as zero like a free
    // slot. The third element is readable but no longer reached.
    game.SetUnreadable(Slot(1), Slot(1) + 4);
    g_nBuildModeStart = Rel(0);
    ASSERT_TRUE(dlg.ExecuteBuildThru());
    EXPECT_EQ(GameWrites(), (Writes{{Slot(0) + 3, 0}}));

    game.Map(Slot(0), 0x100);
    Build({{0x00, 0, 20, 20, 0, 0, 0, 0},
           {0x08, 0, 50, 60, 0, 0, 0, 0},
           {0x04, 0, 30, 34, 0, 0, 0, 0}});
    // Only the type byte fails. It reads as 0, so the track passes for land, and its still
    // readable base of 50 is used in place of the real land's 20.
    game.SetUnreadable(Slot(1), Slot(1) + 1);
    game.ClearCalls();
    g_nBuildModeStart = Rel(2);
    ASSERT_TRUE(dlg.MakeDoubleWidePaths());
    // A base of 50 and the usual 8 above it.
    EXPECT_EQ(GameWrites(), (Writes{{Slot(2) + 2, 50}, {Slot(2) + 3, 58}}));
}

TEST_F(SpecialBuildModeTest, FailedWriteStopsWithoutConfirming) {
    Build({{0x0C, 0, 4, 9, 0, 0, 0, 0}, {0x0C, 0, 4, 9, 0, 0, 0, 0}, {0x0C, 0, 4, 9, 0, 0, 0, 0}});
    // Refuses just the clearance byte of the second element. Its base is written first, so the
    // element is left half changed and nothing rolls it back.
    game.SetUnwritable(Slot(1) + 3, Slot(1) + 4);
    g_nBuildModeStart = Rel(0);
    EXPECT_FALSE(dlg.ExecuteStackScenery());
    EXPECT_EQ(FailureBoxes(), 1);
    EXPECT_EQ(PostedText(), "");
    EXPECT_EQ(game.Peek(Slot(0) + 2, 2), (Bytes{9, 14}));
    EXPECT_EQ(game.Peek(Slot(1) + 2, 2), (Bytes{9, 9}));  // its base went before the failure
    EXPECT_EQ(game.Peek(Slot(2) + 2, 2), (Bytes{4, 9}));
}

// A random build: every command writes what its one-value-at-a-time reference writes, in its
// order; held, the same park in a few calls.
class LastItemsEquivalenceTest : public SpecialBuildModeTest {
protected:
    static constexpr int kElements = 3000;
    // The thousand elements before the start are not walked, but the search for land can still
    // reach back into them.
    static constexpr int kStart = 1000;

    void SetUp() override {
        // A constant seed yields the same park on each run, so a failure can be repeated.
        std::mt19937 random(3);
        const Bytes types = {0x00, 0x01, 0x02, 0x04, 0x05, 0x06, 0x07, 0x08,
                             0x0B, 0x0C, 0x2C, 0x10, 0x11, 0x13, 0xFF};
        reference.Map(kBase, 0x190000);
        for (int n = 0; n < kElements; ++n) {
            Bytes e(8);
            // Setting the lowest bit keeps byte 1 from being zero. The first dword is then nonzero
            // whatever the bytes set below turn out to be, and the walk does not end early.
            for (auto& b : e) b = static_cast<std::uint8_t>(random() | 1);
            e[0] = types[random() % types.size()];
            // About one element in ten counts as removed. The others stay below 200.
            e[2] = (random() % 10 == 0) ? 0xFF : static_cast<std::uint8_t>(random() % 200);
            // The sum wraps at 256, so a base of 190 plus 70 gives a clearance of 4. This mixes
            // negative heights in with the ordinary ones.
            e[3] = static_cast<std::uint8_t>(e[2] + random() % 80);
            e[4] = static_cast<std::uint8_t>(random() % 3 == 0 ? 0x40 : random() % 2);
            // The last element is all zero and marks the end of the walk.
            if (n == kElements - 1) e = Bytes(8, 0);
            game.Poke(Slot(n), e);
            reference.Poke(Slot(n), e);
        }
        g_nBuildModeStart = Rel(kStart);
        g_nBaseHeightIndex = 40;
    }

    // Returns the byte writes one rule makes on the reference park. The process port is global, so
    // it is switched to the reference for the duration and back to game afterwards, as the
    // commands under test go through the same port.
    Writes Reference(const reference::Rule& rule) {
        tarvix::InstallProcessPort(&reference);
        Writes writes;
        {
            // The inner block destroys this memory object while the reference port is still
            // installed.
            CGameMemory memory;
            EXPECT_TRUE(memory.EnsureAttached(true));
            // Calls made while attaching are dropped so that just the rule's own writes are
            // returned.
            reference.ClearCalls();
            reference::LastItems(memory, Rel(kStart), rule);
            writes = reference.ByteWrites();
        }
        tarvix::InstallProcessPort(&game);
        return writes;
    }

    FakeGame reference;
};

struct LastItemsCase {
    const char* name;
    // A std::function lets the rotations, with their bound arguments, share a list with the
    // commands that take none.
    std::function<bool(CLandscapingDlg&)> command;
    reference::Rule rule;
};

// The rotation rules receive met here but run later, so the variable belongs to the caller and has
// to outlive the returned list. The 82 given to the move rule is the base for row 40 set in SetUp:
// 2 * 40 + 2.
std::vector<LastItemsCase> LastItemsCases(std::uint8_t& met) {
    return {
        {"stack", [](CLandscapingDlg& d) { return d.ExecuteStackScenery(); },
         reference::Heights(1)},
        {"move", [](CLandscapingDlg& d) { return d.MoveSceneryToBaseHeight(); },
         reference::Heights(2, 82)},
        {"sink", [](CLandscapingDlg& d) { return d.ExecuteSinkScenery(); }, reference::Heights(3)},
        {"thru", [](CLandscapingDlg& d) { return d.ExecuteBuildThru(); }, reference::Heights(0)},
        {"roads", [](CLandscapingDlg& d) { return d.ExecuteBuildRoads(); },
         reference::BuildRoads()},
        {"double", [](CLandscapingDlg& d) { return d.MakeDoubleWidePaths(); },
         reference::DoubleWidePaths()},
        {"track", [](CLandscapingDlg& d) { return d.MakeIndestructableTrack(); },
         reference::IndestructibleTrack()},
        {"exit west", [](CLandscapingDlg& d) { return d.RotateRideEntranceExit(1, 3); },
         reference::Rotate(1, 0x12, met)},
        {"entrance north", [](CLandscapingDlg& d) { return d.RotateRideEntranceExit(0, 0); },
         reference::Rotate(0, 0x13, met)},
    };
}

TEST_F(LastItemsEquivalenceTest, WritesAreTheReferencesInItsOrder) {
    std::uint8_t met = 0xFF;
    for (const LastItemsCase& c : LastItemsCases(met)) {
        SCOPED_TRACE(c.name);
        game.ClearCalls();
        ASSERT_TRUE(c.command(dlg));
        Writes theirs = Reference(c.rule);
        // Guards against a comparison of two nearly empty lists, which would pass without showing
        // anything.
        ASSERT_GT(theirs.size(), 20u);
        EXPECT_EQ(GameWrites(), theirs);
    }
}

TEST_F(LastItemsEquivalenceTest, HeldCommandsLeaveTheSameParkInAFewCalls) {
    // From here on the process may be held. The final contents are compared instead of the single
    // writes, because a held command puts the store back in a few large pieces.
    game.RefuseHold(false);
    std::uint8_t met = 0xFF;
    for (const LastItemsCase& c : LastItemsCases(met)) {
        SCOPED_TRACE(c.name);
        Reference(c.rule);
        game.ClearCalls();
        ASSERT_TRUE(c.command(dlg));
        EXPECT_EQ(game.Peek(Slot(0), 8 * kElements), reference.Peek(Slot(0), 8 * kElements));
        EXPECT_EQ(game.CountCalls(Kind::Read), 1);
        EXPECT_LE(game.CountCalls(Kind::Write), 4);  // the store, and the news item
        // The hold has to be released by the time the command returns.
        EXPECT_FALSE(game.IsHeld());
    }
}

}  // namespace
