#include <gtest/gtest.h>


#include "ParkTestFixture.h"
#include "gamelink/GameMemory.h"
#include "park/ParkCommands.h"
#include "park/ParkState.h"

using Writes = std::vector<FakeGame::ByteWrite>;
using Bytes = std::vector<std::uint8_t>;
using Kind = FakeGame::CallKind;

namespace {

using FreezeTimeTest = ParkTest;

TEST_F(FreezeTimeTest, HoldClearsTheTimeDwordAndLeavesTheDate) {
    game.Poke(kBase, {0x34, 0x12, 0x99, 0x99, 0x77, 0x77, 0x55});
    ASSERT_TRUE(HoldGameTime());
    EXPECT_EQ(game.Peek(kBase, 7), (Bytes{0x34, 0x12, 0, 0, 0, 0, 0x55}));
    EXPECT_EQ(game.CountCalls(Kind::Write), 1);
}

TEST_F(FreezeTimeTest, TogglePostsAndSetsTheFlagOnlyAfterAHold) {
    std::int32_t frozen = 0;
    FreezeTimeCommand(frozen);
    EXPECT_EQ(frozen, 1);
    EXPECT_EQ(PostedText(), "Time Frozen");
    FreezeTimeCommand(frozen);
    EXPECT_EQ(frozen, 0);
    EXPECT_EQ(PostedText(), "Time Unfrozen");

    game.SetUnwritable(kBase + 2, kBase + 6);
    game.Poke(kBase + 0x4643B9, {0});
    FreezeTimeCommand(frozen);
    EXPECT_EQ(frozen, 0);
    EXPECT_EQ(FailureBoxes(), 1);
    EXPECT_EQ(PostedText(), "");
}

TEST_F(FreezeTimeTest, RepeatedHoldsPutTheClockBackEachTime) {
    for (int tick = 1; tick <= 3; ++tick) {
        game.Poke(kBase + 2, {static_cast<std::uint8_t>(tick * 40)});
        ASSERT_TRUE(HoldGameTime());
        EXPECT_EQ(game.Peek(kBase + 2), 0);
    }
}

class FreezeCashTest : public ParkTest {
protected:
    static constexpr std::uint32_t kSite = 0x69C6D8;
    const Bytes kGameCode = {0x35, 0x21, 0x96, 0xEC, 0xF4, 0xC1,
                             0xC0, 0x0D, 0x2B, 0xC3, 0x70, 0x51};
    const Bytes kFreezeBlock = {0xB8, 0x80, 0xF0, 0xFA, 0x02, 0x90,
                                0x90, 0x90, 0x90, 0x90, 0x90, 0x90};

