#include <gtest/gtest.h>

#include <random>

#include "LandscapeReference.h"
#include "LandscapeTestFixture.h"
#include "framework/Platform.h"

namespace {

using Kind = FakeGame::CallKind;

class WholeMapTest : public LandscapeTest {};

TEST_F(WholeMapTest, OwnAllLandSkipsTheFirstSlotAndLandNextToPaths) {
    const Bytes surface = {0x00, 0x00, 4, 4, 0, 0, 0, 0x8F};
    const Bytes surface1 = {0x01, 0x00, 4, 4, 0, 0, 0, 0x13};
    Build({
        surface,                            // 0: the first slot is never changed
        surface,                            // 1: the whole byte becomes 0x20
        {0x08, 0x00, 4, 6, 0, 0, 0, 0},     // 2: track
        surface,                            // 3: a path follows: kept
        {0x04, 0x00, 4, 6, 0, 0, 0, 0},     // 4: a path, land follows: stepped over
        surface1,                           // 5: kept
        surface,                            // 6: followed by the tile's last element, a path
        {0x07, 0x80, 4, 6, 0, 0, 0, 0},     // 7: both kept, the walk goes on after it
        surface1,                           // 8: next is type 0x03, not a path
        {0x03, 0x00, 4, 6, 0, 0, 0, 0},     // 9
        {0x05, 0x00, 4, 6, 0, 0, 0, 0},     // 10: a path before land that is not a surface
        {0x02, 0x00, 4, 6, 0, 0, 0, 0x11},  // 11: type 1, not a surface
        surface,                            // 12: the last element: the end marker is no path
    });
    game.Poke(Slot(14), surface);  // beyond the end marker
    ASSERT_TRUE(dlg.OwnAllLand());
    Writes expected = {{Slot(1) + 7, 0x20}, {Slot(8) + 7, 0x20}, {Slot(12) + 7, 0x20}};
    EXPECT_EQ(GameWrites(), expected);
    EXPECT_EQ(PostedText(), "All Land Owned");
}

TEST_F(WholeMapTest, RemovePropertyBoundaryClearsTheBoundaryBitsOfKnownOwnerships) {
    const struct {
        std::uint8_t before, after;
    } cases[] = {{0x01, 0x00}, {0x0F, 0x00}, {0x11, 0x10}, {0x1F, 0x10}, {0x21, 0x20}, {0x2F, 0x20},
                 {0x81, 0x80}, {0x8F, 0x80}, {0x00, 0x00}, {0x10, 0x10}, {0x20, 0x20}, {0x80, 0x80},
                 {0x45, 0x45}, {0x9F, 0x9F}, {0x3F, 0x3F}, {0xFF, 0xFF}};
    std::vector<Bytes> elements = {{0x00, 0, 4, 4, 0, 0, 0, 0x2F}};  // the first slot stays
    for (const auto& c : cases) elements.push_back({0x01, 0, 4, 4, 0, 0, 0, c.before});
    elements.push_back({0x04, 0, 4, 4, 0, 0, 0, 0x2F});  // only land has an ownership byte
    Build(elements);
    ASSERT_TRUE(dlg.RemovePropertyBoundary());
    Writes expected;
    for (std::size_t n = 0; n < std::size(cases); ++n) {
        if (cases[n].before != cases[n].after) {
            expected.push_back({Slot(static_cast<int>(n) + 1) + 7, cases[n].after});
        }
    }
    EXPECT_EQ(GameWrites(), expected);
    EXPECT_EQ(PostedText(), "Property Boundary Removed");
}

TEST_F(WholeMapTest, ZeroAllClearancesCoversTheStoreOrOnlyTheLastItems) {
    Build({
        {0x08, 0, 4, 9, 0, 0, 0, 0},     // 0: the first slot is changed
        {0x00, 0, 4, 9, 0, 0, 0, 0},     // 1: land keeps its clearance
        {0x0C, 0, 0xFF, 9, 0, 0, 0, 0},  // 2: removed
        {0x02, 0, 4, 9, 0, 0, 0, 0},     // 3: not a surface type
        {0x10, 0, 4, 9, 0, 0, 0, 0},     // 4
    });
    game.Poke(kBase, {1, 2, 3, 4, 5, 6, 7, 8, 9, 9, 9, 9, 9, 9, 9, 9});  // date and time
    for (std::uint32_t start : {0u, Rel(3)}) {
        SCOPED_TRACE(start);
        game.ClearCalls();
        g_nBuildModeStart = start;
        ASSERT_TRUE(dlg.ZeroAllClearances());
        Writes expected = {{Slot(3) + 3, 0}, {Slot(4) + 3, 0}};
        if (start == 0) expected.insert(expected.begin(), {Slot(0) + 3, 0});
        EXPECT_EQ(GameWrites(), expected);
        EXPECT_EQ(PostedText(), "All Clearances Set to Zero");
    }
    // A start beyond the walk's bound visits nothing and still confirms.
    game.ClearCalls();
    g_nBuildModeStart = 0x17FFF8;
    ASSERT_TRUE(dlg.ZeroAllClearances());
    EXPECT_TRUE(GameWrites().empty());
}

// The end marker is two zero dwords, tested only after a step: a zero first dword alone goes on,
// and the first slot examined is examined even when it is the end marker.
TEST_F(WholeMapTest, TheEndMarkerIsTwoZeroDwordsTestedAfterEachStep) {
    const Bytes land = {0x00, 0, 4, 4, 0, 0, 0, 0x05};
    const Bytes track = {0x08, 0, 4, 9, 0, 0, 0, 0};
    const Bytes zeroFirstDword = {0x00, 0, 0, 0, 0, 0, 0, 0x05};  // land, as its type byte says
    const struct {
        const char* name;
        bool (CLandscapingDlg::*command)();
        std::vector<Bytes> elements;
        Writes written;
    } cases[] = {
        {"own, a zero first dword",
         &CLandscapingDlg::OwnAllLand,
         {land, track, zeroFirstDword, track},
         {{Slot(2) + 7, 0x20}}},
        {"boundary, a zero first dword",
         &CLandscapingDlg::RemovePropertyBoundary,
         {land, track, zeroFirstDword, track},
         {{Slot(2) + 7, 0x00}}},
        {"clearances, a zero first dword",
         &CLandscapingDlg::ZeroAllClearances,
         {land, track, zeroFirstDword, track},
         {{Slot(1) + 3, 0}, {Slot(3) + 3, 0}}},
        // Nothing after the first slot: the slot at 24 is the end marker, and its land is owned.
        {"own, the end marker at 24", &CLandscapingDlg::OwnAllLand, {land}, {{Slot(1) + 7, 0x20}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        game.Map(Slot(0), 0x100);
        Build(c.elements);
        game.ClearCalls();
        ASSERT_TRUE((dlg.*c.command)());
        EXPECT_EQ(GameWrites(), c.written);
    }
}

// A failed read gives 0: an unreadable type byte is land, and an unreadable slot is the end.
TEST_F(WholeMapTest, FailedReadsCountAsLandAndAsTheEnd) {
    const Bytes track = {0x08, 0, 4, 9, 0, 0, 0, 0x05};
    const struct {
        const char* name;
        bool (CLandscapingDlg::*command)();
        std::uint32_t unreadableFrom, unreadableTo;  // offsets from slot 2
        Writes written;
    } cases[] = {
        {"clearances, a type byte",
         &CLandscapingDlg::ZeroAllClearances,
         0,
         1,
         {{Slot(0) + 3, 0}, {Slot(1) + 3, 0}, {Slot(3) + 3, 0}}},
        {"clearances, a slot",
         &CLandscapingDlg::ZeroAllClearances,
         0,
         8,
         {{Slot(0) + 3, 0}, {Slot(1) + 3, 0}}},
        {"own, a slot", &CLandscapingDlg::OwnAllLand, 0, 8, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        game.Map(Slot(0), 0x100);
        Build({track, track, track, track, {0x00, 0, 4, 4, 0, 0, 0, 0x05}});
        game.SetUnreadable(Slot(2) + c.unreadableFrom, Slot(2) + c.unreadableTo);
        game.ClearCalls();
        ASSERT_TRUE((dlg.*c.command)());
        EXPECT_EQ(GameWrites(), c.written);
    }
}

// A full store: the walks reach the slot at 0x17FFF0 and never the three after it.
TEST_F(WholeMapTest, WalksEndAtTheSlotAt0x17FFF0) {
    game.RefuseHold(false);
    const struct {
        const char* name;
        std::uint8_t fill;
        std::uint32_t offset;
        std::uint8_t written;
        bool (CLandscapingDlg::*command)();
    } cases[] = {
        {"own", 0x01, 7, 0x20, &CLandscapingDlg::OwnAllLand},
        {"boundary", 0x01, 7, 0x00, &CLandscapingDlg::RemovePropertyBoundary},
        {"clearances", 0x08, 3, 0x00, &CLandscapingDlg::ZeroAllClearances},
        {"thru", 0x08, 3, 0x00, &CLandscapingDlg::ExecuteBuildThru},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        game.Map(Slot(0), 0x180000, c.fill);
        // The special build mode from the first slot on.
        g_nBuildModeStart = c.command == &CLandscapingDlg::ExecuteBuildThru ? Rel(0) : 0;
        ASSERT_TRUE((dlg.*c.command)());
        const bool skipsFirst = c.offset == 7;
        EXPECT_EQ(game.Peek(Slot(0) + c.offset), skipsFirst ? c.fill : c.written);
        EXPECT_EQ(game.Peek(Slot(1) + c.offset), c.written);
        EXPECT_EQ(game.Peek(kBase + 0x17FFF0 + c.offset), c.written);
        for (std::uint32_t slot : {0x17FFF8u, 0x180000u, 0x180008u}) {
            EXPECT_EQ(game.Peek(kBase + slot + c.offset), c.fill) << std::hex << slot;
        }
    }
}

// A random park: each command's writes, in their order, are those of LandscapeReference.h's
// one-at-a-time walk; held, the command leaves the same park in a handful of calls.
class WholeMapEquivalenceTest : public WholeMapTest {
protected:
    static constexpr int kElements = 4000;

    void SetUp() override {
        std::mt19937 random(11);
        const Bytes types = {0x00, 0x01, 0x02, 0x04, 0x05, 0x06, 0x07, 0x08, 0x0C, 0x10, 0x13};
        const Bytes owners = {0x00, 0x05, 0x11, 0x20, 0x2F, 0x45, 0x8F, 0x9F};
        reference.Map(kBase, 0x190000);
        for (int n = 0; n < kElements; ++n) {
            Bytes e(8);
            for (auto& b : e) b = static_cast<std::uint8_t>(random() | 1);
            e[0] = types[random() % types.size()];
            e[1] = (random() % 2) ? 0x80 : 0x00;
            e[2] = (random() % 10 == 0) ? 0xFF : static_cast<std::uint8_t>(random());
            e[7] = owners[random() % owners.size()];
            if (n == kElements - 1) e = Bytes(8, 0);
            game.Poke(Slot(n), e);
            reference.Poke(Slot(n), e);
        }
    }

    // The reference walk's writes on a copy of the park.
    Writes Reference(const std::function<void(CGameMemory&)>& walk) {
        tarvix::InstallProcessPort(&reference);
        Writes writes;
        {
            CGameMemory memory;
            EXPECT_TRUE(memory.EnsureAttached(true));
            reference.ClearCalls();
            walk(memory);
            writes = reference.ByteWrites();
        }
        tarvix::InstallProcessPort(&game);
        return writes;
    }

    FakeGame reference;
};

// The whole-map commands and the plain walks they must match.
const struct WholeMapCase {
    const char* name;
    bool (CLandscapingDlg::*command)();
    std::function<void(CGameMemory&)> walk;
} kWholeMapCases[] = {
    {"own", &CLandscapingDlg::OwnAllLand, reference::OwnAllLand},
    {"boundary", &CLandscapingDlg::RemovePropertyBoundary, reference::RemovePropertyBoundary},
    {"clearances", &CLandscapingDlg::ZeroAllClearances,
     [](CGameMemory& m) { reference::ZeroAllClearances(m, 0); }},
};

TEST_F(WholeMapEquivalenceTest, WritesAreTheReferenceWalksInTheirOrder) {
    for (const WholeMapCase& c : kWholeMapCases) {
        SCOPED_TRACE(c.name);
        game.ClearCalls();
        ASSERT_TRUE((dlg.*c.command)());
        Writes theirs = Reference(c.walk);
        ASSERT_GT(theirs.size(), 100u);
        EXPECT_EQ(GameWrites(), theirs);
    }
}

TEST_F(WholeMapEquivalenceTest, HeldCommandsLeaveTheSameParkInAFewCalls) {
    game.RefuseHold(false);
    ResetGlobalGameMemory();
    for (const WholeMapCase& c : kWholeMapCases) {
        SCOPED_TRACE(c.name);
        Reference(c.walk);
        game.ClearCalls();
        ASSERT_TRUE((dlg.*c.command)());
        EXPECT_EQ(game.Peek(Slot(0), 8 * kElements), reference.Peek(Slot(0), 8 * kElements));
        int storeWrites = 0;
        for (const FakeGame::Call& call : game.Calls()) {
            if (call.kind != Kind::Write || call.address >= kBase + 0x180010) continue;
            ++storeWrites;
            EXPECT_TRUE(call.held);
        }
        EXPECT_EQ(storeWrites, 1);
        EXPECT_EQ(game.CountCalls(Kind::Read), 1);
        EXPECT_FALSE(game.IsHeld());
    }
}

TEST_F(WholeMapTest, FailedWriteStopsWithoutConfirming) {
    Build({{0x00, 0, 4, 4, 0, 0, 0, 0},
           {0x00, 0, 4, 4, 0, 0, 0, 0x05},
           {0x00, 0, 4, 4, 0, 0, 0, 0x05},
           {0x00, 0, 4, 4, 0, 0, 0, 0x05}});
    game.SetUnwritable(Slot(2) + 7, Slot(2) + 8);
    EXPECT_FALSE(dlg.OwnAllLand());
    EXPECT_EQ(FailureBoxes(), 1);
    EXPECT_EQ(PostedText(), "");
    EXPECT_EQ(game.Peek(Slot(1) + 7), 0x20);
    EXPECT_EQ(game.Peek(Slot(3) + 7), 0x05);
    EXPECT_FALSE(game.IsHeld());
}

TEST_F(WholeMapTest, GameNotRunningWarnsAndChangesNothing) {
    game.SetRunning(false);
    EXPECT_FALSE(dlg.ZeroAllClearances());
    EXPECT_EQ(shell.messages.at(0).caption, "Warning");
    EXPECT_TRUE(game.ByteWrites().empty());
}

}  // namespace
