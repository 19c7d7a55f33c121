/*
 * Checks the commands that change park-wide state: opening and closing, clearing the fault byte,
 * resetting the date and rides, and the renewal that runs several such steps in a row. Tests set
 * up bytes in a fake game, run a command, then compare memory or recorded writes, the news text
 * and the failure boxes. The ride fixture refuses the hold so that write order can be checked, and
 * the renewal fixture builds on its ride slots.
 */
#include <gtest/gtest.h>

#include "ParkTestFixture.h"
#include "park/ParkCommands.h"
#include "park/ParkState.h"
#include "sim/GameLayout.h"

using Writes = std::vector<FakeGame::ByteWrite>;
using Bytes = std::vector<std::uint8_t>;
using Kind = FakeGame::CallKind;

namespace {

constexpr std::uint32_t kRides = 0x01000000 + 0x3FC550;

std::uint32_t Ride(int slot) { return kRides + 0x260 * static_cast<std::uint32_t>(slot); }

using OpenCloseParkTest = ParkTest;

TEST_F(OpenCloseParkTest, ToggleOpensAClosedParkAndClosesAnyOpenOne) {
    // 0x80 shows that a nonzero value other than 1 counts as open too. The 0x44 poked behind the
    // flag must survive the toggle.
    const struct {
        std::uint8_t before, after;
        const char* text;
    } cases[] = {{0, 1, "Park Now Open"}, {1, 0, "Park Now Closed"}, {0x80, 0, "Park Now Closed"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        game.Poke(kBase + sim::kParkOpen, {c.before, 0x44});
        std::int32_t homeTime = 1;
        OpenCloseParkCommand(homeTime);
        EXPECT_EQ(game.Peek(kBase + sim::kParkOpen, 2), (Bytes{c.after, 0x44}));
        EXPECT_EQ(PostedText(), c.text);
        EXPECT_EQ(homeTime, 0);
    }
}

TEST_F(OpenCloseParkTest, FailedToggleStillStopsHomeTime) {
    game.SetUnwritable(kBase + sim::kParkOpen, kBase + sim::kParkOpen + 1);
    std::int32_t homeTime = 1;
    OpenCloseParkCommand(homeTime);
    EXPECT_EQ(homeTime, 0);
    EXPECT_EQ(FailureBoxes(), 1);
    EXPECT_EQ(PostedText(), "");
}

TEST_F(OpenCloseParkTest, ClosingFormClosesQuietly) {
    game.Poke(kBase + sim::kParkOpen, {1});
    ASSERT_TRUE(OpenClosePark(false));
    EXPECT_EQ(game.Peek(kBase + sim::kParkOpen), 0);
    EXPECT_EQ(PostedText(), "");
}

using FixParkTest = ParkTest;

TEST_F(FixParkTest, ClearsTheByteAndAnnounces) {
    // The byte to clear comes directly after the open flag; the 1 and 7 around it must stay.
    game.Poke(kBase + sim::kParkOpen, {1, 5, 7});
    ASSERT_TRUE(FixPark(true));
    EXPECT_EQ(game.Peek(kBase + sim::kParkOpen, 3), (Bytes{1, 0, 7}));
    EXPECT_EQ(PostedText(), "Park Has Been Fixed");
}

TEST_F(FixParkTest, ByteAlreadyZeroWritesNothingAndStillAnnounces) {
    ASSERT_TRUE(FixPark(true));
    EXPECT_TRUE(GameWrites().empty());
    EXPECT_EQ(PostedText(), "Park Has Been Fixed");
}

TEST_F(FixParkTest, FailedWriteAnnouncesNothing) {
    game.Poke(kBase + sim::kParkFault, {5});
    game.SetUnwritable(kBase + sim::kParkFault, kBase + sim::kParkFault + 1);
    EXPECT_FALSE(FixPark(true));
    EXPECT_EQ(FailureBoxes(), 1);
    EXPECT_EQ(PostedText(), "");
}

class RideResetTest : public ParkTest {
protected:
    RideResetTest() {
        game.RefuseHold(true);  // unheld: each write in turn, in order
        // Slot 0 and the last slot in use, slot 1 empty, every other slot in use too.
        game.Map(kRides, 255 * 0x260, 0x11);
        // 0xFF in the first byte marks a slot as empty. It has to be poked after the fill, which
        // would otherwise overwrite it.
        game.Poke(Ride(1), {0xFF});
        game.Poke(kBase, {0x34, 0x12, 0x56, 0x78, 0x9A});
    }

    static Writes FullReset(std::uint32_t r) {
        Writes w;
        AddRideReset(w, r);
        return w;
    }
};

TEST_F(RideResetTest, ResetDateClearsTheDateAndEveryUsedBuildDate) {
    ASSERT_TRUE(ResetDate());
    Writes expected;
    // The date goes first, then two bytes for each of the 254 used slots: 4 + 508 byte writes in
    // all.
    Add(expected, kBase, {0, 0, 0, 0});
    for (int slot = 0; slot < 255; ++slot) {
        if (slot != 1) Add(expected, Ride(slot) + 0x180, {0, 0});
    }
    EXPECT_EQ(GameWrites(), expected);
    EXPECT_EQ(game.Peek(kBase + 4), 0x9A);
    EXPECT_EQ(game.Peek(Ride(1) + 0x180, 2), (Bytes{0x11, 0x11}));
    EXPECT_EQ(PostedText(), "Date Reset");
}

TEST_F(RideResetTest, HeldResetLeavesTheSameRidesInOneWrite) {
    ASSERT_TRUE(ResetRideRecords(false));
    Bytes unheld = game.Peek(kRides, 255 * 0x260);
    // The first pass has already changed the rides, so they are filled again, with slot 1 empty as
    // before; the held pass then starts from the same bytes.
    game.Map(kRides, 255 * 0x260, 0x11);
    game.Poke(Ride(1), {0xFF});
    game.RefuseHold(false);
    game.ClearCalls();
    ASSERT_TRUE(ResetRideRecords(false));
    EXPECT_EQ(game.Peek(kRides, 255 * 0x260), unheld);
    int rideWrites = 0;
    for (const FakeGame::Call& call : game.Calls()) {
        // Addresses from the news item on are left out, since posting the message writes too.
        if (call.kind == Kind::Write && call.address < kBase + 0x4643AC) ++rideWrites;
    }
    EXPECT_EQ(rideWrites, 1);
    EXPECT_FALSE(game.IsHeld());
}

TEST_F(RideResetTest, FullResetWritesTheFieldsOfEachUsedSlotInOrder) {
    ASSERT_TRUE(ResetRideRecords(false));
    Writes expected;
    for (int slot = 0; slot < 255; ++slot) {
        if (slot == 1) continue;
        Writes one = FullReset(Ride(slot));
        expected.insert(expected.end(), one.begin(), one.end());
    }
    EXPECT_EQ(GameWrites(), expected);
    EXPECT_EQ(PostedText(), "Rides Reset");
    // One read covers all 255 slots; finding out whether a slot is empty costs no call of its own.
    EXPECT_EQ(game.CountCalls(Kind::Read), 1);
}

TEST_F(RideResetTest, FailedWriteLeavesLaterSlotsAndPostsNothing) {
    game.SetUnwritable(Ride(2) + 0x188, Ride(2) + 0x189);
    EXPECT_FALSE(ResetRideRecords(false));
    EXPECT_EQ(FailureBoxes(), 1);
    EXPECT_EQ(PostedText(), "");
    EXPECT_EQ(game.Peek(Ride(2) + 0x158), 0);     // written before the refused byte
    EXPECT_EQ(game.Peek(Ride(2) + 0x124), 0x11);  // after it: untouched
    EXPECT_EQ(game.Peek(Ride(3) + 0x180), 0x11);
}

TEST_F(RideResetTest, ResetDateWhoseRideResetFailsPostsNothing) {
    // The refused bytes are the first ride write, which comes after the date, so the date is
    // already cleared when the reset fails.
    game.SetUnwritable(Ride(0) + 0x180, Ride(0) + 0x182);
    EXPECT_FALSE(ResetDate());
    EXPECT_EQ(game.Peek(kBase, 4), Bytes(4, 0));
    EXPECT_EQ(FailureBoxes(), 1);
    EXPECT_EQ(PostedText(), "");
}

class RenewParkDataTest : public RideResetTest {
protected:
    // 0x42 fills the whole news queue, 0x3FDC bytes or 61 items of 0x10C, so cleared bytes stand
    // out from old ones.
    RenewParkDataTest() { game.Map(kBase + 0x4643AC, 0x468388 - 0x4643AC, 0x42); }
};

TEST_F(RenewParkDataTest, QueueEndsWithOnlyTheHomePage) {
    game.Poke(kBase + 0x3F239C, {9, 9, 9, 9, 9, 9});
    game.Poke(kBase + 0x44AAC4, {9, 9});
    RenewParkDataCommand("https://example.org/home");
    EXPECT_EQ(PostedText(), "https://example.org/home");
    // Past the item's first eight bytes of its neighbour, the queue is empty.
    EXPECT_EQ(game.Peek(kBase + 0x4644C0, 0x468388 - 0x4644C0), Bytes(0x468388 - 0x4644C0, 0));
    EXPECT_EQ(game.Peek(kBase + 0x468388), 0);  // beyond the queue: the data area's own zero
    // Two words are cleared and the word between them is kept.
    EXPECT_EQ(game.Peek(kBase + 0x3F239C, 6), (Bytes{0, 0, 9, 9, 0, 0}));
    EXPECT_EQ(game.Peek(kBase + 0x44AAC4, 2), (Bytes{1, 0}));
    EXPECT_EQ(game.Peek(kBase, 4), Bytes(4, 0));
    // The 100 comes from the full ride pass; the date's own pass writes just the two bytes at
    // +0x180.
    EXPECT_EQ(game.Peek(Ride(0) + 0x188), 100);
}

TEST_F(RenewParkDataTest, AFailedStepStillRunsTheRestButPostsNoHomePage) {
    // Both ride passes write +0x180, so one refused field makes each of them fail.
    game.SetUnwritable(Ride(5) + 0x180, Ride(5) + 0x182);
    RenewParkDataCommand("https://example.org/home");
    EXPECT_EQ(FailureBoxes(), 2);  // the date's ride pass and the full ride pass
    // Empty text also shows that the queue was cleared, since the fixture had filled it with 0x42.
    EXPECT_EQ(PostedText(), "");
    EXPECT_EQ(game.Peek(kBase + 0x44AAC4), 1);  // the last step ran all the same
}

}  // namespace
