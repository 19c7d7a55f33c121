#pragma once
// The end-to-end harness: starts SimPark and the trainer under Wine, drives the trainer through
// its window and dialogs as a user would, and looks into SimPark's memory from outside.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace e2e {

// Where things are; filled from the command line.
struct Settings {
    std::string simPark;     // Windows path of SimPark.exe
    std::string trainer;     // Windows path of TarvixTrainer.exe
    std::string outDir;      // Unix path for screenshots
    std::string workDir;     // Unix path for the host requests
    std::string hostScript;  // Unix path of host.sh
    bool listScreenshots = false;  // each saved picture named on the console
};
extern Settings g_settings;

// A program started by the suite; stopped when the scenario ends.
class CProcess {
public:
    CProcess() = default;
    CProcess(const CProcess&) = delete;
    CProcess& operator=(const CProcess&) = delete;
    ~CProcess() { Stop(); }

    bool Start(const std::string& exe, const std::string& arguments);
    void Stop();
    // Ends it but keeps the handle: safe while another thread still uses this object.
    void Kill() const;
    bool IsRunning() const;
    // False if it is still running after `ms`.
    bool WaitExit(int ms, DWORD& exitCode);
    DWORD Id() const { return m_info.dwProcessId; }
    HANDLE Handle() const { return m_info.hProcess; }

private:
    PROCESS_INFORMATION m_info = {};
};

// SimPark, read from outside.
class CSimPark {
public:
    bool Start(const std::string& options);
    void Stop() { m_process.Stop(); }
    // As the player closes the game: its window is closed, and it ends within `ms`.
    bool Close(int ms);
    void Kill() const { m_process.Kill(); }
    bool IsRunning() const { return m_process.IsRunning(); }
    HWND Window() const { return m_window; }
    const std::string& Build() const { return m_build; }
    // The data base of the build it was started as.
    std::uint32_t Base() const;

    bool Read(std::uint32_t address, void* buffer, std::uint32_t length) const;
    std::vector<std::uint8_t> Bytes(std::uint32_t address, std::uint32_t length) const;
    std::uint8_t Byte(std::uint32_t address) const;
    std::uint16_t Word(std::uint32_t address) const;
    std::uint32_t Dword(std::uint32_t address) const;
    std::string Text(std::uint32_t address, std::uint32_t maxLength) const;
    // The same, relative to the data base.
    std::uint8_t RelByte(std::uint32_t offset) const { return Byte(Base() + offset); }
    std::uint16_t RelWord(std::uint32_t offset) const { return Word(Base() + offset); }
    std::uint32_t RelDword(std::uint32_t offset) const { return Dword(Base() + offset); }
    // The text of the current news item.
    std::string News() const;

private:
    CProcess m_process;
    HWND m_window = nullptr;
    std::string m_build = "uk";
};

class CTrainer {
public:
    bool Start();
    void Stop() { m_process.Stop(); }
    void Kill() const { m_process.Kill(); }
    HWND Window() const { return m_window; }
    DWORD Id() const { return m_process.Id(); }
    bool WaitExit(int ms, DWORD& exitCode) { return m_process.WaitExit(ms, exitCode); }
    bool IsRunning() const { return m_process.IsRunning(); }
    // A menu command, as a click on the menu item delivers it.
    void Command(int id);

private:
    CProcess m_process;
    HWND m_window = nullptr;
};

// The context of one scenario.
class CScenario {
public:
    explicit CScenario(std::string name) : m_name(std::move(name)) {}

    CSimPark game;
    CTrainer trainer;

    const std::string& Name() const { return m_name; }
    bool Failed() const { return !m_failures.empty(); }
    const std::vector<std::string>& Failures() const { return m_failures; }

    // Records a failure when `ok` is false; gives `ok`.
    bool Check(bool ok, const std::string& what);
    bool CheckEqual(long long actual, long long expected, const std::string& what);
    bool CheckText(const std::string& actual, const std::string& expected, const std::string& what);

    // Starts both, and waits for the trainer to have announced itself in the game.
    bool StartGameAndTrainer(const std::string& simOptions);
    // Polls `condition` every 50 ms for up to `ms`.
    static bool WaitFor(const std::function<bool()>& condition, int ms);
    bool WaitForNews(const std::string& text, int ms = 5000);

