#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "app/MainFrame.h"
#include "app/TarvixTrainerApp.h"
#include "fakes/GameTest.h"
#include "gamelink/AddressSignatureTable.h"
#include "gamelink/GameMemory.h"
#include "park/ParkState.h"
#include "res/resource.h"

namespace {

constexpr std::uint32_t kBase = 0x01000000;

class CommandTableTest : public GameTest {
protected:
    // The Park menu as the menu resource has it, in part: the five freeze items checked, Fix Park
    // grayed.
    void BuildParkMenu() {
        park.Add(ID_PARK_MODIFY_OPTIONS, "Modify Park Options...");
        park.AddSeparator();
        FakeMenuPopup& settings = park.AddSubmenu("Park Settings");
        settings.Add(ID_PARK_ENTRY_FEE, "Set Entry Fee...");
        settings.Add(ID_FREEZE_RATING, "Freeze Park Rating", true, true);
        FakeMenuPopup& operations = park.AddSubmenu("Park Operations");
        operations.Add(ID_PARK_OPEN_CLOSE, "Open/Close Park");
        park.Add(ID_FREEZE_CASH, "Freeze Cash", true, true);
        park.Add(ID_FREEZE_TIME, "Freeze Time", true, true);
        park.Add(ID_FREEZE_WEATHER, "Freeze Weather", true, true);
        park.Add(ID_ADS_FREEZE, "Freeze Advertisements", true, true);
        park.Add(ID_PARK_FIX, "Fix Park", false);
        park.AddSeparator();
        park.Add(ID_APP_EXIT, "E&xitTrainer");
    }

