#include <gtest/gtest.h>

#include "ParkTestFixture.h"
#include "gamelink/AddressDiscovery.h"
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
    // The write covers kBase + 2 to kBase + 5 only: the two bytes before it and the guard 0x55
    // after it stay.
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

    // Makes the four time bytes refuse writes; the third press starts from a clear flag, so it is
    // a freeze whose first hold fails.
    game.SetUnwritable(kBase + 2, kBase + 6);
    // The old text is wiped first, so that the empty text below proves nothing new was posted.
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
    // As long as the game code it replaces, so restoring puts back every byte.
    const Bytes kFreezeBlock = {0xB8, 0x80, 0xF0, 0xFA, 0x02, 0x90,
                                0x90, 0x90, 0x90, 0x90, 0x90, 0x90};

    FreezeCashTest() {
        // The page is filled with 0xCC, so a write past the 12 bytes would show at kSite + 12.
        game.Map(0x69C000, 0x1000, 0xCC);
        game.Poke(kSite, kGameCode);
        AddressSignatureTable[0].foundAddress = AbsoluteAddress{kSite};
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

// The 12 bytes are read first: the freeze goes only over the game's own code, the restore only
// over the freeze block. What is already as asked is confirmed without a write; anything else
// (another build's code, or a version default that does not fit) is left alone, and the player
// is told that the command cannot work with this game version.
TEST_F(FreezeCashTest, ReadsTheCodeFirstAndWritesOnlyOverTheExpectedBlock) {
    // Parentheses matter: this is twelve bytes of 0xCC, while braces would give a vector of two.
    const Bytes kOther = Bytes(12, 0xCC);
    const struct {
        const char* name;
        std::int32_t flag;
        Bytes found;
        Bytes after;
        std::int32_t flagAfter;
        const char* posted;
        bool unavailable;
    } cases[] = {
        {"freeze over the game's code", 0, kGameCode, kFreezeBlock, 1, "Cash Frozen at $5,000,000",
         false},
        {"restore over the freeze", 1, kFreezeBlock, kGameCode, 0, "Cash Unfrozen", false},
        {"restore finds the code in place", 1, kGameCode, kGameCode, 0, "Cash Unfrozen", false},
        {"freeze finds it frozen", 0, kFreezeBlock, kFreezeBlock, 1, "Cash Frozen at $5,000,000",
         false},
        {"freeze over other code", 0, kOther, kOther, 0, "", true},
        {"restore over other code", 1, kOther, kOther, 1, "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        game.Poke(kSite, c.found);
        game.Poke(kBase + 0x4643B9, {0});
        shell.messages.clear();
        game.ClearCalls();
        std::int32_t frozen = c.flag;
        FreezeCashCommand(frozen);
        EXPECT_EQ(game.Peek(kSite, 12), c.after);
        EXPECT_EQ(frozen, c.flagAfter);
        EXPECT_EQ(PostedText(), c.posted);
        const bool written = c.found != c.after;
        // GameWrites lists single bytes and leaves out the posted text: a case that finds the code
        // as asked posts its message and still counts 0 here, while a real change counts 12.
        EXPECT_EQ(GameWrites().size(), written ? 12u : 0u);
        ASSERT_EQ(shell.messages.size(), c.unavailable ? 1u : 0u);
        if (c.unavailable) {
            EXPECT_EQ(shell.messages[0].text,
                      "This command is not available for this version of the game.");
        }
    }
}

// "Use Default Values" for another build points row 0 at what is, in this game, no cash code.
TEST_F(FreezeCashTest, AnotherBuildsDefaultWritesNothing) {
    // This is 40 bytes below kSite (0x6D8 - 0x6B0 = 0x28) and still in the mapped page, so the
    // bytes there are readable 0xCC filler; the mismatch, not a read error, stops the command.
    AddressSignatureTable[0].foundAddress = AbsoluteAddress{0x69C6B0};  // the US build's site
    game.ClearCalls();
    std::int32_t frozen = 0;
    FreezeCashCommand(frozen);
    EXPECT_TRUE(GameWrites().empty());
    EXPECT_EQ(frozen, 0);
    ASSERT_EQ(shell.messages.size(), 1u);
    EXPECT_EQ(shell.messages[0].caption, "Warning");
}

// Found below the boundary, the site is still where the scan found it: the code is patched
// there, and the park data at that relative address is left alone.
TEST_F(FreezeCashTest, ASiteFoundBelowTheBoundaryIsPatchedWhereItWasFound) {
    const std::uint32_t low = 0x4A0100;
    game.Map(0x4A0000, 0x1000, 0xCC);
    game.Poke(low, kGameCode);
    // As a plain address, low is under 0x500000 and would be moved up by kBase. The same code is
    // put there too, so a patch at the wrong address would find what it expects and show up below.
    game.Poke(kBase + low, kGameCode);
    AddressSignatureTable[0].foundAddress = AbsoluteAddress{low};
    std::int32_t frozen = 0;
    FreezeCashCommand(frozen);
    EXPECT_EQ(frozen, 1);
    EXPECT_EQ(game.Peek(low, 12), kFreezeBlock);
    EXPECT_EQ(game.Peek(kBase + low, 12), kGameCode);
}

// The game was restarted: theGameMemory's handle is of the ended process, and Freeze Cash
// finds the new one.
TEST_F(FreezeCashTest, WorksInARestartedGame) {
    game.Restart();
    std::int32_t frozen = 0;
    FreezeCashCommand(frozen);
    EXPECT_EQ(frozen, 1);
    EXPECT_EQ(game.Peek(kSite, 12), kFreezeBlock);
    EXPECT_EQ(FailureBoxes(), 0);
}

TEST_F(FreezeCashTest, FailedWriteKeepsTheFlagAndPostsNothing) {
    // Reads still work, so the check of the old code passes and the failure comes from the write
    // itself.
    game.SetUnwritable(kSite, kSite + 12);
    std::int32_t frozen = 0;
    FreezeCashCommand(frozen);
    EXPECT_EQ(frozen, 0);
    EXPECT_EQ(FailureBoxes(), 1);
    EXPECT_EQ(PostedText(), "");
    EXPECT_EQ(game.Peek(kSite, 12), kGameCode);
}

TEST_F(FreezeCashTest, GameNotRunningShowsTheFailureBox) {
    // Drops the attachment made by the constructor, so that the command has to look for the game
    // and finds none.
    ResetGlobalGameMemory();
    game.SetRunning(false);
    std::int32_t frozen = 0;
    FreezeCashCommand(frozen);
    EXPECT_EQ(frozen, 0);
    EXPECT_EQ(FailureBoxes(), 1);
    EXPECT_EQ(game.Peek(kSite, 12), kGameCode);
}

TEST_F(FreezeCashTest, UnknownRowWritesNothingAndSaysWhy) {
    // A default AbsoluteAddress stands for a site that was not found. Write calls are counted here
    // rather than GameWrites, so a posted text would fail the test as well.
    AddressSignatureTable[0].foundAddress = AbsoluteAddress{};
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

// A trainer ends with the cash frozen (the patch stays, as it should); the next one started on
// that game finds the site by the patch, shows Freeze Cash ticked, and its Freeze Cash unfreezes.
TEST_F(FreezeCashTest, AFreezeLeftByAnEarlierTrainerIsFoundTickedAndUndone) {
    const Bytes kRowNine = {0x00, 0x80, 0x02, 0x02, 0x00, 0x00, 0x01, 0x00};
    game.Map(0x400000, 0xC00200, 0x5A);
    // The site is the fourth copy of the cash code; an earlier trainer patched it.
    for (std::uint32_t at : {0x500000u, 0x500100u, 0x500200u})
        game.Poke(at, Bytes(kGameCode.begin(), kGameCode.begin() + 8));
    game.Poke(kSite, kFreezeBlock);
    game.Poke(0xF663C8, kRowNine);
    game.Poke(0xF663C8 - 24, Bytes(8, 0));
    ResetAddressSignatureTable();
    ASSERT_TRUE(theGameMemory.EnsureAttached(false));
    DiscoverAddresses();
    EXPECT_EQ(AddressSignatureTable[0].foundAddress.value, kSite);
    GameDataBase = kBase;  // the fixture's park, above the scanned range

    std::int32_t frozen = 0;
    ReadCashFreeze(frozen);
    EXPECT_EQ(frozen, 1);
    FreezeCashCommand(frozen);
    EXPECT_EQ(frozen, 0);
    EXPECT_EQ(game.Peek(kSite, 12), kGameCode);
    EXPECT_EQ(PostedText(), "Cash Unfrozen");

    // The flag follows the game's code, and only where the site holds one of the two blocks.
    const struct {
        Bytes code;
        std::int32_t flag, after;
    } cases[] = {
        {kFreezeBlock, 0, 1}, {kGameCode, 1, 0}, {Bytes(12, 0xCC), 1, 1}, {Bytes(12, 0xCC), 0, 0}};
    for (const auto& c : cases) {
        game.Poke(kSite, c.code);
        std::int32_t flag = c.flag;
        ReadCashFreeze(flag);
        EXPECT_EQ(flag, c.after);
    }
}

using FreezeParkRatingTest = ParkTest;

TEST_F(FreezeParkRatingTest, HoldsTheRatingAt999) {
    game.Poke(kBase + 0x3F1908, {0x10, 0x02, 0x77});
    std::int32_t frozen = 0;
    FreezeParkRatingCommand(frozen);
    EXPECT_EQ(frozen, 1);
    // 999 is 0x03E7, stored low byte first as E7 03; the 0x77 behind it shows that only a word was
    // written.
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
    // Six campaign bytes between two 0x55 guards. Zero means not running, so the campaigns at
    // offsets 1, 3 and 5 run, holding 3, 1 and 9.
    AdvertisementsTest() { game.Poke(kCampaigns - 1, {0x55, 0, 3, 0, 1, 0, 9, 0x55}); }
};

TEST_F(AdvertisementsTest, RenewAndCancelTouchOnlyRunningCampaigns) {
    struct Case {
        // A captureless lambda converts to this pointer type, which lets the renew command, having
        // no flag, run in the same table as cancel.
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
        // Restored for each case, because renewing has already set the running ones to 6.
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
    // The flag goes down although a write failed, unlike the toggles, which keep theirs on a
    // failure; a freeze left on would stand for renewing what the player wanted cancelled.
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
    // Freezing only flips the flag and posts; the bytes are renewed by SetAdvertisements(true), as
    // the next test does.
    EXPECT_TRUE(GameWrites().empty());
}

TEST_F(AdvertisementsTest, HeldCampaignsAreRenewedAgainAfterTheGameRunsThemDown) {
    // Turns 0 3 0 1 0 9 into 0 6 0 6 0 6; after the two pokes the second call lifts 2 back to 6
    // and skips the 0.
    ASSERT_TRUE(SetAdvertisements(true));
    game.Poke(kCampaigns + 1, {2});
    game.Poke(kCampaigns + 3, {0});  // this one ended meanwhile: stays ended
    ASSERT_TRUE(SetAdvertisements(true));
    EXPECT_EQ(game.Peek(kCampaigns, 6), (Bytes{0, 6, 0, 0, 0, 6}));
}

}  // namespace