    // A top-level dialog or message box of the trainer, by caption; "" takes any.
    HWND WaitForDialog(const std::string& caption, int ms = 5000);
    bool NoDialogOpen();
    static std::string WindowText(HWND window);
    static std::string MessageBoxText(HWND box);
    // Clicks a button of a dialog by its control id.
    void Click(HWND dialog, int id);
    static bool IsChecked(HWND dialog, int id);

    // The keyboard, as the user's: keys by xdotool's names ("Tab", "shift+Tab", "Return").
    bool Keys(const std::string& keys);
    bool Type(const std::string& text);
    // The id of the control of `dialog` that has the keyboard focus (the combo box for its edit
    // field); 0 when the focus is elsewhere.
    static int FocusedControl(HWND dialog);
    bool WaitForFocus(HWND dialog, int id, const std::string& what);
    // The focus is on ids[0] now, each Tab moves it to the next id, and the last one's Tab back
    // to the first. A dialog's check that it is keyboard-ready: its inputs, then its buttons.
    void CheckTabWalk(HWND dialog, const std::vector<int>& ids);

    // The menu, as the user opens it: a click on the title on the trainer's menu bar, then the
    // arrow keys to `command` (with a picture `label` of the open menu when not empty), then
    // Return. False when the command is not on the menu or no menu opened.
    bool ChooseFromMenu(int command, const std::string& label);
    // A click on title `index` of the bar; true once a popup is open.
    bool ClickMenuTitle(int index);
    bool MenuOpen();
    // Every title of the main window's menu bar lies inside the window, and the window has its
    // bar there (a hit test at each title's middle finds the menu).
    bool CheckMenuBarInside();

    // How many pixels of `window`'s area on the screen have exactly `colour`.
    static int CountPixels(HWND window, COLORREF colour);

    // A picture of the screen into out/e2e/<scenario>-<label>.png.
    void Screenshot(const std::string& label);
    int Screenshots() const { return m_nScreenshots; }
    // Runs a command on the Unix side (xdotool, import); gives its exit code, -1 on timeout.
    int Host(const std::string& command, int ms = 15000);

private:
    std::string m_name;
    std::vector<std::string> m_failures;
    int m_nScreenshots = 0;
};

// One row per scenario: a name, the function and the argument it gets.
struct ScenarioEntry {
    const char* name;
    void (*run)(CScenario& scenario, const std::string& argument);
    const char* argument;
};
extern const ScenarioEntry kScenarios[];
extern const int kScenarioCount;

// The demo's tour of commands, with a picture after each.
void Tour(CScenario& scenario);

std::string Hex(std::uint32_t value);
// The trainer's exe loaded for its resources (menu, dialog templates); null when it cannot be.
HMODULE TrainerResources();
// The trainer's menu bar as a window of its style `width` x `height` lays it out, rebuilt in this
// process from the trainer's menu: Wine lets no process read another's menu.
struct MenuBarLayout {
    std::vector<RECT> titles;  // from the window's top left corner
    int edge = 0;              // the frame's edge beside and under the view
    int addedRows = 0;         // pixels of the rows the bar wraps onto
};
MenuBarLayout LayOutMenuBar(int width, int height);
// The height of the rows that the trainer's menu bar wraps onto in this prefix at 300 x 45; 0
// for one row.
int MenuBarAddedHeight();
// The text of control `id` of another process's dialog (a combo box's edit text), read in its
// wide form: Wine hands it over whole only so.
std::string ControlText(HWND dialog, int id);
// The trainer's dialogs have no caption: each is known by one of its controls.
HWND WaitForDialogWith(CScenario& t, int controlId, int ms = 5000);
// The first visible top-level window of `process` that `accept` takes.
HWND FindTopLevel(DWORD process, const std::function<bool(HWND)>& accept);
// The message box that the trainer's `dialog` opened, within `ms`; nullptr when none did.
HWND WaitForBoxOver(CScenario& t, HWND dialog, int ms = 5000);

}  // namespace e2e
