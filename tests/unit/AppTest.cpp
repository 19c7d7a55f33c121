/*
 * Tests the application object without real windows: start-up, command-line filtering, idle calls,
 * menu commands and the message loop. The fixture puts fake window and static-control ports under
 * the application, so a test drives app directly and then reads what the fakes recorded. Tests
 * that send menu commands call InitInstance first, since it creates the main window. The loop
 * tests need no fixture: a fake pump feeds the messages, and pump and application write to one log
 * whose order is checked.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "app/TarvixTrainerApp.h"
#include "fakes/GameTest.h"
#include "gamelink/GameMemory.h"
#include "res/resource.h"

namespace {

// The fakes are members, so they exist before the constructor's body installs them, and the
// destructor's body removes them before they are destroyed; no port is left pointing at a dead
// fake.
class AppTest : public GameTest {
protected:
    AppTest() {
        tarvix::InstallWindowPort(&windows);
        tarvix::InstallStaticControlPort(&statics);
    }
    ~AppTest() override {
        tarvix::InstallWindowPort(nullptr);
        tarvix::InstallStaticControlPort(nullptr);
    }

    FakeWindowPort windows;
    FakeStaticControlPort statics;
    CTarvixTrainerApp app;
};

TEST_F(AppTest, StartUpOpensTheMainWindowAndClearsTheFlags) {
    app.SetModule("C:\\Games\\TarvixTrainer.exe", {});
    for (std::int32_t* flag : {&app.m_bTimeFrozen, &app.m_bWeatherFrozen, &app.m_bHomeTime,
                               &app.m_bAdsFrozen, &app.m_bRatingFrozen, &app.m_bCashFrozen}) {
        *flag = 1;
    }
    std::time_t before = std::time(nullptr);
    ASSERT_TRUE(app.InitInstance());
    std::time_t after = std::time(nullptr);

    ASSERT_EQ(windows.created.size(), 1u);
    EXPECT_EQ(windows.resourceIds, std::vector<int>{IDR_MAINFRAME});
    EXPECT_EQ(windows.viewTemplates, std::vector<int>{IDD_TARVIXTRAINER_FORM});
    EXPECT_EQ(windows.shows, std::vector<int>{1});
    EXPECT_EQ(windows.updates, 1);
    for (std::int32_t flag : {app.m_bTimeFrozen, app.m_bWeatherFrozen, app.m_bHomeTime,
                              app.m_bAdsFrozen, app.m_bRatingFrozen, app.m_bCashFrozen}) {
        EXPECT_EQ(flag, 0);
    }
    EXPECT_EQ(shell.seedCalls, 1);
    EXPECT_GE(static_cast<std::time_t>(shell.seed), static_cast<std::time_t>(static_cast<unsigned>(before)));
    EXPECT_LE(static_cast<std::time_t>(shell.seed), static_cast<std::time_t>(static_cast<unsigned>(after)));
    EXPECT_EQ(app.m_strAppName, "TarvixTrainer");
    // Start-up leaves the game alone: discovery waits for the first idle call.
    EXPECT_EQ(game.CrossProcessCalls(), 0);
}

// The window is made first: when that fails, nothing is shown, no seed is set and the flag keeps
// its 1.
TEST_F(AppTest, NoWindowNoProgram) {
    windows.fail = true;
    app.m_bTimeFrozen = 1;
    EXPECT_FALSE(app.InitInstance());
    EXPECT_TRUE(windows.shows.empty());
    EXPECT_EQ(shell.seedCalls, 0);
    EXPECT_EQ(app.m_bTimeFrozen, 1);
}

struct CommandLineCase {
    std::vector<std::string> arguments;
    bool starts;
};

class AppCommandLineTest : public AppTest, public ::testing::WithParamInterface<CommandLineCase> {};

TEST_P(AppCommandLineTest, OnlyTheShellCommandsThatOpenADocumentStartTheProgram) {
    app.SetModule("TarvixTrainer.exe", GetParam().arguments);
    EXPECT_EQ(app.InitInstance(), GetParam().starts);
    EXPECT_EQ(windows.created.size(), GetParam().starts ? 1u : 0u);
}

// No argument, a document name and /Embedding start the program; /p, -dde and /Unregister do not,
// and the cases cover both / and - as the switch sign.
INSTANTIATE_TEST_SUITE_P(
    Arguments, AppCommandLineTest,
    ::testing::Values(CommandLineCase{{}, true}, CommandLineCase{{"park.sv6"}, true},
                      CommandLineCase{{"/Embedding"}, true}, CommandLineCase{{"/p", "x"}, false},
                      CommandLineCase{{"-dde"}, false}, CommandLineCase{{"/Unregister"}, false}));

TEST_F(AppTest, IdleCallsRunTheSchedulerUntilTheProgramQuits) {
    theGameMemory.SetInitialized(1);
    EXPECT_TRUE(app.OnIdle(0));
    EXPECT_TRUE(app.OnIdle(1));
    EXPECT_TRUE(app.OnIdle(7));
    EXPECT_EQ(shell.tickCalls, 3);

    game.SetRunning(false);
    // Clearing the initialised state makes EnsureAttached look for the game, which is now stopped;
    // OnIdle then returns false and the tick count stays at 3.
    theGameMemory.SetInitialized(0);
    theGameMemory.EnsureAttached(true);
    EXPECT_FALSE(app.OnIdle(0));
    EXPECT_EQ(shell.tickCalls, 3);
}

TEST_F(AppTest, ExitClosesTheMainWindow) {
    ASSERT_TRUE(app.InitInstance());
    app.m_pMainWnd->OnMenuCommand(ID_APP_EXIT);
    EXPECT_EQ(windows.closes, 1);
}

// The folder name holds a dot of its own, so only the text after the last dot, exe, may be swapped
// for html.
TEST_F(AppTest, HelpOpensThePageBesideTheProgram) {
    app.SetModule("C:\\Program Files\\Tarvix.v1\\TarvixTrainer.exe", {});
    ASSERT_TRUE(app.InitInstance());
    app.m_pMainWnd->OnMenuCommand(ID_HELP_INDEX);
    EXPECT_EQ(shell.openedAddresses,
              std::vector<std::string>{"C:\\Program Files\\Tarvix.v1\\TarvixTrainer.html"});
    EXPECT_EQ(shell.beeps, 0);

    shell.openSucceeds = false;
    app.m_pMainWnd->OnMenuCommand(ID_HELP_INDEX);
    EXPECT_EQ(shell.beeps, 1);
}

TEST_F(AppTest, EachAboutCommandShowsANewAboutBox) {
    for (int run = 0; run < 2; ++run) {
        dialogs.Expect(IDD_ABOUTBOX, [](FakeDialogWindow& window) { window.PressOk(); });
    }
    app.OnAppAbout();
    app.OnAppAbout();
    EXPECT_EQ(dialogs.Shown(), (std::vector<int>{IDD_ABOUTBOX, IDD_ABOUTBOX}));
    EXPECT_EQ(dialogs.PendingScripts(), 0);
}

// An application whose idle handler logs into the pump's log and asks for more while count < 1.
class LoopApp : public CWinApp {
public:
    explicit LoopApp(FakeMessagePump& pump) : CWinApp("Loop"), m_pump(pump) {}
    bool OnIdle(long count) override {
        m_pump.log.push_back("I" + std::to_string(count));
        return count < 1;
    }
    FakeMessagePump& m_pump;
};

// I0 asks for more, so the loop waits 15 ms; the paint is pumped and I1 follows, which is done, so
// the loop blocks. The key restarts the count at I0, and the quit message ends the loop with code
// 3 and logs no M.
TEST(AppRunTest, TheLoopWaitsBetweenIdleCallsAndBlocksWhenIdleIsDone) {
    static_assert(tarvix::kIdleRepeatWaitMs >= 10 && tarvix::kIdleRepeatWaitMs <= 20);
    FakeMessagePump pump;
    pump.arriving = {{false, false, 0},  // a paint: no new round of idle calls
                     {false, true, 0},   // a key: a new round
                     {true, true, 3}};   // the quit message
    LoopApp app(pump);
    EXPECT_EQ(app.Run(pump), 3);
    EXPECT_EQ(pump.log, (std::vector<std::string>{"I0", "W15", "M", "I1", "Wblock", "M", "I0",
                                                  "W15"}));
}

TEST(AppRunTest, TheApplicationSetsTheWaitBetweenIdleCalls) {
    struct WaitingApp : LoopApp {
        using LoopApp::LoopApp;
        // The value 1234 lies outside the 10 to 20 ms allowed for the default, so W1234 in the log
        // can only come from this override.
        std::uint32_t IdleWaitMs() override { return 1234; }
    };
    FakeMessagePump pump;
    pump.arriving = {{true, true, 0}};
    WaitingApp app(pump);
    EXPECT_EQ(app.Run(pump), 0);
    EXPECT_EQ(pump.log, (std::vector<std::string>{"I0", "W1234"}));
}

// Messages in queue are there from the start, while those in arriving come during a wait, so both
// M entries precede I0.
TEST(AppRunTest, QueuedMessagesAreAllPumpedBeforeTheNextIdleCall) {
    FakeMessagePump pump;
    pump.queue = {{false, true, 0}, {false, true, 0}};
    pump.arriving = {{true, true, 0}};
    LoopApp app(pump);
    EXPECT_EQ(app.Run(pump), 0);
    EXPECT_EQ(pump.log, (std::vector<std::string>{"M", "M", "I0", "W15"}));
}

}  // namespace
