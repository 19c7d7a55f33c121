/*
 * Runs scenarios one after another, each on its own thread with a fresh CScenario that owns one
 * game process and one trainer process. A scenario reaches the trainer through window messages and
 * through mouse and key commands that Host hands to the Unix side, and it sees the effect by
 * reading the game's memory or the windows on the screen. Nearly every effect arrives later than
 * its cause, so most steps poll through WaitFor. Checks append to the scenario's failure list and
 * let it go on; main turns that list into PASS or FAIL and the exit code. The settings must be
 * filled before the first scenario starts.
 */
#include "tests/e2e/E2eHarness.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "tests/e2e/GameSide.h"
#include "platform/win32/HoldGuardian.h"

namespace e2e {

// main fills this before it creates the first scenario thread, so the code below reads it without
// a lock.
Settings g_settings;

namespace {

constexpr const char* kGameTitle = "Rollercoaster Tycoon 2";
constexpr const char* kTrainerTitle = "Tarvix Trainer v1.0";
// The window class that Windows gives to dialogs and to message boxes alike, so a test for it
// covers both.
constexpr const char* kDialogClass = "#32770";

// Gives "" for a window that has closed in the meantime, since the buffer starts zeroed; such a
// window then matches no class name.
std::string ClassOf(HWND window) {
    char name[64] = {};
    GetClassNameA(window, name, sizeof(name));
    return name;
}

DWORD ProcessOf(HWND window) {
    DWORD id = 0;
    GetWindowThreadProcessId(window, &id);
    return id;
}

// Passed through EnumWindows as its LPARAM. `accept` is borrowed from the caller of FindTopLevel,
// which outlives the enumeration.
struct Search {
    DWORD process;
    const std::function<bool(HWND)>* accept;
    HWND found;
};

BOOL CALLBACK SearchWindow(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<Search*>(data);
    // TRUE goes on to the next window, FALSE ends the enumeration. The process is compared first,
    // so `accept`, which may send messages to the window, does not run on windows of other
    // programs.
    if (ProcessOf(window) != search->process || !IsWindowVisible(window)) return TRUE;
    if (!(*search->accept)(window)) return TRUE;
    search->found = window;
    return FALSE;
}

}  // namespace

// The first visible top-level window of `process` that `accept` takes.
HWND FindTopLevel(DWORD process, const std::function<bool(HWND)>& accept) {
    Search search = {process, &accept, nullptr};
    // EnumWindows returns after the last callback, so a pointer to a local is enough. Its own
    // result is ignored because it is also FALSE when the callback stops at a match; `found` tells
    // the two apart.
    EnumWindows(SearchWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Unlike WaitForDialog, a timeout is not recorded as a failure here, so a caller can also use this
// to show that no box came up.
HWND WaitForBoxOver(CScenario& t, HWND dialog, int ms) {
    HWND box = nullptr;
    CScenario::WaitFor(
        [&] {
            // A message box's text is its static control 0xFFFF.
            box = FindTopLevel(t.trainer.Id(), [&](HWND w) {
                // The dialog itself is left out because static labels in dialog templates commonly
                // carry this same id, and it would then pass for its own message box.
                return w != dialog && GetDlgItem(w, 0xFFFF) != nullptr;
            });
            return box != nullptr;
        },
        ms);
    return box;
}

namespace {

// Wine maps the Unix root to drive Z:.
std::string WindowsPathOf(const std::string& unixPath) {
    // For example, "/tmp/request-1.sh" becomes "Z:\tmp\request-1.sh".
    std::string path = "Z:" + unixPath;
    for (char& c : path) {
        if (c == '/') c = '\\';
    }
    return path;
}

}  // namespace

std::string Hex(std::uint32_t value) {
    // The longest result, "0xFFFFFFFF", takes 11 characters with its terminator. Digits are upper
    // case and not padded: 255 gives "0xFF".
    char text[16];
    std::snprintf(text, sizeof(text), "0x%X", value);
    return text;
}

bool CProcess::Start(const std::string& exe, const std::string& arguments) {
    // An object can be started again: the earlier program is ended and its handle closed before
    // m_info is overwritten.
    Stop();
    // No separate application name is passed below, so Windows takes the program from this line;
    // the quotes keep a path with blanks in one piece.
    std::string commandLine = "\"" + exe + "\"" + (arguments.empty() ? "" : " " + arguments);
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    std::vector<char> line(commandLine.begin(), commandLine.end());
    line.push_back(0);
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &m_info)) {
        // A null hProcess is this class's mark for "no process", which the other methods test for.
        m_info = {};
        return false;
    }
    // The thread handle has no use here. The process handle stays open: memory reads and waits
    // need it, and while it is open Windows does not give the process id to another program.
    CloseHandle(m_info.hThread);
    m_info.hThread = nullptr;
    return true;
}

// Waits up to 10 s after the kill, so that the program is normally gone before a successor starts.
// Clearing m_info makes a second call, such as the destructor's, do nothing.
void CProcess::Stop() {
    if (m_info.hProcess == nullptr) return;
    if (IsRunning()) {
        TerminateProcess(m_info.hProcess, 99);
        WaitForSingleObject(m_info.hProcess, 10000);
    }
    CloseHandle(m_info.hProcess);
    m_info = {};
}

void CProcess::Kill() const {
    // Does not wait for the end. A WaitExit or IsRunning on another thread sees the handle become
    // signalled by itself.
    if (m_info.hProcess != nullptr) TerminateProcess(m_info.hProcess, 99);
}

bool CProcess::IsRunning() const {
    // A wait of 0 ms only polls. The handle's state is clear even for a program whose exit code
    // equals STILL_ACTIVE (259).
    return m_info.hProcess != nullptr && WaitForSingleObject(m_info.hProcess, 0) == WAIT_TIMEOUT;
}

// `exitCode` is written only when this gives true. The handle stays open, so the call can be
// repeated after a timeout.
bool CProcess::WaitExit(int ms, DWORD& exitCode) {
    if (m_info.hProcess == nullptr) return false;
    if (WaitForSingleObject(m_info.hProcess, static_cast<DWORD>(ms)) != WAIT_OBJECT_0) {
        return false;
    }
    GetExitCodeProcess(m_info.hProcess, &exitCode);
    return true;
}

bool CSimPark::Start(const std::string& options) {
    // Reset on each start, so a restart without the option does not keep the previous build.
    m_build = "uk";
    const std::size_t at = options.find("--version=");
    // "--version=" is 10 characters long and the two after it are the build: "--version=uk" gives
    // "uk". Base depends on this value, so it must match what the game was really started as.
    if (at != std::string::npos) m_build = options.substr(at + 10, 2);
    if (!m_process.Start(g_settings.simPark, options)) return false;
    const DWORD id = m_process.Id();
    m_window = nullptr;
    CScenario::WaitFor(
        [&] {
            m_window =
                FindTopLevel(id, [](HWND w) { return CScenario::WindowText(w) == kGameTitle; });
            // A game that has already ended will show no window, so the wait stops early and Start
            // gives false through the null window.
            return m_window != nullptr || !m_process.IsRunning();
        },
        20000);
    return m_window != nullptr;
}

// The close message is posted, so a game that asks a question first does not block the caller. The
// exit code is dropped: true means that it ended, not that it ended well.
bool CSimPark::Close(int ms) {
    if (m_window != nullptr) PostMessageA(m_window, WM_CLOSE, 0, 0);
    DWORD exitCode = 0;
    return m_process.WaitExit(ms, exitCode);
}

std::uint32_t CSimPark::Base() const { return DataBaseOf(m_build); }

// A partial read counts as a failure, though `buffer` may have been changed by then. `address` is
// one in the game's address space, not in this process.
bool CSimPark::Read(std::uint32_t address, void* buffer, std::uint32_t length) const {
    SIZE_T read = 0;
    return ReadProcessMemory(m_process.Handle(), reinterpret_cast<LPCVOID>(address), buffer, length,
                             &read) &&
           read == length;
}

std::vector<std::uint8_t> CSimPark::Bytes(std::uint32_t address, std::uint32_t length) const {
    std::vector<std::uint8_t> bytes(length, 0);
    // Clears what a failed read may have left, so callers get either the whole range or zeros.
    if (!Read(address, bytes.data(), length)) bytes.assign(length, 0);
    return bytes;
}

// A failed read gives 0, as in Word and Dword, and cannot be told from a stored 0; call Read where
// the difference matters.
std::uint8_t CSimPark::Byte(std::uint32_t address) const {
    std::uint8_t value = 0;
    return Read(address, &value, 1) ? value : 0;
}

std::uint16_t CSimPark::Word(std::uint32_t address) const {
    std::uint16_t value = 0;
    return Read(address, &value, 2) ? value : 0;
}

std::uint32_t CSimPark::Dword(std::uint32_t address) const {
    std::uint32_t value = 0;
    return Read(address, &value, 4) ? value : 0;
}

std::string CSimPark::Text(std::uint32_t address, std::uint32_t maxLength) const {
    // The whole range is read at once, so all `maxLength` bytes must be readable even when the
    // text is shorter; otherwise the result is "".
    std::vector<std::uint8_t> bytes = Bytes(address, maxLength);
    std::string text;
    for (std::uint8_t c : bytes) {
        if (c == 0) break;
        text += static_cast<char>(c);
    }
    return text;
}

std::string CSimPark::News() const { return Text(Base() + kNewsText, 128); }

bool CTrainer::Start() {
    if (!m_process.Start(g_settings.trainer, "")) return false;
    const DWORD id = m_process.Id();
    m_window = nullptr;
    // The version dialog has the same title; the main window is the one that is no dialog.
    CScenario::WaitFor(
        [&] {
            m_window = FindTopLevel(id, [](HWND w) {
                return CScenario::WindowText(w) == kTrainerTitle && ClassOf(w) != kDialogClass;
            });
            return m_window != nullptr || !m_process.IsRunning();
        },
        20000);
    return m_window != nullptr;
}

// Posted, so this returns before the trainer has acted, even when the command opens a modal
// dialog. Callers have to wait for the effect.
void CTrainer::Command(int id) { PostMessageA(m_window, WM_COMMAND, MAKEWPARAM(id, 0), 0); }

// A failure does not stop the scenario. The result is given back so that a caller can leave when
// later steps would make no sense.
bool CScenario::Check(bool ok, const std::string& what) {
    if (!ok) m_failures.push_back(what);
    return ok;
}

bool CScenario::CheckEqual(long long actual, long long expected, const std::string& what) {
    // With 3 and 6 for "menu titles laid out", the entry reads "menu titles laid out: 3, expected
    // 6".
    return Check(actual == expected,
                 what + ": " + std::to_string(actual) + ", expected " + std::to_string(expected));
}

bool CScenario::CheckText(const std::string& actual, const std::string& expected,
                          const std::string& what) {
    return Check(actual == expected, what + ": \"" + actual + "\", expected \"" + expected + "\"");
}

// The condition is tested before the clock, so it runs at least once even with `ms` 0. Time spent
// inside the condition counts towards the limit but is not cut short by it.
bool CScenario::WaitFor(const std::function<bool()>& condition, int ms) {
    const DWORD start = GetTickCount();
    for (;;) {
        if (condition()) return true;
        // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10
        // it is 32.
        if (static_cast<int>(GetTickCount() - start) >= ms) return false;
        Sleep(50);
    }
}

bool CScenario::StartGameAndTrainer(const std::string& simOptions) {
    // Each step leaves at the first failure, so one missing program gives one entry rather than a
    // chain of them.
    if (!Check(game.Start(simOptions), "SimPark " + simOptions + " shows its window")) return false;
    if (!Check(trainer.Start(), "the trainer shows its window")) return false;
    return WaitForNews("Tarvix initialized", 15000);
}

bool CScenario::WaitForNews(const std::string& text, int ms) {
    if (WaitFor([&] { return game.News() == text; }, ms)) return true;
    // Reads the news once more after the timeout: the entry shows what stood there instead, and a
    // text that arrived at the last moment still passes.
    return CheckText(game.News(), text, "news item at " + Hex(game.Base() + kNewsText));
}

HWND CScenario::WaitForDialog(const std::string& caption, int ms) {
    HWND found = nullptr;
    WaitFor(
        [&] {
            found = FindTopLevel(trainer.Id(), [&](HWND w) {
                return ClassOf(w) == kDialogClass && (caption.empty() || WindowText(w) == caption);
            });
            return found != nullptr;
        },
        ms);
    Check(found != nullptr, "a dialog \"" + caption + "\" appears");
    return found;
}

bool CScenario::NoDialogOpen() {
    // Looks once and does not wait. After an action that should close a dialog, poll this through
    // WaitFor.
    return FindTopLevel(trainer.Id(), [](HWND w) { return ClassOf(w) == kDialogClass; }) == nullptr;
}

std::string CScenario::WindowText(HWND window) {
    // The zeroed buffer gives "" when the window is gone or does not answer in time; longer texts
    // are cut to fit.
    char text[1024] = {};
    DWORD_PTR length = 0;
    // WM_GETTEXT with a timeout, so that a hung window cannot stop the suite.
    SendMessageTimeoutA(window, WM_GETTEXT, sizeof(text), reinterpret_cast<LPARAM>(text),
                        SMTO_ABORTIFHUNG, 2000, &length);
    return text;
}

std::string CScenario::MessageBoxText(HWND box) {
    HWND text = GetDlgItem(box, 0xFFFF);
    return text ? WindowText(text) : std::string();
}

void CScenario::Click(HWND dialog, int id) {
    HWND button = GetDlgItem(dialog, id);
    Check(button != nullptr, "control " + std::to_string(id) + " exists");
    // Posted, since a click may open or end a modal loop.
    if (button) PostMessageA(button, BM_CLICK, 0, 0);
}

// False also covers a missing control, a timeout and the third state of a three-state box, so a
// false alone does not prove that the box exists.
bool CScenario::IsChecked(HWND dialog, int id) {
    DWORD_PTR state = 0;
    SendMessageTimeoutA(GetDlgItem(dialog, id), BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG, 2000, &state);
    return state == BST_CHECKED;
}

std::string ControlText(HWND dialog, int id) {
    wchar_t text[64] = {};
    DWORD_PTR result = 0;
    // For the wide message the length counts characters, not bytes, hence 64 and not sizeof.
    SendMessageTimeoutW(GetDlgItem(dialog, id), WM_GETTEXT, 64, reinterpret_cast<LPARAM>(text),
                        SMTO_ABORTIFHUNG, 5000, &result);
    std::string narrow;
    // Keeps the low byte of each character, which suits plain ASCII such as digits and Latin
    // letters.
    for (const wchar_t* c = text; *c != 0; ++c) narrow.push_back(static_cast<char>(*c));
    return narrow;
}

HWND WaitForDialogWith(CScenario& t, int controlId, int ms) {
    HWND found = nullptr;
    CScenario::WaitFor(
        [&] {
            found = FindTopLevel(t.trainer.Id(), [&](HWND w) {
                return ClassOf(w) == kDialogClass && GetDlgItem(w, controlId) != nullptr;
            });
            return found != nullptr;
        },
        ms);
    t.Check(found != nullptr, "the dialog with control " + std::to_string(controlId) + " opens");
    return found;
}

// The keys go to whichever window has the focus, and several may be given, separated by blanks.
// Success means that xdotool ran, not that the trainer has handled them.
bool CScenario::Keys(const std::string& keys) {
    return CheckEqual(Host("xdotool key --delay 40 " + keys), 0, "xdotool key " + keys);
}

// The text is put in a single-quoted shell word, so blanks and "$" arrive unchanged, but it must
// not contain a single quote.
bool CScenario::Type(const std::string& text) {
    return CheckEqual(Host("xdotool type --delay 40 '" + text + "'"), 0, "xdotool type " + text);
}

int CScenario::FocusedControl(HWND dialog) {
    GUITHREADINFO info = {};
    info.cbSize = sizeof(info);
    // Focus belongs to a thread's input state, so the dialog's thread is asked; GetFocus would
    // answer for this process's thread.
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(dialog, nullptr), &info)) return 0;
    // Climbs from the focused window to the direct child of the dialog, which turns a combo box's
    // inner edit field into the combo box.
    for (HWND w = info.hwndFocus; w != nullptr; w = GetParent(w)) {
        if (GetParent(w) == dialog) return GetDlgCtrlID(w);
    }
    return 0;
}

