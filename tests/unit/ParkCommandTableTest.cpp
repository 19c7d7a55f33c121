/*
 * Sends menu command ids to the application's OnCommand and moves a fake clock past OnIdle, then
 * checks the game's bytes, the posted message, the freeze flags and the dialogs opened. Commands
 * and timers meet in the flags: a freeze flag that is set makes OnIdle repeat the hold once its
 * interval has passed. OnIdle must run once before a timed check, because that call sets the
 * stamps the intervals are measured from.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "ParkTestFixture.h"
#include "app/TarvixTrainerApp.h"
#include "gamelink/GameMemory.h"
#include "res/resource.h"

using Bytes = std::vector<std::uint8_t>;

namespace {

// Prepares the state the commands rely on: an attached accessor, mapped memory for the code and
// data they touch, and found addresses in the signature table.
class ParkCommandTableTest : public ParkTest {
protected:
    ParkCommandTableTest() {
        // Discovery has run and attached the global accessor.
        theGameMemory.SetInitialized(1);
        // EXPECT and not ASSERT, because a fatal assertion returns from its function and cannot be
        // used in a constructor.
        EXPECT_TRUE(theGameMemory.EnsureAttached(false));
        game.Map(0x69C000, 0x1000, 0xCC);
        // The UK build's cash code, which Freeze Cash replaces.
        game.Poke(0x69C6D8,
                  {0x35, 0x21, 0x96, 0xEC, 0xF4, 0xC1, 0xC0, 0x0D, 0x2B, 0xC3, 0x70, 0x51});
        game.Map(0x9B1000, 0xB000, 0xAA);
        // Rows 0 to 8 take their first default address as the found one, standing in for a search
        // of the game.
        for (int row = 0; row <= 8; ++row) {
            AddressSignatureTable[row].foundAddress =
                AbsoluteAddress{AddressSignatureTable[row].defaultAddress[0]};
        }
    }

    CTarvixTrainerApp app;
};

// All cases share one app, so their order matters: cancelling the advertisements clears the flag
// that freezing them sets, and must come first for the flag to be 1 at the end.
TEST_F(ParkCommandTableTest, EachCommandRunsItsOperationAndConfirms) {
    const struct {
        int id;
        const char* posted;
    } cases[] = {
        {32802, "Sunny Weather"},
        {32803, "Rainy Weather"},
        {32804, "Stormy Weather"},
        {32805, "Night Time"},
        {32801, "Weather Frozen"},
        {32798, "Time Frozen"},
        {32869, "Cash Frozen at $5,000,000"},
        {32868, "Park Rating Frozen at 999"},
        {32796, "Advertisements Renewed"},
        {32797, "Advertisements Cancelled"},
        {32857, "Advertisements Frozen"},
        {32783, "Park Now Open"},
        {32809, "Park Has Been Fixed"},
        {32815, "Date Reset"},
        {32795, "https://tarvix-trainer.example/"},
        {32782, "Park Modified"},
        {32811, "Six Flags Films And Shows"},
        {32861, "Cedar Fair Films And Shows"},
        {32862, "Paramount Films And Shows"},
        {32863, "Disney Films And Shows"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.posted);
        // Empties the start of the message text, so that a command that posts nothing cannot pass
        // on the text of the case before it.
        game.Poke(kBase + 0x4643B9, {0});
        ASSERT_TRUE(app.OnCommand(c.id));
        EXPECT_EQ(PostedText(), c.posted);
    }
    EXPECT_EQ(app.m_bWeatherFrozen, 1);
    EXPECT_EQ(app.m_bTimeFrozen, 1);
    EXPECT_EQ(app.m_bCashFrozen, 1);
    EXPECT_EQ(app.m_bRatingFrozen, 1);
    EXPECT_EQ(app.m_bAdsFrozen, 1);
    EXPECT_TRUE(shell.messages.empty());
}

// The flags are set by hand, so the test does not depend on the commands that normally set them.
TEST_F(ParkCommandTableTest, CancelAdvertisementsAndOpenCloseParkClearTheirFlags) {
    app.m_bAdsFrozen = 1;
    app.m_bHomeTime = 1;
    app.OnCommand(32797);
    app.OnCommand(32783);
    EXPECT_EQ(app.m_bAdsFrozen, 0);
    EXPECT_EQ(app.m_bHomeTime, 0);
}

TEST_F(ParkCommandTableTest, ClearMessagesEmptiesTheQueue) {
    // The queue is 0x3FDC bytes long, which is 61 items of 0x10C bytes. The filler 0x42 shows up
    // any byte that is not cleared.
    game.Map(kBase + 0x4643AC, 0x468388 - 0x4643AC, 0x42);
    app.OnCommand(32855);
    EXPECT_EQ(game.Peek(kBase + 0x4643AC, 0x468388 - 0x4643AC), Bytes(0x468388 - 0x4643AC, 0));
}

TEST_F(ParkCommandTableTest, DialogCommandsOpenTheirTemplates) {
    dialogs.Expect(135, [](FakeDialogWindow&) {});
    dialogs.Expect(143, [](FakeDialogWindow&) {});
    // The entry fee dialog is a new one each time: its field starts at 0 again.
    dialogs.Expect(136, [](FakeDialogWindow& w) { w.Type(1021, "250"); });
    dialogs.Expect(136, [](FakeDialogWindow& w) { EXPECT_EQ(w.Control(1021).text, "0"); });
    for (int id : {32781, 32854, 32784, 32784}) app.OnCommand(id);
    EXPECT_EQ(dialogs.Shown(), (std::vector<int>{135, 143, 136, 136}));
}

// The freezes repeat their hold on their timers, however the game moves the value on meanwhile.
TEST_F(ParkCommandTableTest, EachHeldFreezeIsRepeatedOnItsInterval) {
    // Each moved value differs from the held one, so a hold that did not run is seen. For the
    // rating, 0xE7 is the low byte of 999 (0x03E7).
    const struct {
        const char* name;
        std::uint32_t interval;
        std::uint32_t address;  // what the game changes
        std::uint8_t moved, held;
        void (*turnOn)(CTarvixTrainerApp&);
    } cases[] = {
        {"time", 1000, kBase + 0x2, 0x40, 0,
         [](CTarvixTrainerApp& a) { a.m_bTimeFrozen = 1; }},
        {"weather", 20000, kBase + 0x4643A3, 0x09, 0x03,
         [](CTarvixTrainerApp& a) { a.m_bWeatherFrozen = 1; }},
        {"rating", 1000, kBase + 0x3F1908, 0x10, 0xE7,
         [](CTarvixTrainerApp& a) { a.m_bRatingFrozen = 1; }},
        {"advertisements", 400000, kBase + 0x3F1D5A, 0x02, 0x06,
         [](CTarvixTrainerApp& a) { a.m_bAdsFrozen = 1; }},
        {"park options", 2000000, kBase + 0x10 + 6, 0x33, 0,
         [](CTarvixTrainerApp& a) {
             a.m_parkOptionsDlg.m_bMowGrass = 1;
             a.m_parkOptionsDlg.m_bSetOnTimer = 1;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new app for each case, so that a freeze turned on earlier cannot act here and the
        // stamps start afresh.
        CTarvixTrainerApp fresh;
        // The weather case expects the byte after this one to be brought back to the same 0x03.
        game.Poke(kBase + 0x4643A2, {0x03});
        game.Poke(kBase + 0x10, {0x00, 0x80, 4, 4});  // one surface, then the end marker
        shell.now = 5000;
        fresh.OnIdle(0);  // the stamps start here
        c.turnOn(fresh);
        // A hold runs at due + 1 and is stamped then, so the next is due an interval after that,
        // hence the step of interval + 1. For the time freeze, due is 6000, 7001 and 8002; 9003 is
        // past the limit of 9000, which leaves three rounds.
        for (std::uint32_t due = 5000 + c.interval; due < 5000 + 4 * c.interval; due += c.interval + 1) {
            game.Poke(c.address, {c.moved});
            shell.now = due;  // not yet: the comparison is strict
            fresh.OnIdle(0);
            EXPECT_EQ(game.Peek(c.address), c.moved);
            shell.now = due + 1;
            fresh.OnIdle(0);
            EXPECT_EQ(game.Peek(c.address), c.held);
        }
    }
}

// A timed hold whose write keeps failing ends its freeze: one box, not one at every interval, and
// the check mark goes with the flag.
TEST_F(ParkCommandTableTest, ATimedHoldThatFailsTurnsItsFreezeOff) {
    const struct {
        const char* name;
        std::uint32_t interval;
        std::uint32_t refused;  // a byte the hold writes
        // A pointer to member lets one loop set and read a different flag for each case.
        std::int32_t CTarvixTrainerApp::*flag;
    } cases[] = {
        {"time", 1000, kBase + 0x2, &CTarvixTrainerApp::m_bTimeFrozen},
        {"weather", 20000, 0x00AAA88C, &CTarvixTrainerApp::m_bWeatherFrozen},
        {"rating", 1000, kBase + 0x3F1908, &CTarvixTrainerApp::m_bRatingFrozen},
        {"advertisements", 400000, kBase + 0x3F1D5A, &CTarvixTrainerApp::m_bAdsFrozen},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CTarvixTrainerApp fresh;
        game.Poke(kBase + 0x3F1D5A, {3});  // a campaign runs
        game.SetUnwritable(c.refused, c.refused + 1);
        shell.messages.clear();
        shell.now = 5000;
        // Sets the stamps while the freeze is still off; the flag goes on only afterwards.
        fresh.OnIdle(0);
        fresh.*c.flag = 1;
        // Three intervals pass. A freeze that stayed on would fail at each and show three boxes,
        // so the single box proves that the first failure ended it.
        for (int run = 1; run <= 3; ++run) {
            shell.now += c.interval + 1;
            fresh.OnIdle(0);
        }
        EXPECT_EQ(fresh.*c.flag, 0);
        EXPECT_EQ(FailureBoxes(), 1);
        // The menu is updated from the app's flags, so a cleared flag must leave its item
        // unchecked.
        FakeMenuPopup park;
        park.Add(ID_FREEZE_TIME, "Freeze Time").Add(ID_FREEZE_WEATHER, "Freeze Weather");
        park.Add(ID_FREEZE_RATING, "Freeze Park Rating")
            .Add(ID_ADS_FREEZE, "Freeze Advertisements");
        UpdatePopupMenu(park, fresh, true);
        for (const auto& item : park.items) EXPECT_FALSE(item.checked) << item.text;
        game.Map(c.refused, 1, 0);  // writable again for the next case
    }
}

}  // namespace
