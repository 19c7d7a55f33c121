// A hold's safety against SimPark: a trainer that crashes while holding it (TarvixCrashHold)
// lets it go, and a folder window titled as the game (TarvixFolderWindow), found first by a
// search by title alone, is neither held nor written while the trainer's commands land in
// SimPark.
#include "tests/e2e/HoldSafetyScenarios.h"

#include <tlhelp32.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <vector>

#include "res/resource.h"
#include "tests/e2e/CrashHold.h"
#include "tests/e2e/GameSide.h"

namespace e2e {

namespace {

constexpr const char* kGameTitle = "Rollercoaster Tycoon 2";
constexpr std::uint32_t kClock = 0x2;
constexpr std::uint32_t kWeatherPairs = 0x4643A2;
constexpr std::uint32_t kMapStore = 0x10;
constexpr std::uint32_t kStoreBytes = 8 * 196608;
// The game's data the trainer reaches: from the Freeze Cash site up to the end of the data area.
constexpr std::uint32_t kFirstTarget = 0x69C6D8;
constexpr std::uint32_t kLastTarget = 0x468388;  // relative to the data base

// A program of the suite that lives beside SimPark.exe.
std::string HelperPath(const char* exe) {
    const std::string& sim = g_settings.simPark;
    const std::size_t slash = sim.find_last_of("\\/");
    return (slash == std::string::npos ? std::string() : sim.substr(0, slash + 1)) + exe;
}

bool ClockRuns(CScenario& t, int ms) {
    const std::uint16_t time = t.game.RelWord(kClock);
    return CScenario::WaitFor([&] { return t.game.RelWord(kClock) != time; }, ms);
}

// Sees a process held by someone else: each of its threads is suspended and resumed again, and
// the count it had before tells whether it was suspended already (under Wine the count includes
// a suspend of the whole process).
class CHoldWatch {
public:
    explicit CHoldWatch(DWORD processId) {
        HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
        if (snapshot == INVALID_HANDLE_VALUE) return;
        THREADENTRY32 entry = {};
        entry.dwSize = sizeof(entry);
        for (BOOL more = Thread32First(snapshot, &entry); more;
             more = Thread32Next(snapshot, &entry)) {
            if (entry.th32OwnerProcessID != processId) continue;
            HANDLE thread = OpenThread(THREAD_SUSPEND_RESUME, FALSE, entry.th32ThreadID);
            if (thread != nullptr) m_threads.push_back(thread);
        }
        CloseHandle(snapshot);
    }
    ~CHoldWatch() {
        for (HANDLE thread : m_threads) CloseHandle(thread);
    }
    CHoldWatch(const CHoldWatch&) = delete;
    CHoldWatch& operator=(const CHoldWatch&) = delete;

    std::size_t Threads() const { return m_threads.size(); }
    void Look() {
        bool held = false;
        for (HANDLE thread : m_threads) {
            const DWORD before = SuspendThread(thread);
            if (before == static_cast<DWORD>(-1)) continue;
            ResumeThread(thread);
            held |= before > 0;
        }
        ++m_nLooks;
        m_nHeld += held;
    }
    long Looks() const { return m_nLooks; }
    long Held() const { return m_nHeld; }

private:
    std::vector<HANDLE> m_threads;
    long m_nLooks = 0;
    long m_nHeld = 0;
};

// Looks at both processes, in turn and without pause, on a thread of its own while a command runs.
class CWatching {
public:
    CWatching(CHoldWatch& game, CHoldWatch& folder) : m_game(game), m_folder(folder) {
        m_thread = CreateThread(nullptr, 0, Run, this, 0, nullptr);
    }
    ~CWatching() { Stop(); }
    void Stop() {
        if (m_thread == nullptr) return;
        m_bStop = true;
        WaitForSingleObject(m_thread, 10000);
        CloseHandle(m_thread);
        m_thread = nullptr;
    }

private:
    static DWORD WINAPI Run(LPVOID self) {
        auto* watching = static_cast<CWatching*>(self);
        while (!watching->m_bStop) {
            watching->m_game.Look();
            watching->m_folder.Look();
        }
        return 0;
    }

    CHoldWatch& m_game;
    CHoldWatch& m_folder;
    std::atomic<bool> m_bStop{false};
    HANDLE m_thread = nullptr;
};

// The folder window's process, read from outside: where its heartbeat and memory are, from the
// text of its child window.
struct FolderSide {
    HANDLE process = nullptr;
    std::uint32_t heartbeat = 0, begin = 0, end = 0;