    CTarvixTrainerApp app;
    CMainFrame frame;
    FakeMenuPopup park;
    FakeStaticControlPort statics;
};

TEST_F(CommandTableTest, EveryFreezeItemStartsUncheckedWhateverTheMenuSays) {
    BuildParkMenu();
    UpdatePopupMenu(park, frame, true);
    for (const char* text : {"Freeze Cash", "Freeze Time", "Freeze Weather", "Freeze Advertisements"}) {
        EXPECT_FALSE(park.Find(text).checked) << text;
    }
    FakeMenuPopup& settings = *park.Find("Park Settings").submenu;
    UpdatePopupMenu(settings, frame, true);
    EXPECT_FALSE(settings.Find("Freeze Park Rating").checked);
}

struct FreezeCase {
    int id;
    std::int32_t CTarvixTrainerApp::*flag;
};

class FreezeCheckTest : public CommandTableTest, public ::testing::WithParamInterface<FreezeCase> {};

TEST_P(FreezeCheckTest, TheCheckMarkFollowsItsFlag) {
    FakeMenuPopup popup;
    popup.Add(GetParam().id, "item");
    for (std::int32_t value : {1, 0, 1}) {
        app.*GetParam().flag = value;
        UpdatePopupMenu(popup, frame, true);
        EXPECT_EQ(popup.items[0].checked, value == 1);
    }
    // Only 1 counts as set for the check mark.
    app.*GetParam().flag = 2;
    UpdatePopupMenu(popup, frame, true);
    EXPECT_FALSE(popup.items[0].checked);
}

INSTANTIATE_TEST_SUITE_P(
    Flags, FreezeCheckTest,
    ::testing::Values(FreezeCase{ID_FREEZE_TIME, &CTarvixTrainerApp::m_bTimeFrozen},
                      FreezeCase{ID_FREEZE_WEATHER, &CTarvixTrainerApp::m_bWeatherFrozen},
                      FreezeCase{ID_ADS_FREEZE, &CTarvixTrainerApp::m_bAdsFrozen},
                      FreezeCase{ID_FREEZE_RATING, &CTarvixTrainerApp::m_bRatingFrozen},
                      FreezeCase{ID_FREEZE_CASH, &CTarvixTrainerApp::m_bCashFrozen}));

TEST_F(CommandTableTest, AnItemIsEnabledExactlyWhenItHasAHandler) {
    FakeMenuPopup help;
    help.Add(ID_HELP_INDEX, "Help...", false);         // the frame's
    help.Add(ID_HELP_DEFAULT_VALUES, "Use Default Values", false);
    help.Add(ID_APP_ABOUT, "About Tarvix Trainer...", false);
    help.Add(ID_APP_EXIT, "E&xitTrainer", false);     // the framework's, mapped by the app
    help.Add(ID_PARK_FIX, "Fix Park", false);          // grayed in the menu, enabled all the same
    help.Add(ID_LAND_OWN_ALL, "Own All Land", true);   // disabled in the menu, enabled all the same
    help.Add(32999, "Unknown", true);                   // no handler
    help.Add(0xF060, "Close", false);                   // a system command: left alone
    UpdatePopupMenu(help, frame, true);
    std::vector<bool> enabled;
    for (const FakeMenuPopup::Item& item : help.items) enabled.push_back(item.enabled);
    EXPECT_EQ(enabled, (std::vector<bool>{true, true, true, true, true, true, false, false}));

    // Without automatic enabling the template's states stay.
    FakeMenuPopup plain;
    plain.Add(ID_PARK_FIX, "Fix Park", true).Add(ID_APP_ABOUT, "About", false);
    UpdatePopupMenu(plain, frame, false);
    EXPECT_TRUE(plain.items[0].enabled);
    EXPECT_FALSE(plain.items[1].enabled);
}

TEST_F(CommandTableTest, OpenCloseParkShowsThePark_sStateOnceTheGameIsReached) {
    FakeMenuPopup operations;
    operations.Add(ID_PARK_OPEN_CLOSE, "Open/Close Park");
    game.SetRunning(false);
    UpdatePopupMenu(operations, frame, true);
    EXPECT_EQ(operations.items[0].text, "Open/Close Park");
    EXPECT_TRUE(shell.messages.empty());

    game.SetRunning(true);
    MapDataArea(kBase);
    game.Poke(kBase + kParkOpenAddress, {0});
    UpdatePopupMenu(operations, frame, true);
    EXPECT_EQ(operations.items[0].text, "Open Park");
    EXPECT_TRUE(theGameMemory.IsAttached());

    for (std::uint8_t open : {1, 0x80}) {
        game.Poke(kBase + kParkOpenAddress, {open});
        UpdatePopupMenu(operations, frame, true);
        EXPECT_EQ(operations.items[0].text, "Close Park");
    }

    // The game goes away: it cannot be reached, so the item keeps its text.
    game.Poke(kBase + kParkOpenAddress, {1});
    game.SetRunning(false);
    UpdatePopupMenu(operations, frame, true);
    EXPECT_EQ(operations.items[0].text, "Close Park");
    EXPECT_TRUE(shell.messages.empty());
}

TEST_F(CommandTableTest, ASubmenuEntryFollowsOnlyItsFirstItemsEnabling) {
    BuildParkMenu();
    MapDataArea(kBase);
    game.Poke(kBase + kParkOpenAddress, {1});
    UpdatePopupMenu(park, frame, true);
    FakeMenuPopup::Item& operations = park.Find("Park Operations");
    // Routed as "Open/Close Park": the update handler ran, but neither the text nor the
    // enabling of the entry changed for it.
    EXPECT_TRUE(theGameMemory.IsAttached());
    EXPECT_TRUE(operations.enabled);
    EXPECT_FALSE(operations.checked);
    EXPECT_EQ(operations.submenu->items[0].text, "Open/Close Park");
    // A first item with a check mark does not check the entry that opens its submenu.
    app.m_bRatingFrozen = 1;
    FakeMenuPopup outer;
    FakeMenuPopup& inner = outer.AddSubmenu("Ratings");
    inner.Add(ID_FREEZE_RATING, "Freeze Park Rating");
    UpdatePopupMenu(outer, frame, true);
    EXPECT_FALSE(outer.items[0].checked);
    EXPECT_EQ(outer.items[0].text, "Ratings");
}

// A frame with commands of its own, for the routing rules.
class RoutingFrame : public CMainFrame {
public:
    RoutingFrame() {
        MapCommand(100, [this] { ran.push_back("frame 100"); });
        MapCommandUpdate(100, [this](CCmdUI& cmdUI) { cmdUI.Enable(enable100); });
        MapCommandRange(200, 203, [this](int id) { ran.push_back("range " + std::to_string(id)); });
        MapCommand(202, [this] { ran.push_back("single 202"); });
        MapCommand(ID_APP_ABOUT, [this] { ran.push_back("frame about"); });
    }
    std::vector<std::string> ran;
    bool enable100 = true;
};

TEST_F(CommandTableTest, MenuCommandsRouteFrameFirstAndSkipWhatTheirUpdateDisabled) {
    RoutingFrame routing;
    routing.OnMenuCommand(100);
    routing.enable100 = false;
    routing.OnMenuCommand(100);
    routing.OnMenuCommand(202);  // the first entry that covers an id wins
    routing.OnMenuCommand(203);
    routing.OnMenuCommand(ID_APP_ABOUT);  // the frame's own handler comes before the app's
    EXPECT_EQ(routing.ran,
              (std::vector<std::string>{"frame 100", "range 202", "range 203", "frame about"}));
    EXPECT_TRUE(dialogs.Shown().empty());
    EXPECT_FALSE(routing.OnCommand(204));
}

// A message box's loop delivers the main window's messages: a command that arrives while a box is
// up does not start, and none starts once the program has decided to quit.
TEST_F(CommandTableTest, NoCommandStartsInsideAMessageBoxOrAfterTheQuit) {
    RoutingFrame routing;
    shell.whileShown = [&routing] {
        EXPECT_TRUE(tarvix::IsMessageShown());
        routing.OnMenuCommand(100);
    };
    tarvix::ShowMessage("text", "Error", tarvix::MessageIcon::Stop);
    EXPECT_TRUE(routing.ran.empty());
    EXPECT_FALSE(tarvix::IsMessageShown());
    routing.OnMenuCommand(100);
    EXPECT_EQ(routing.ran, std::vector<std::string>{"frame 100"});

    shell.whileShown = nullptr;
    tarvix::RequestQuit(1);
    tarvix::RequestQuit(1);
    EXPECT_EQ(shell.quitCodes, std::vector<int>{1});
    routing.OnMenuCommand(100);
    tarvix::ShowMessage("text", "Error", tarvix::MessageIcon::Stop);
    EXPECT_EQ(routing.ran.size(), 1u);
    EXPECT_EQ(shell.messages.size(), 1u);
}

// The warning of a command with the game gone, while a second command is chosen under it: one
// box, and the program ends.
TEST_F(CommandTableTest, ACommandChosenUnderTheWarningDoesNotRun) {
    game.SetRunning(false);
    shell.whileShown = [this] { frame.OnMenuCommand(ID_PARK_RESET_DATE); };
    frame.OnMenuCommand(ID_PARK_FIX);
    EXPECT_EQ(shell.messages.size(), 1u);
    EXPECT_EQ(shell.quitCodes, std::vector<int>{1});
    frame.OnMenuCommand(ID_PARK_RESET_DATE);
    EXPECT_EQ(shell.messages.size(), 1u);
}

TEST_F(CommandTableTest, AMenuCommandReachesTheApplication) {
    dialogs.Expect(IDD_ABOUTBOX, [](FakeDialogWindow& window) { window.PressOk(); });
    tarvix::InstallStaticControlPort(&statics);
    frame.OnMenuCommand(ID_APP_ABOUT);
    tarvix::InstallStaticControlPort(nullptr);
    EXPECT_EQ(dialogs.Shown(), std::vector<int>{IDD_ABOUTBOX});
}

TEST_F(CommandTableTest, UseDefaultValuesAsksForTheVersionEachTimeAndAnnouncesIt) {
    // The US build's base, where the announcement lands, and its signature there.
    MapDataArea(0xF663B8 - 16);
    game.Poke(0xF663B8, {0x00, 0x80, 0x02, 0x02, 0x00, 0x00, 0x01, 0x00});
    for (int run = 0; run < 2; ++run) {
        dialogs.Expect(IDD_VERSION, [](FakeDialogWindow& window) {
            window.Click(IDC_US_VERSION);
            window.Click(IDC_OK_VERSION);
        });
        frame.OnMenuCommand(ID_HELP_DEFAULT_VALUES);
    }
    EXPECT_EQ(dialogs.Shown(), (std::vector<int>{IDD_VERSION, IDD_VERSION}));
    EXPECT_EQ(g_nGameVersion, kVersionUS);
    std::vector<std::uint8_t> text = game.Peek(0xF663B8 - 16 + 0x4643B9, 19);
    EXPECT_EQ(std::string(text.begin(), text.end()), std::string("Tarvix initialized", 19));
}

}  // namespace