bool CScenario::WaitForFocus(HWND dialog, int id, const std::string& what) {
    if (WaitFor([&] { return FocusedControl(dialog) == id; }, 3000)) return true;
    return CheckEqual(FocusedControl(dialog), id, what);
}

void CScenario::CheckTabWalk(HWND dialog, const std::vector<int>& ids) {
    if (ids.empty() || !WaitForFocus(dialog, ids[0], "the focus when the dialog opens")) return;
    // Runs one step past the last index, and the remainder wraps it: with three ids the Tabs must
    // reach ids[1], ids[2] and then ids[0]. It stops at the first miss, since every later
    // expectation would be shifted too.
    for (std::size_t i = 1; i <= ids.size(); ++i) {
        const int next = ids[i % ids.size()];
        Keys("Tab");
        if (!WaitForFocus(dialog, next, "the focus after Tab from " + std::to_string(ids[i - 1]))) {
            return;
        }
    }
}

namespace {

// Each call loads a separate menu that the caller owns. LayOutMenuBar gives its copy to a window
// that destroys it, so it must not use the shared one from TheTrainerMenu.
HMENU LoadTrainerMenu() {
    HMODULE trainer = TrainerResources();
    return trainer != nullptr ? LoadMenuA(trainer, MAKEINTRESOURCEA(128)) : nullptr;
}

// The trainer's menu, for finding commands on it.
HMENU TheTrainerMenu() {
    static const HMENU menu = LoadTrainerMenu();
    return menu;
}

// The positions along the menu from the bar down to `command`, separators not counted, as the
// arrow keys count them.
bool FindCommand(HMENU menu, int command, std::vector<int>& path) {
    int position = 0;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        MENUITEMINFOA info = {};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_SUBMENU;
        if (!GetMenuItemInfoA(menu, static_cast<UINT>(i), TRUE, &info)) return false;
        if (info.fType & MFT_SEPARATOR) continue;
        // Depth first: the position is pushed before the descent and popped when the command is
        // not below it. A command after one item and a separator, under the bar's second title,
        // gives {1, 1}.
        path.push_back(position++);
        if (info.hSubMenu != nullptr ? FindCommand(info.hSubMenu, command, path)
                                     : static_cast<int>(info.wID) == command) {
            return true;
        }
        path.pop_back();
    }
    return false;
}

}  // namespace

