// The game link's safety against SimPark: a game closed under three freezes, a game started
// again, a version the game is not, and a freeze's tick that fails while the game is in front.
#include "tests/e2e/LinkScenarios.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "res/resource.h"
#include "sim/GameLayout.h"
#include "tests/e2e/GameSide.h"

namespace e2e {

namespace {

constexpr const char* kNotRunningText =
    "Rollercoaster Tycoon 2 is not running or cannot be detected!\nRun RCT2 BEFORE running the "
    "trainer.";

// The trainer's dialogs and message boxes on screen.
int OpenBoxes(CScenario& t) {
    int count = 0;
    FindTopLevel(t.trainer.Id(), [&](HWND w) {
        char name[16] = {};
        GetClassNameA(w, name, sizeof(name));
        if (std::strcmp(name, "#32770") == 0) ++count;
        return false;
    });
    return count;
}

}  // namespace

// Three freezes on, then the game is closed: the first timed hold warns, a command chosen under
// the warning does not start, no other box follows, and the trainer ends with exit code 1.
void OneWarningThenExit(CScenario& t, const std::string&) {
    if (!t.StartGameAndTrainer("--hold-still")) return;
    const struct {
        int command;
        const char* news;
    } freezes[] = {{ID_FREEZE_TIME, "Time Frozen"},
                   {ID_FREEZE_WEATHER, "Weather Frozen"},
                   {ID_FREEZE_RATING, "Park Rating Frozen at 999"}};
    for (const auto& freeze : freezes) {
        t.trainer.Command(freeze.command);
        if (!t.WaitForNews(freeze.news)) return;
    }
    if (!t.Check(t.game.Close(10000), "SimPark closes")) return;
    HWND box = t.WaitForDialog("Warning");
    if (!box) return;
    t.CheckText(CScenario::MessageBoxText(box), kNotRunningText, "warning text");
    t.Check(!IsWindowEnabled(t.trainer.Window()), "the main window takes no input under the box");
    t.trainer.Command(ID_PARK_RESET_DATE);
    t.trainer.Command(ID_FREEZE_TIME);
    Sleep(1500);  // the timers of the other freezes are due meanwhile too
    t.CheckEqual(OpenBoxes(t), 1, "boxes open under the warning");
    t.Screenshot("warning");
    t.Click(box, IDOK);
    t.Check(CScenario::WaitFor([&] { return !IsWindow(box); }, 5000), "OK closes the box");
    DWORD code = 0;
    bool ended = false;
    int most = 0;
    CScenario::WaitFor(
        [&] {
            most = std::max(most, OpenBoxes(t));
            ended = t.trainer.WaitExit(0, code);
            return ended;
        },
        10000);
    t.CheckEqual(most, 0, "boxes after the warning");
    if (t.Check(ended, "the trainer ends after the warning")) t.CheckEqual(code, 1, "exit code");
}

// The game is closed and started again under the running trainer: the next commands confirm in
// the new game's ticker, with no error box.
void GameRestarted(CScenario& t, const std::string&) {
    if (!t.StartGameAndTrainer("--hold-still")) return;
    if (!t.Check(t.game.Close(10000), "SimPark closes")) return;
    if (!t.Check(t.game.Start("--hold-still"), "SimPark starts again")) return;
    t.trainer.Command(ID_PARK_FIX);
    t.WaitForNews("Park Has Been Fixed");
    t.CheckEqual(t.game.RelByte(sim::kParkFault), 0, "the fault byte of the new game");
    t.trainer.Command(ID_PARK_ZERO_INTEREST);
    t.WaitForNews("Interest Rate Set to Zero");
    t.CheckEqual(t.game.RelByte(sim::kInterestRate), 0, "the interest rate of the new game");
    t.Check(t.NoDialogOpen(), "no error box");
    t.Screenshot("restarted");
    t.Check(t.trainer.IsRunning(), "the trainer keeps running");
}

// "Use Default Values" for the US build, in the UK game: the US build's signature is not where
// the US build keeps it, so nothing is applied and nothing written; a box says so. The trainer
// still works on the UK addresses it found.
void DefaultValuesWrongVersion(CScenario& t, const std::string&) {
    if (!t.StartGameAndTrainer("--version=uk --hold-still")) return;
    const std::uint32_t usSite = BuildOf("us").rowAddress[0];
    const std::uint32_t ukSite = BuildOf("uk").rowAddress[0];
    const std::vector<std::uint8_t> atUs = t.game.Bytes(usSite, 12);
    const std::vector<std::uint8_t> atUk = t.game.Bytes(ukSite, 12);
    // Every build's news item and the data between them: the US base lies below the UK one.
    const std::uint32_t from = DataBaseOf("us");
    const std::uint32_t length = DataBaseOf("nl") + kNewsText + 128 - from;
    const std::vector<std::uint8_t> data = t.game.Bytes(from, length);
    t.trainer.Command(ID_HELP_DEFAULT_VALUES);
    HWND dialog = t.WaitForDialog("Tarvix Trainer v1.0");
    if (!dialog) return;
    t.Click(dialog, IDC_US_VERSION);
    CScenario::WaitFor([&] { return CScenario::IsChecked(dialog, IDC_US_VERSION); }, 3000);
    t.Click(dialog, IDC_OK_VERSION);
    t.Check(CScenario::WaitFor([&] { return !IsWindow(dialog); }, 5000), "the dialog closes");
    HWND box = t.WaitForDialog("Warning");
    if (!box) return;
    t.CheckText(CScenario::MessageBoxText(box),
                "The game running is not that version of Rollercoaster Tycoon 2.\nNothing has "
                "been changed.",
                "its text");
    t.Screenshot("not-that-version");
    t.Click(box, IDOK);
    t.Check(CScenario::WaitFor([&] { return !IsWindow(box); }, 5000), "OK closes the box");
    Sleep(300);
    t.Check(t.game.Bytes(from, length) == data,
            "nothing written from the US build's data area to the Dutch build's news item");
    t.Check(t.game.Bytes(usSite, 12) == atUs, "nothing written at " + Hex(usSite));
    t.CheckText(t.game.News(), "Tarvix initialized", "the news item");

    t.trainer.Command(ID_FREEZE_CASH);
    t.WaitForNews("Cash Frozen at $5,000,000");
    t.Check(t.game.Bytes(ukSite, 12) != atUk, "the UK build's cash code frozen");
    t.trainer.Command(ID_FREEZE_CASH);
    t.WaitForNews("Cash Unfrozen");
    t.Check(t.game.Bytes(ukSite, 12) == atUk, "and put back");
    t.Check(t.trainer.IsRunning(), "the trainer keeps running");
}

// Freeze Time's tick fails while the player looks at SimPark: the failure box comes to the
// front, above the game, rather than behind it where the trainer would look hung.
void TickFailureBoxInFront(CScenario& t, const std::string&) {
    if (!t.StartGameAndTrainer("--fail-writes=date --fail-writes-after=3")) return;
    t.trainer.Command(ID_FREEZE_TIME);
    t.WaitForNews("Time Frozen");
    // The player clicks into the game's window, and the game comes in front of the trainer.
    RECT game = {};
    GetWindowRect(t.game.Window(), &game);
    const std::string where = std::to_string((game.left + game.right) / 2) + " " +
                              std::to_string((game.top + game.bottom) / 2);
    t.CheckEqual(t.Host("xdotool mousemove " + where + " click 1"), 0, "click at " + where);
    t.Check(CScenario::WaitFor([&] { return GetForegroundWindow() == t.game.Window(); }, 3000),
            "SimPark is the window in front");
    HWND box = t.WaitForDialog("Error", 8000);
    if (!box) return;
    t.Check(CScenario::WaitFor([&] { return GetForegroundWindow() == box; }, 3000),
            "the box is the window in front");
    t.Check((GetWindowLongA(box, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0, "the box stays on top");
    bool gameBelow = false;
    for (HWND w = GetWindow(box, GW_HWNDNEXT); w != nullptr; w = GetWindow(w, GW_HWNDNEXT)) {
        if (w == t.game.Window()) gameBelow = true;
    }
    t.Check(gameBelow, "SimPark's window lies below the box");
    t.Screenshot("in-front");
    t.Click(box, IDOK);
    t.Check(CScenario::WaitFor([&] { return !IsWindow(box); }, 5000), "OK closes the box");
    t.Check(t.trainer.IsRunning(), "the trainer keeps running");
}

}  // namespace e2e
