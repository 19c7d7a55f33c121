// The demo's tour: a few commands on a running SimPark, a picture after each.
#include <cstdio>
#include <string>

#include "res/resource.h"
#include "tests/e2e/E2eHarness.h"

namespace e2e {

namespace {

// Sends a command and waits for its confirmation in the game's news ticker.
void Step(CScenario& t, int& step, const char* label, int command, const std::string& news) {
    t.trainer.Command(command);
    t.WaitForNews(news, 8000);
    char name[64];
    std::snprintf(name, sizeof(name), "%02d-%s", ++step, label);
    t.Screenshot(name);
    std::printf("  %-28s %s\n", name, t.game.News() == news ? "ok" : "no confirmation");
}

void CustomMessage(CScenario& t, int& step) {
    t.trainer.Command(ID_MESSAGE_CUSTOM);
    HWND dialog = t.WaitForDialog("");
    if (!dialog) return;
    const char* line1 = "Tarvix Trainer says hello";
    const char* line2 = "from outside the park";
    DWORD_PTR result = 0;
    SendMessageTimeoutA(GetDlgItem(dialog, IDC_MESSAGE_LINE1), WM_SETTEXT, 0,
                        reinterpret_cast<LPARAM>(line1), SMTO_ABORTIFHUNG, 2000, &result);
    SendMessageTimeoutA(GetDlgItem(dialog, IDC_MESSAGE_LINE2), WM_SETTEXT, 0,
                        reinterpret_cast<LPARAM>(line2), SMTO_ABORTIFHUNG, 2000, &result);
    // "Gold", chosen as a click in the list would: select, then tell the dialog.
    HWND colours = GetDlgItem(dialog, IDC_MESSAGE_COLOR);
    SendMessageTimeoutA(colours, CB_SETCURSEL, 2, 0, SMTO_ABORTIFHUNG, 2000, &result);
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_MESSAGE_COLOR, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(colours));
    char name[64];
    std::snprintf(name, sizeof(name), "%02d-custom-message-dialog", ++step);
    t.Screenshot(name);
    t.Click(dialog, IDOK);
    t.WaitForNews(std::string(line1) + "\x05" + line2, 8000);
    std::snprintf(name, sizeof(name), "%02d-custom-message", ++step);
    t.Screenshot(name);
}

}  // namespace

void Tour(CScenario& t) {
    if (!t.StartGameAndTrainer("")) return;
    int step = 0;
    char name[64];
    std::snprintf(name, sizeof(name), "%02d-initialized", ++step);
    t.Screenshot(name);
    Step(t, step, "sunny-weather", ID_WEATHER_SUNNY, "Sunny Weather");
    Step(t, step, "freeze-cash", ID_FREEZE_CASH, "Cash Frozen at $5,000,000");
    Step(t, step, "fix-park", ID_PARK_FIX, "Park Has Been Fixed");
    Step(t, step, "huge-tram", ID_TRAM_HUGE, "Huge Tram Has Arrived!");
    Step(t, step, "zero-interest", ID_PARK_ZERO_INTEREST, "Interest Rate Set to Zero");
    Step(t, step, "six-flags-shows", ID_SHOWS_SIX_FLAGS, "Six Flags Films And Shows");
    Step(t, step, "night-time", ID_WEATHER_NIGHT, "Night Time");
    CustomMessage(t, step);
    // The map, and the special build mode on something the player built (SimPark's B key).
    PostMessageA(t.game.Window(), WM_CHAR, 'm', 0);
    Step(t, step, "begin-building", ID_BUILD_BEGIN, "Begin Building");
    PostMessageA(t.game.Window(), WM_CHAR, 'b', 0);
    Sleep(500);
    Step(t, step, "stack-scenery", ID_BUILD_STACK_SCENERY, "Scenery Stacked");
    Step(t, step, "own-all-land", ID_LAND_OWN_ALL, "All Land Owned");
    PostMessageA(t.game.Window(), WM_CHAR, 'm', 0);
    // The guests of the tram have come in by now.
    std::snprintf(name, sizeof(name), "%02d-a-while-later", ++step);
    Sleep(4000);
    t.Screenshot(name);
}

}  // namespace e2e