MenuBarLayout LayOutMenuBar(int width, int height) {
    // Every failure leaves `titles` empty or short, so callers check its size before using an
    // index.
    MenuBarLayout layout;
    HMENU menu = LoadTrainerMenu();
    if (menu == nullptr) return layout;
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "TarvixE2eMenuLayout";
    // Later calls fail because the class already exists; the first registration still serves, so
    // the result is not tested.
    RegisterClassA(&windowClass);
    HWND window = CreateWindowExA(0, windowClass.lpszClassName, "", 0x00CE0000, -4000, 0, width,
                                  height, nullptr, menu, windowClass.hInstance, nullptr);
    if (window == nullptr) {
        // A window destroys its menu along with itself, but without a window the menu has to be
        // freed here.
        DestroyMenu(menu);
        return layout;
    }
    RECT frame = {};
    GetWindowRect(window, &frame);
    POINT client = {0, 0};
    ClientToScreen(window, &client);
    layout.edge = client.x - frame.left;
    const int count = GetMenuItemCount(menu);
    // GetMenuBarInfo counts the titles from 1; item 0 is the bar as a whole, used below.
    for (int i = 1; i <= count; ++i) {
        MENUBARINFO item = {};
        item.cbSize = sizeof(item);
        if (!GetMenuBarInfo(window, OBJID_MENU, i, &item)) break;
        // From screen to window coordinates: with the frame's left at -4000, a title at -3996
        // comes to 4.
        OffsetRect(&item.rcBar, -frame.left, -frame.top);
        layout.titles.push_back(item.rcBar);
    }
    MENUBARINFO bar = {};
    bar.cbSize = sizeof(bar);
    if (!layout.titles.empty() && layout.titles.back().top > layout.titles.front().top &&
        GetMenuBarInfo(window, OBJID_MENU, 0, &bar)) {
        // What the bar extends below its first row. With the first row ending at 42 and the bar at
        // 80, 38 pixels were added. On a single row this is not reached and the value stays 0.
        layout.addedRows = bar.rcBar.bottom - frame.top - layout.titles.front().bottom;
    }
    DestroyWindow(window);  // and the menu with it
    return layout;
}