    std::uint32_t Heartbeat() const {
        std::uint32_t value = 0;
        ReadProcessMemory(process, reinterpret_cast<LPCVOID>(heartbeat), &value, 4, nullptr);
        return value;
    }
    // Its memory but the heartbeat.
    std::vector<std::uint8_t> Memory() const {
        std::vector<std::uint8_t> bytes(end - begin, 0xEE);
        SIZE_T read = 0;
        if (!ReadProcessMemory(process, reinterpret_cast<LPCVOID>(begin), bytes.data(),
                               bytes.size(), &read)) {
            bytes.assign(bytes.size(), 0xEE);
        }
        for (std::uint32_t at = heartbeat; at < heartbeat + 4; ++at) {
            if (at >= begin && at < end) bytes[at - begin] = 0;
        }
        return bytes;
    }
};

}  // namespace

void CrashLetsGo(CScenario& t, const std::string& how) {
    const bool guarded = how.find("--no-guard") == std::string::npos;
    if (!t.Check(t.game.Start(""), "SimPark starts")) return;
    if (!t.Check(ClockRuns(t, 3000), "SimPark's clock runs")) return;
    HANDLE holding = CreateEventA(nullptr, TRUE, FALSE, kHoldingEvent);
    ResetEvent(holding);
    if (how.rfind("throw", 0) == 0 && !guarded) {
        // Without the guard's terminate handler the runtime's own says so on the console.
        std::printf("  expected: the holder's uncaught throw, which its C++ runtime reports as "
                    "\"terminate called after throwing\"\n");
        std::fflush(stdout);
    }
    CProcess crasher;
    if (!t.Check(crasher.Start(HelperPath("TarvixCrashHold.exe"), how),
                 "TarvixCrashHold " + how + " starts")) {
        CloseHandle(holding);
        return;
    }
    if (how == "av-linger") {
        // Crashed, and kept alive as an error report keeps a process: the crash guard let go.
        const bool held = WaitForSingleObject(holding, 10000) == WAIT_OBJECT_0;
        CloseHandle(holding);
        const bool runs = held && ClockRuns(t, 1000);
        t.Check(runs && crasher.IsRunning(),
                "SimPark's clock runs again while the crashed holder lingers");
        crasher.Kill();
        return;
    }
    if (how.rfind("hang", 0) == 0) {
        // Ended from outside while it holds: none of its own handlers runs.
        const bool held = WaitForSingleObject(holding, 10000) == WAIT_OBJECT_0;
        CloseHandle(holding);
        if (!t.Check(held && crasher.IsRunning(), "TarvixCrashHold holds SimPark and waits")) {
            return;
        }
        crasher.Kill();
        DWORD code = 0;
        t.Check(crasher.WaitExit(5000, code), "TarvixCrashHold ends when killed");
        t.Check(ClockRuns(t, 1000),
                "SimPark's clock runs again within a second of the holder's end "
                "(if not, it stays held: nothing outside the holder let it go)");
        t.Screenshot("after-kill");
        return;
    }
    CloseHandle(holding);
    DWORD code = 0;
    if (!t.Check(crasher.WaitExit(10000, code), "TarvixCrashHold ends")) return;
    const DWORD crashCode = how.rfind("throw", 0) == 0 ? 3 : 0xC0000005;
    // 2: not held; 4: the clock ran on while held.
    if (!t.Check(code == crashCode, "TarvixCrashHold's exit code " + Hex(code) + ", expected " +
                                        Hex(crashCode) + " (held, then crashed)")) {
        return;
    }
    if (guarded) {
        t.Check(ClockRuns(t, 3000), "SimPark's clock runs again after the crash");
    } else {
        t.Check(!ClockRuns(t, 1500), "without the guard SimPark stays held after the crash");
    }
    t.Screenshot(guarded ? "after-crash" : "still-held");
}

namespace {

HWND WaitForFolderWindow(CProcess& folderProcess, int ms) {
    HWND folder = nullptr;
    CScenario::WaitFor(
        [&] {
            folder = FindTopLevel(folderProcess.Id(),
                                  [](HWND w) { return CScenario::WindowText(w) == kGameTitle; });
            return folder != nullptr || !folderProcess.IsRunning();
        },
        ms);
    return folder;
}

}  // namespace

// "helper": TarvixFolderWindow, started before SimPark and kept on top; "wine-explorer": Wine's
// own explorer on a folder of that name, started after SimPark (so above it) and before the
// trainer.
void FolderWindowIgnored(CScenario& t, const std::string& kind) {
    const bool helper = kind == "helper";
    CProcess folderProcess;
    HWND folder = nullptr;
    FolderSide side;
    if (helper) {
        if (!t.Check(folderProcess.Start(HelperPath("TarvixFolderWindow.exe"), ""),
                     "TarvixFolderWindow starts")) {
            return;
        }
        folder = WaitForFolderWindow(folderProcess, 10000);
        if (!t.Check(folder != nullptr, "the folder window shows")) return;
        side.process = folderProcess.Handle();
        const std::string where =
            CScenario::WindowText(FindWindowExA(folder, nullptr, "Static", nullptr));
        t.Check(std::sscanf(where.c_str(), "heartbeat 0x%X memory 0x%X-0x%X", &side.heartbeat,
                            &side.begin, &side.end) == 3,
                "the folder window says where its heartbeat is: \"" + where + "\"");
        if (!t.StartGameAndTrainer("--hold-still")) return;
    } else {
        if (!t.Check(t.game.Start("--hold-still"), "SimPark starts")) return;
        const std::string path = std::string("C:\\") + kGameTitle;
        CreateDirectoryA(path.c_str(), nullptr);
        if (!t.Check(folderProcess.Start("C:\\windows\\explorer.exe", "\"" + path + "\""),
                     "Wine's explorer starts on " + path)) {
            return;
        }
        // Its first window in a new prefix takes Wine about 15 s.
        folder = WaitForFolderWindow(folderProcess, 40000);
        if (!t.Check(folder != nullptr, "the explorer's folder window shows")) return;
        // Below SimPark's window, so that the pictures show its news; its place in the order of
        // windows is kept.
        SetWindowPos(folder, nullptr, 660, 805, 610, 210, SWP_NOZORDER | SWP_NOACTIVATE);
        if (!t.Check(t.trainer.Start(), "the trainer shows its window")) return;
        if (!t.WaitForNews("Tarvix initialized", 15000)) return;
    }
    // The case in hand: a search by title alone finds the folder window.
    t.Check(FindWindowA(nullptr, kGameTitle) == folder,
            "FindWindowA finds the folder window first");
    const std::uint32_t base = t.game.Base();
    if (helper) {
        t.Check(
            side.begin <= kFirstTarget && side.end >= base + kLastTarget,
            "the folder's memory spans the game's data: " + Hex(side.begin) + ".." + Hex(side.end));
    }
    const std::vector<std::uint8_t> folderBefore =
        helper ? side.Memory() : std::vector<std::uint8_t>();

    DWORD gameId = 0;
    GetWindowThreadProcessId(t.game.Window(), &gameId);
    CHoldWatch gameWatch(gameId), folderWatch(folderProcess.Id());
    t.Check(gameWatch.Threads() > 0 && folderWatch.Threads() > 0,
            "threads to watch: SimPark " + std::to_string(gameWatch.Threads()) + ", folder " +
                std::to_string(folderWatch.Threads()));
    const std::vector<std::uint8_t> storeBefore = t.game.Bytes(base + kMapStore, kStoreBytes);
    std::uint32_t beat = helper ? side.Heartbeat() : 0;
    {
        CWatching watching(gameWatch, folderWatch);
        t.trainer.Command(ID_WEATHER_SUNNY);
        t.WaitForNews("Sunny Weather");
        t.CheckEqual(t.game.RelByte(kWeatherPairs), 0, "SimPark's weather: sunny");
        if (helper) {
            t.Check(CScenario::WaitFor([&] { return side.Heartbeat() != beat; }, 2000),
                    "the folder's heartbeat goes on while the trainer works");
            beat = side.Heartbeat();
        }
        t.trainer.Command(ID_LAND_OWN_ALL);
        t.WaitForNews("All Land Owned");
        watching.Stop();
    }
    t.Check(t.game.Bytes(base + kMapStore, kStoreBytes) != storeBefore,
            "Own All Land changed SimPark's map");
    std::printf("  held in the looks: SimPark %ld of %ld, the folder's process %ld of %ld\n",
                gameWatch.Held(), gameWatch.Looks(), folderWatch.Held(), folderWatch.Looks());
    // The watch can see a hold: it saw SimPark's, during the whole-map command.
    t.Check(gameWatch.Held() > 0, "SimPark seen held " + std::to_string(gameWatch.Held()) +
                                      " times in " + std::to_string(gameWatch.Looks()) + " looks");
    t.CheckEqual(folderWatch.Held(), 0,
                 "times the folder's process was seen held (in " +
                     std::to_string(folderWatch.Looks()) + " looks)");
    if (helper) {
        t.Check(CScenario::WaitFor([&] { return side.Heartbeat() != beat; }, 2000),
                "the folder's heartbeat goes on after the whole-map command");
        t.Check(side.Memory() == folderBefore, "the folder's memory is unchanged");
    }
    t.Check(folderProcess.IsRunning(), "the folder window's program runs on");
    t.Screenshot("commands-in-simpark");
}

}  // namespace e2e