    FreezeCashTest() {
        game.Map(0x69C000, 0x1000, 0xCC);
        game.Poke(kSite, kGameCode);
        AddressSignatureTable[0].foundAddress = kSite;
        // Discovery attached the global accessor.
        EXPECT_TRUE(theGameMemory.EnsureAttached(false));
    }
};

TEST_F(FreezeCashTest, FreezeThenRestoreTheGameCode) {
    std::int32_t frozen = 0;
    FreezeCashCommand(frozen);
    EXPECT_EQ(frozen, 1);
    EXPECT_EQ(game.Peek(kSite, 12), kFreezeBlock);
    EXPECT_EQ(game.Peek(kSite + 12), 0xCC);
    EXPECT_EQ(PostedText(), "Cash Frozen at $5,000,000");

    FreezeCashCommand(frozen);
    EXPECT_EQ(frozen, 0);
    EXPECT_EQ(game.Peek(kSite, 12), kGameCode);
    EXPECT_EQ(PostedText(), "Cash Unfrozen");
}

TEST_F(FreezeCashTest, FlagLeftOnFromAnEarlierGameRestoresTheCode) {
    std::int32_t frozen = 1;
    FreezeCashCommand(frozen);
    EXPECT_EQ(game.Peek(kSite, 12), kGameCode);
    EXPECT_EQ(frozen, 0);
    EXPECT_EQ(PostedText(), "Cash Unfrozen");
}

TEST_F(FreezeCashTest, FailedWriteKeepsTheFlagAndPostsNothing) {
    game.SetUnwritable(kSite, kSite + 12);
    std::int32_t frozen = 0;
    FreezeCashCommand(frozen);
    EXPECT_EQ(frozen, 0);
    EXPECT_EQ(FailureBoxes(), 1);
    EXPECT_EQ(PostedText(), "");
    EXPECT_EQ(game.Peek(kSite, 12), kGameCode);
}

TEST_F(FreezeCashTest, UnattachedGlobalAccessorFailsTheWrite) {
    ResetGlobalGameMemory();
    std::int32_t frozen = 0;
    FreezeCashCommand(frozen);
    EXPECT_EQ(frozen, 0);
    EXPECT_EQ(FailureBoxes(), 1);
    EXPECT_EQ(game.Peek(kSite, 12), kGameCode);
}

TEST_F(FreezeCashTest, UnknownRowWritesNothingAndSaysWhy) {
    AddressSignatureTable[0].foundAddress = 0;
    game.ClearCalls();
    std::int32_t frozen = 0;
    FreezeCashCommand(frozen);
    EXPECT_EQ(frozen, 0);
    EXPECT_EQ(game.CountCalls(Kind::Write), 0);
    ASSERT_EQ(shell.messages.size(), 1u);
    EXPECT_EQ(shell.messages[0].text,
              "This command is not available for this version of the game.");
    EXPECT_EQ(shell.messages[0].caption, "Warning");
    EXPECT_EQ(shell.messages[0].icon, tarvix::MessageIcon::Exclamation);
}

using FreezeParkRatingTest = ParkTest;

TEST_F(FreezeParkRatingTest, HoldsTheRatingAt999) {
    game.Poke(kBase + 0x3F1908, {0x10, 0x02, 0x77});
    std::int32_t frozen = 0;
    FreezeParkRatingCommand(frozen);
    EXPECT_EQ(frozen, 1);
    EXPECT_EQ(game.Peek(kBase + 0x3F1908, 3), (Bytes{0xE7, 0x03, 0x77}));
    EXPECT_EQ(PostedText(), "Park Rating Frozen at 999");

    game.Poke(kBase + 0x3F1908, {0x20, 0x01});  // the game lets it drift
    ASSERT_TRUE(HoldParkRating());
    EXPECT_EQ(game.Peek(kBase + 0x3F1908, 2), (Bytes{0xE7, 0x03}));

    FreezeParkRatingCommand(frozen);
    EXPECT_EQ(frozen, 0);
    EXPECT_EQ(PostedText(), "Park Rating Unfrozen");
}

TEST_F(FreezeParkRatingTest, FailedFirstWriteLeavesTheFlagClearAndPostsNothing) {
    game.SetUnwritable(kBase + 0x3F1908, kBase + 0x3F190A);
    std::int32_t frozen = 0;
    FreezeParkRatingCommand(frozen);
    EXPECT_EQ(frozen, 0);
    EXPECT_EQ(FailureBoxes(), 1);
    EXPECT_EQ(PostedText(), "");
}

class AdvertisementsTest : public ParkTest {
protected:
    static constexpr std::uint32_t kCampaigns = kBase + 0x3F1D5A;
    AdvertisementsTest() { game.Poke(kCampaigns - 1, {0x55, 0, 3, 0, 1, 0, 9, 0x55}); }
};

TEST_F(AdvertisementsTest, RenewAndCancelTouchOnlyRunningCampaigns) {
    struct Case {
        void (*command)(std::int32_t&);
        std::uint8_t value;
        const char* text;
    };
    const Case cases[] = {
        {[](std::int32_t&) { RenewAdvertisementsCommand(); }, 6, "Advertisements Renewed"},
        {CancelAdvertisementsCommand, 0, "Advertisements Cancelled"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        game.Poke(kCampaigns, {0, 3, 0, 1, 0, 9});
        game.ClearCalls();
        std::int32_t frozen = 0;
        c.command(frozen);
        Writes expected;
        Add(expected, kCampaigns + 1, {c.value});
        Add(expected, kCampaigns + 3, {c.value});
        Add(expected, kCampaigns + 5, {c.value});
        EXPECT_EQ(GameWrites(), expected);
        EXPECT_EQ(PostedText(), c.text);
        EXPECT_EQ(game.CountCalls(Kind::Read), 1);
    }
}

TEST_F(AdvertisementsTest, RenewWithNoCampaignRunningWritesNothingAndConfirms) {
    game.Poke(kCampaigns, {0, 0, 0, 0, 0, 0});
    game.ClearCalls();
    RenewAdvertisementsCommand();
    EXPECT_TRUE(GameWrites().empty());
    EXPECT_EQ(PostedText(), "Advertisements Renewed");
}

TEST_F(AdvertisementsTest, CancelClearsTheFreezeEvenWhenItFails) {
    game.SetUnwritable(kCampaigns + 3, kCampaigns + 4);
    std::int32_t frozen = 1;
    CancelAdvertisementsCommand(frozen);
    EXPECT_EQ(frozen, 0);
    EXPECT_EQ(FailureBoxes(), 1);
    EXPECT_EQ(PostedText(), "");
    EXPECT_EQ(game.Peek(kCampaigns, 6), (Bytes{0, 0, 0, 1, 0, 9}));  // stopped at the refused one
}

TEST_F(AdvertisementsTest, FreezeTogglesWithoutWriting) {
    std::int32_t frozen = 0;
    FreezeAdvertisementsCommand(frozen);
    EXPECT_EQ(frozen, 1);
    EXPECT_EQ(PostedText(), "Advertisements Frozen");
    FreezeAdvertisementsCommand(frozen);
    EXPECT_EQ(frozen, 0);
    EXPECT_EQ(PostedText(), "Advertisements Unfrozen");
    EXPECT_TRUE(GameWrites().empty());
}

TEST_F(AdvertisementsTest, HeldCampaignsAreRenewedAgainAfterTheGameRunsThemDown) {
    ASSERT_TRUE(SetAdvertisements(true));
    game.Poke(kCampaigns + 1, {2});
    game.Poke(kCampaigns + 3, {0});  // this one ended meanwhile: stays ended
    ASSERT_TRUE(SetAdvertisements(true));
    EXPECT_EQ(game.Peek(kCampaigns, 6), (Bytes{0, 6, 0, 0, 0, 6}));
}

}  // namespace