int MenuBarAddedHeight() {
    // Measured once and kept, as it takes building and destroying a window.
    static const int added = LayOutMenuBar(300, 45).addedRows;
    return added;
}

namespace {

// The trainer's bar as its main window lays it out now.
MenuBarLayout TrainerMenuBar(HWND window) {
    RECT frame = {};
    GetWindowRect(window, &frame);
    // Uses the real window's current size, because the width decides where the bar wraps.
    return LayOutMenuBar(frame.right - frame.left, frame.bottom - frame.top);
}

}  // namespace

bool CScenario::CheckMenuBarInside() {
    HWND window = trainer.Window();
    RECT frame = {};
    GetWindowRect(window, &frame);
    const int width = frame.right - frame.left, height = frame.bottom - frame.top;
    const MenuBarLayout bar = TrainerMenuBar(window);
    HDC screen = GetDC(nullptr);
    const int blankLine = GetDeviceCaps(screen, LOGPIXELSY) == 96 ? 1 : 0;
    ReleaseDC(nullptr, screen);
    // Without this, a failed layout with no titles would skip the loop and pass.
    if (!CheckEqual(static_cast<long long>(bar.titles.size()), 6, "menu titles laid out")) {
        return false;
    }
    // Combined with &= rather than &&, so that each title is still checked, and reported, after
    // one has failed.
    bool inside = true;
    for (std::size_t i = 0; i < bar.titles.size(); ++i) {
        const RECT& title = bar.titles[i];
        const std::string what = "menu title " + std::to_string(i);
        // The titles' last pixel line, which holds no text, may lie under the frame's edge at
        // 96 DPI: it does in the 300 x 45 window. Scaled, the whole bar is inside.
        inside &= Check(title.left >= bar.edge && title.right <= width - bar.edge &&
                            title.top >= 0 && title.bottom <= height - bar.edge + blankLine,
                        what + " lies inside the " + std::to_string(width) + " x " +
                            std::to_string(height) + " window (" + std::to_string(title.left) +
                            ".." + std::to_string(title.right) + " x " + std::to_string(title.top) +
                            ".." + std::to_string(title.bottom) + ")");
        // And the real window has its bar there.
        const LPARAM centre = MAKELPARAM(frame.left + (title.left + title.right) / 2,
                                         frame.top + (title.top + title.bottom) / 2);
        // Stays 0, which is not HTMENU, when the window does not answer, so a hung trainer fails
        // the check.
        DWORD_PTR hit = 0;
        SendMessageTimeoutA(window, WM_NCHITTEST, 0, centre, SMTO_ABORTIFHUNG, 5000, &hit);
        inside &= CheckEqual(static_cast<long long>(hit), HTMENU, what + " is the menu's there");
    }
    return inside;
}

