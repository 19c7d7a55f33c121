/*
 * Sends park command ids to the trainer application on a fake game and checks the text posted, the
 * bytes changed and the freeze flags. The fixture first prepares what the commands rely on: an
 * attached global accessor, the cash code and the found addresses. A command acts at once through
 * OnCommand, while a freeze is repeated from OnIdle, which takes its time from shell.now, so the
 * timer tests move that clock before each call. Those tests also make a new application for each
 * case, so that no flag or time stamp carries over.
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

class ParkCommandTableTest : public ParkTest {
protected:
    ParkCommandTableTest() {
        // Discovery has run and attached the global accessor.
        theGameMemory.SetInitialized(1);
        // EXPECT rather than ASSERT, because the ASSERT macros return from the function and do not
        // compile in a constructor.
        EXPECT_TRUE(theGameMemory.EnsureAttached(false));
        game.Map(0x69C000, 0x1000, 0xCC);
        // The UK build's cash code, which Freeze Cash replaces.
        game.Poke(0x69C6D8,
                  {0x35, 0x21, 0x96, 0xEC, 0xF4, 0xC1, 0xC0, 0x0D, 0x2B, 0xC3, 0x70, 0x51});
        game.Map(0x9B1000, 0xB000, 0xAA);
        // Rows 0 to 8 take their first default address as the found one, as if the search had
        // succeeded, so commands that go through the table have somewhere to write.
        for (int row = 0; row <= 8; ++row) {
            AddressSignatureTable[row].foundAddress =
                AbsoluteAddress{AddressSignatureTable[row].defaultAddress[0]};
        }
    }

    // GoogleTest builds a new fixture for each test, so a freeze turned on in one test cannot
    // reach the next.
    CTarvixTrainerApp app;
};

TEST_F(ParkCommandTableTest, EachCommandRunsItsOperationAndConfirms) {
    const struct {
        int id;
        const char* posted;
    } cases[] = {
        {ID_WEATHER_SUNNY, "Sunny Weather"},
        {ID_WEATHER_RAINY, "Rainy Weather"},
        {ID_WEATHER_STORMY, "Stormy Weather"},
        {ID_WEATHER_NIGHT, "Night Time"},
        {ID_FREEZE_WEATHER, "Weather Frozen"},
        {ID_FREEZE_TIME, "Time Frozen"},
        {ID_FREEZE_CASH, "Cash Frozen at $5,000,000"},
        {ID_FREEZE_RATING, "Park Rating Frozen at 999"},
        {ID_ADS_RENEW, "Advertisements Renewed"},
        {ID_ADS_CANCEL, "Advertisements Cancelled"},
        {ID_ADS_FREEZE, "Advertisements Frozen"},
        {ID_PARK_OPEN_CLOSE, "Park Now Open"},
        {ID_PARK_FIX, "Park Has Been Fixed"},
        {ID_PARK_RESET_DATE, "Date Reset"},
        {ID_PARK_RENEW_DATA, "https://tarvix-trainer.example/"},
        {ID_PARK_MODIFY, "Park Modified"},
        {ID_SHOWS_SIX_FLAGS, "Six Flags Films And Shows"},
        {ID_SHOWS_CEDAR_FAIR, "Cedar Fair Films And Shows"},
        {ID_SHOWS_PARAMOUNT, "Paramount Films And Shows"},
        {ID_SHOWS_DISNEY, "Disney Films And Shows"},
    };
    // The cases share one application and one game, so their order counts. ID_ADS_CANCEL clears
    // m_bAdsFrozen and must come before ID_ADS_FREEZE, or the flag check after the loop would find
    // 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.posted);
        // This byte lies in the message queue that ID_MESSAGE_CLEAR empties. Zeroing it before
        // each command keeps the previous text from being read as this one's.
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

TEST_F(ParkCommandTableTest, CancelAdvertisementsAndOpenCloseParkClearTheirFlags) {
    // The flags are set directly, so the test does not depend on the commands that turn them on.
    app.m_bAdsFrozen = 1;
    app.m_bHomeTime = 1;
    app.OnCommand(ID_ADS_CANCEL);
    app.OnCommand(ID_PARK_OPEN_CLOSE);
    EXPECT_EQ(app.m_bAdsFrozen, 0);
    EXPECT_EQ(app.m_bHomeTime, 0);
}

TEST_F(ParkCommandTableTest, ClearMessagesEmptiesTheQueue) {
    // The queue is 0x3FDC bytes long, its end exclusive. Filling it with 0x42 makes a single byte
    // that the command skips show up in the comparison.
    game.Map(kBase + 0x4643AC, 0x468388 - 0x4643AC, 0x42);
    app.OnCommand(ID_MESSAGE_CLEAR);
    EXPECT_EQ(game.Peek(kBase + 0x4643AC, 0x468388 - 0x4643AC), Bytes(0x468388 - 0x4643AC, 0));
}

TEST_F(ParkCommandTableTest, DialogCommandsOpenTheirTemplates) {
    dialogs.Expect(IDD_PARK_OPTIONS, [](FakeDialogWindow&) {});
    dialogs.Expect(IDD_CUSTOM_MESSAGE, [](FakeDialogWindow&) {});
    // The entry fee dialog is a new one each time: its field starts at 0 again.
    dialogs.Expect(IDD_ENTRY_FEE, [](FakeDialogWindow& w) { w.Type(IDC_ENTRY_FEE, "250"); });
    dialogs.Expect(IDD_ENTRY_FEE,
                   [](FakeDialogWindow& w) { EXPECT_EQ(w.Control(IDC_ENTRY_FEE).text, "0"); });
    // The fee command is sent twice, so the 250 typed into the first dialog would appear in the
    // second if the dialog object were kept.
    for (int id :
         {ID_PARK_MODIFY_OPTIONS, ID_MESSAGE_CUSTOM, ID_PARK_ENTRY_FEE, ID_PARK_ENTRY_FEE}) {
        app.OnCommand(id);
    }
    EXPECT_EQ(dialogs.Shown(), (std::vector<int>{IDD_PARK_OPTIONS, IDD_CUSTOM_MESSAGE,
                                                 IDD_ENTRY_FEE, IDD_ENTRY_FEE}));
}

// The freezes repeat their hold on their timers, however the game moves the value on meanwhile.
TEST_F(ParkCommandTableTest, EachHeldFreezeIsRepeatedOnItsInterval) {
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
        CTarvixTrainerApp fresh;
        // The weather case watches the byte after this one and expects it to be brought back to
        // the same 3.
        game.Poke(kBase + 0x4643A2, {0x03});
        // The park options case watches byte 6 of this element, which the game moves to 0x33 and
        // the hold returns to 0.
        game.Poke(kBase + 0x10, {0x00, 0x80, 4, 4});  // one surface, then the end marker
        shell.now = 5000;
        fresh.OnIdle(0);  // the stamps start here
        // Turned on only after the first idle call, so the interval is counted from 5000.
        c.turnOn(fresh);
        // Each hold happens at due + 1 and restarts the interval, hence the step of interval + 1.
        // For the time freeze due is 6000, 7001 and 8002, and 9003 is past the bound of 9000:
        // three rounds, as for the other intervals.
        for (std::uint32_t due = 5000 + c.interval; due < 5000 + 4 * c.interval; due += c.interval + 1) {
            // Moved away again in each round, so the held value can only come from a new write.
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
        // A pointer to member lets the one loop set and read each case's own flag.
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
        // Boxes from the case before would otherwise be counted in this one's total.
        shell.messages.clear();
        shell.now = 5000;
        fresh.OnIdle(0);
        fresh.*c.flag = 1;
        // The first run fails, shows the box and clears the flag. The two further intervals prove
        // that nothing is tried and reported again.
        for (int run = 1; run <= 3; ++run) {
            shell.now += c.interval + 1;
            fresh.OnIdle(0);
        }
        EXPECT_EQ(fresh.*c.flag, 0);
        EXPECT_EQ(FailureBoxes(), 1);
        FakeMenuPopup park;
        park.Add(ID_FREEZE_TIME, "Freeze Time").Add(ID_FREEZE_WEATHER, "Freeze Weather");
        park.Add(ID_FREEZE_RATING, "Freeze Park Rating")
            .Add(ID_ADS_FREEZE, "Freeze Advertisements");
        // The check marks are worked out from the flags. The three freezes this case never turned
        // on must be unchecked as well, so all four items are tested.
        UpdatePopupMenu(park, fresh, true);
        for (const auto& item : park.items) EXPECT_FALSE(item.checked) << item.text;
        game.Map(c.refused, 1, 0);  // writable again for the next case
    }
}

}  // namespace
