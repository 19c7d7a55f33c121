// The demo's tour: a few commands on a running SimPark, each chosen from the trainer's menu as a
// player would (a click on the menu's title, the arrow keys, Return), with a picture of the open
// menu and one of the park after.
#include <cstdio>
#include <string>

#include "res/resource.h"
#include "tests/e2e/E2eHarness.h"

namespace e2e {

namespace {

std::string Label(int& step, const char* what) {
    char name[64];
    std::snprintf(name, sizeof(name), "%02d-%s", ++step, what);
    return name;
}

// Chooses a command and waits for its confirmation in the game's news ticker.
void Step(CScenario& t, int& step, const char* label, int command, const std::string& news) {
    const std::string menu = Label(step, (std::string(label) + "-menu").c_str());
    if (!t.ChooseFromMenu(command, menu)) return;
    t.WaitForNews(news, 8000);
    const std::string after = Label(step, label);
    t.Screenshot(after);
    std::printf("  %-28s %s\n", label, t.game.News() == news ? "ok" : "no confirmation");
}

void CustomMessage(CScenario& t, int& step) {
    if (!t.ChooseFromMenu(ID_MESSAGE_CUSTOM, Label(step, "custom-message-menu"))) return;
    HWND dialog = WaitForDialogWith(t, IDC_MESSAGE_LINE1);
    if (!dialog) return;
    // Typed as a player would: Line 1 has the focus, Tab goes on to Line 2 and the colours.
    const std::string line1 = "Tarvix Trainer says hello";
    const std::string line2 = "from outside the park";
    t.Type(line1);
    t.Keys("Tab");
    t.Type(line2);
    t.Keys("Tab");
    t.Type("G");  // the typed search picks "Gold"
    t.Screenshot(Label(step, "custom-message-dialog"));
    t.Keys("Return");
    t.WaitForNews(line1 + "\x05" + line2, 8000);
    t.Screenshot(Label(step, "custom-message"));
    std::printf("  %-28s %s\n", "custom-message",
                t.game.News() == line1 + "\x05" + line2 ? "ok" : "no confirmation");
}

}  // namespace

void Tour(CScenario& t) {
    if (!t.StartGameAndTrainer("")) return;
    int step = 0;
    t.Screenshot(Label(step, "initialized"));
    Step(t, step, "sunny-weather", ID_WEATHER_SUNNY, "Sunny Weather");
    Step(t, step, "freeze-cash", ID_FREEZE_CASH, "Cash Frozen at $5,000,000");
    Step(t, step, "fix-park", ID_PARK_FIX, "Park Has Been Fixed");
    Step(t, step, "huge-tram", ID_TRAM_HUGE, "Huge Tram Has Arrived!");
    Step(t, step, "zero-interest", ID_PARK_ZERO_INTEREST, "Interest Rate Set to Zero");
    Step(t, step, "six-flags-shows", ID_SHOWS_SIX_FLAGS, "Six Flags Films And Shows");
    Step(t, step, "night-time", ID_WEATHER_NIGHT, "Night Time");
    CustomMessage(t, step);
    // The map, and the special build mode on something the player built (SimPark's B key)
    // after it began: the mode reshapes only what was built since. A picture of the new items at
    // the end of the store, before any reshapes them.
    PostMessageA(t.game.Window(), WM_CHAR, 'm', 0);
    Step(t, step, "begin-building", ID_BUILD_BEGIN, "Begin Building");
    PostMessageA(t.game.Window(), WM_CHAR, 'b', 0);
    Sleep(500);
    t.Screenshot(Label(step, "items-built"));
    Step(t, step, "stack-scenery", ID_BUILD_STACK_SCENERY, "Scenery Stacked");
    Step(t, step, "own-all-land", ID_LAND_OWN_ALL, "All Land Owned");
    PostMessageA(t.game.Window(), WM_CHAR, 'm', 0);
    // The guests of the tram have come in by now.
    Sleep(4000);
    t.Screenshot(Label(step, "a-while-later"));
}

}  // namespace e2e