HMODULE TrainerResources() {
    // Loaded as data, so none of the trainer's code runs in this process. The result is kept, a
    // null one too, so the trainer's path must be set before the first call.
    static const HMODULE trainer =
        LoadLibraryExA(g_settings.trainer.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    return trainer;
}

bool CScenario::MenuOpen() {
    // Popup menus are top-level windows of the class "#32768".
    return FindTopLevel(trainer.Id(), [](HWND w) { return ClassOf(w) == "#32768"; }) != nullptr;
}

bool CScenario::ClickMenuTitle(int index) {
    const MenuBarLayout bar = TrainerMenuBar(trainer.Window());
    if (!Check(index >= 0 && index < static_cast<int>(bar.titles.size()),
               "menu title " + std::to_string(index) + " is laid out")) {
        return false;
    }
    RECT frame = {};
    GetWindowRect(trainer.Window(), &frame);
    const RECT& title = bar.titles[static_cast<std::size_t>(index)];
    // The offsets come from the rebuilt bar and the origin from the real window, which together
    // give the screen point to click.
    const std::string where = std::to_string(frame.left + (title.left + title.right) / 2) + " " +
                              std::to_string(frame.top + (title.top + title.bottom) / 2);
    if (!CheckEqual(Host("xdotool mousemove " + where + " click 1"), 0, "click at " + where)) {
        return false;
    }
    return Check(WaitFor([&] { return MenuOpen(); }, 3000),
                 "a click on menu title " + std::to_string(index) + " opens it");
}

bool CScenario::ChooseFromMenu(int command, const std::string& label) {
    std::vector<int> path;
    if (!Check(TheTrainerMenu() != nullptr && FindCommand(TheTrainerMenu(), command, path),
               "command " + std::to_string(command) + " is on the menu")) {
        return false;
    }
    if (!ClickMenuTitle(path[0])) return false;
    // A popup opened by a click has no item selected: the first Down selects its first item;
    // Right opens a submenu on its first item.
    std::string keys;
    // For the path {1, 2, 1}: title 1 is clicked, three Downs reach item 2, then Right and one
    // Down reach item 1 of its submenu.
    for (int i = 0; i <= path[1]; ++i) keys += " Down";
    for (std::size_t level = 2; level < path.size(); ++level) {
        keys += " Right";
        for (int i = 0; i < path[level]; ++i) keys += " Down";
    }
    if (!Keys(keys.substr(1))) return false;
    // Return is sent separately so that the picture shows the menu still open with the command
    // selected.
    if (!label.empty()) Screenshot(label);
    return Keys("Return");
}

// Copies from the screen, not from the window, so anything lying over the window is counted as
// well.
int CScenario::CountPixels(HWND window, COLORREF colour) {
    RECT rect = {};
    if (!GetWindowRect(window, &rect)) return 0;
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    // A negative height puts the top row first. Rows of 32-bit pixels have no padding, so the loop
    // can treat the bitmap as one array.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    int count = 0;
    if (bitmap != nullptr) {
        HGDIOBJ old = SelectObject(memory, bitmap);
        BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
        // A COLORREF holds red in its lowest byte, the bitmap holds blue there: RGB(255, 128, 0)
        // is 0x0080FF as a COLORREF and 0xFF8000 as a pixel.
        const std::uint32_t wanted =
            (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
        const auto* pixel = static_cast<const std::uint32_t*>(bits);
        for (int i = 0; i < width * height; ++i) count += (pixel[i] & 0xFFFFFF) == wanted;
        // A bitmap cannot be deleted properly while it is selected into a device context, so the
        // old one goes back first.
        SelectObject(memory, old);
        DeleteObject(bitmap);
    }
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return count;
}

void CScenario::Screenshot(const std::string& label) {
    ++m_nScreenshots;
    Sleep(300);  // let the windows paint
    // A label used twice in one scenario names the same file, so each picture needs its own.
    const std::string file = g_settings.outDir + "/" + m_name + "-" + label + ".png";
    const bool saved = Check(Host("import -window root '" + file + "'") == 0, "screenshot " + file);
    if (saved && g_settings.listScreenshots) std::printf("  saved %s\n", file.c_str());
}

// The command is written to request-<N>.sh, the host script is started with the path without its
// ending, and the exit code is read from request-<N>.done. Failing to start the script also gives
// -1.
int CScenario::Host(const std::string& command, int ms) {
    // Shared by all scenarios of the run, so a later request does not meet the .done file of an
    // earlier one.
    static int s_nRequest = 0;
    const std::string request = g_settings.workDir + "/request-" + std::to_string(++s_nRequest);
    {
        // Binary mode keeps the line end a bare "\n"; a "\r" would become part of the command in a
        // Unix shell. The block closes the file before the script is started.
        std::ofstream script(WindowsPathOf(request + ".sh"), std::ios::binary);
        script << command << "\n";
    }
    // Wine starts a Unix program when given one; it splits the line at blanks.
    std::string line = "/bin/sh " + g_settings.hostScript + " " + request;
    std::vector<char> buffer(line.begin(), line.end());
    buffer.push_back(0);
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info = {};
    if (!CreateProcessA(nullptr, buffer.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &info)) {
        return -1;
    }
    // The process handle is not needed: the end of the command is known from the .done file.
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    const std::string done = WindowsPathOf(request + ".done");
    if (!WaitFor([&] { return GetFileAttributesA(done.c_str()) != INVALID_FILE_ATTRIBUTES; }, ms)) {
        return -1;
    }
    std::ifstream result(done);
    int code = -1;
    result >> code;
    return code;
}

}  // namespace e2e

namespace {

// Lives on main's stack and is used by the thread, so main must not leave the loop pass while that
// thread runs.
struct Run {
    const e2e::ScenarioEntry* entry;
    e2e::CScenario* scenario;
};

// Fits the tour, which takes no argument, to the function type of ScenarioEntry.
void Tour(e2e::CScenario& scenario, const std::string&) { e2e::Tour(scenario); }
const e2e::ScenarioEntry kTourEntry = {"tour", Tour, ""};

DWORD WINAPI RunScenario(LPVOID data) {
    Run* run = static_cast<Run*>(data);
    e2e::CScenario& scenario = *run->scenario;
    // A null argument becomes "", because a std::string must not be built from a null pointer.
    run->entry->run(scenario, run->entry->argument ? run->entry->argument : "");
    // Every scenario leaves a picture, and a failed one shows how it ended.
    if (scenario.Failed()) {
        scenario.Screenshot("failed");
    } else if (scenario.Screenshots() == 0) {
        scenario.Screenshot("end");
    }
    return 0;
}

// The screen scale a scenario runs at: a name "dpi-<N>..." runs at N DPI, every other at 96.
int ScenarioDpi(const std::string& name) {
    // atoi stops at the first character that is no digit, so "dpi-120-menu" gives 120.
    return name.rfind("dpi-", 0) == 0 ? std::atoi(name.c_str() + 4) : 96;
}

// `dpi`: the pass's, or 0 for every pass.
bool Selected(const std::string& only, const std::string& name, int dpi) {
    if (dpi != 0 && ScenarioDpi(name) != dpi) return false;
    // The soak takes minutes: only a list that names it runs it.
    if (only.empty()) return name.rfind("soak", 0) != 0;
    std::stringstream list(only);
    std::string item;
    while (std::getline(list, item, ',')) {
        // Each item is a prefix: "menu" picks every scenario whose name begins with it, and one
        // match in the list is enough.
        if (name.rfind(item, 0) == 0) return true;
    }
    return false;
}

}  // namespace

// Gives 0 when no scenario failed, which includes a selection that matches none, and 1 otherwise.
int main(int argc, char** argv) {
    // A hold through the Win32 port is watched by a guardian: this exe, started again.
    if (RunHoldGuardianIfAsked(GetCommandLineA())) return 0;
    WaitForHoldGuardian(5000);
    using namespace e2e;
    std::string only;
    int timeoutSeconds = 90;
    int dpi = 0;
    bool tour = false, list = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](const char* prefix) { return arg.substr(std::strlen(prefix)); };
        if (arg.rfind("--sim=", 0) == 0) g_settings.simPark = value("--sim=");
        if (arg.rfind("--trainer=", 0) == 0) g_settings.trainer = value("--trainer=");
        if (arg.rfind("--out=", 0) == 0) g_settings.outDir = value("--out=");
        if (arg.rfind("--work=", 0) == 0) g_settings.workDir = value("--work=");
        if (arg.rfind("--host=", 0) == 0) g_settings.hostScript = value("--host=");
        if (arg.rfind("--only=", 0) == 0) only = value("--only=");
        if (arg.rfind("--timeout=", 0) == 0)
            timeoutSeconds = std::atoi(value("--timeout=").c_str());
        if (arg.rfind("--dpi=", 0) == 0) dpi = std::atoi(value("--dpi=").c_str());
        if (arg == "--tour") tour = g_settings.listScreenshots = true;
        if (arg == "--list") list = true;
    }
    if (list) {
        // Every scenario; with --only or --dpi, those that a run with them would run.
        for (int s = 0; s < kScenarioCount; ++s) {
            if ((only.empty() && dpi == 0) || Selected(only, kScenarios[s].name, dpi)) {
                std::printf("%s\n", kScenarios[s].name);
            }
        }
        return 0;
    }
    // Without buffering, the RUN line appears before a scenario that may hang, not after it.
    setvbuf(stdout, nullptr, _IONBF, 0);
    int passed = 0, failed = 0;
    const int count = tour ? 1 : kScenarioCount;
    for (int s = 0; s < count; ++s) {
        // The tour takes the place of the whole table and ignores --only and --dpi.
        const ScenarioEntry& entry = tour ? kTourEntry : kScenarios[s];
        if (!tour && !Selected(only, entry.name, dpi)) continue;
        std::printf("RUN  %s\n", entry.name);
        const DWORD start = GetTickCount();
        auto* scenario = new CScenario(entry.name);
        Run run = {&entry, scenario};
        HANDLE thread = CreateThread(nullptr, 0, RunScenario, &run, 0, nullptr);
        bool finished = WaitForSingleObject(thread, timeoutSeconds * 1000u) == WAIT_OBJECT_0;
        if (!finished) {
            // The watchdog: stopping the programs ends the waits the scenario is in.
            scenario->trainer.Kill();
            scenario->game.Kill();
            finished = WaitForSingleObject(thread, 20000) == WAIT_OBJECT_0;
            // A scenario that ends within the extra 20 s still counts as failed, but the suite can
            // go on to the next one.
            scenario->Check(false, "timed out after " + std::to_string(timeoutSeconds) + " s");
        }
        CloseHandle(thread);
        const double seconds = (GetTickCount() - start) / 1000.0;
        if (scenario->Failed()) {
            ++failed;
            std::printf("FAIL %s (%.1f s)\n", entry.name, seconds);
            for (const std::string& failure : scenario->Failures()) {
                std::printf("     %s\n", failure.c_str());
            }
        } else {
            ++passed;
            std::printf("PASS %s (%.1f s)\n", entry.name, seconds);
        }
        // The thread still uses the scenario and `run`, so neither may be released; the totals are
        // printed and the whole process ends.
        if (!finished) {
            std::printf("%d passed, %d failed\n", passed, failed);
            std::fflush(stdout);
            ExitProcess(1);  // a scenario thread that cannot be stopped
        }
        delete scenario;  // stops what it started
    }
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
