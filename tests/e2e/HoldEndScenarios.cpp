// The hold let go at every instant, against SimPark --busy: a holder (TarvixCrashHold) ended at
// each step of its hold and of its release, ended with its whole process tree in either order,
// ended once its guardian had been ended, stalled while it holds, or kept from the game's turn.
// Each time SimPark runs again within a second, with none of its threads left suspended and no
// revert counted.
#include "tests/e2e/HoldEndScenarios.h"

#include <tlhelp32.h>

#include <string>
#include <vector>

#include "platform/win32/HoldGuardian.h"
#include "res/resource.h"
#include "tests/e2e/BusyGame.h"
#include "tests/e2e/CrashHold.h"

namespace e2e {

namespace {

constexpr std::uint32_t kClock = 0x2;
constexpr std::uint32_t kReverts = 0x47000C;  // SimPark --busy's count of reverts

std::string HolderPath() {
    const std::string& sim = g_settings.simPark;
    const std::size_t slash = sim.find_last_of("\\/");
    return (slash == std::string::npos ? std::string() : sim.substr(0, slash + 1)) +
           "TarvixCrashHold.exe";
}

DWORD GameProcessId(CScenario& t) {
    DWORD id = 0;
    GetWindowThreadProcessId(t.game.Window(), &id);
    return id;
}

// The ids of the process's threads whose suspend count is above 0 now (each suspended and
// resumed again to read it).
std::vector<DWORD> SuspendedNow(DWORD processId) {
    std::vector<DWORD> suspended;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return suspended;
    THREADENTRY32 entry = {};
    entry.dwSize = sizeof(entry);
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
        if (entry.th32OwnerProcessID != processId) continue;
        HANDLE thread = OpenThread(THREAD_SUSPEND_RESUME, FALSE, entry.th32ThreadID);
        if (thread == nullptr) continue;
        const DWORD before = SuspendThread(thread);
        if (before != static_cast<DWORD>(-1)) {
            ResumeThread(thread);
            if (before > 0) suspended.push_back(entry.th32ThreadID);
        }
        CloseHandle(thread);
    }
    CloseHandle(snapshot);
    return suspended;
}

// Threads left suspended: suspended in two looks 100 ms apart. A thread being started is
// suspended for a moment (Wine makes each thread suspended and then starts it).
int SuspendedThreads(DWORD processId) {
    const std::vector<DWORD> first = SuspendedNow(processId);
    if (first.empty()) return 0;
    Sleep(100);
    const std::vector<DWORD> second = SuspendedNow(processId);
    int left = 0;
    for (DWORD id : first) {
        for (DWORD again : second) left += id == again;
    }
    return left;
}

// Processes descended from `root` by parent process id, nearest first.
std::vector<DWORD> Descendants(DWORD root) {
    std::vector<DWORD> found{root};
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return {};
    std::vector<PROCESSENTRY32> all;
    PROCESSENTRY32 entry = {};
    entry.dwSize = sizeof(entry);
    for (BOOL more = Process32First(snapshot, &entry); more;
         more = Process32Next(snapshot, &entry)) {
        all.push_back(entry);
    }
    CloseHandle(snapshot);
    for (std::size_t i = 0; i < found.size(); ++i) {
        for (const PROCESSENTRY32& process : all) {
            if (process.th32ParentProcessID == found[i] && process.th32ProcessID != found[i]) {
                found.push_back(process.th32ProcessID);
            }
        }
    }
    found.erase(found.begin());
    return found;
}

// The other processes of the holder's exe: its guardian.
std::vector<DWORD> OtherHolders(DWORD holder) {
    std::vector<DWORD> found;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return found;
    PROCESSENTRY32 entry = {};
    entry.dwSize = sizeof(entry);
    for (BOOL more = Process32First(snapshot, &entry); more;
         more = Process32Next(snapshot, &entry)) {
        if (entry.th32ProcessID != holder && lstrcmpiA(entry.szExeFile, "TarvixCrashHold.exe") == 0) {
            found.push_back(entry.th32ProcessID);
        }
    }
    CloseHandle(snapshot);
    return found;
}

void Kill(DWORD processId) {
    HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, processId);
    if (process == nullptr) return;
    TerminateProcess(process, 99);
    WaitForSingleObject(process, 5000);
    CloseHandle(process);
}

// After the holder's end: SimPark runs within a second, no thread of it left suspended, no
// revert counted since `reverts`.
bool GameLetGo(CScenario& t, const std::string& what, std::uint32_t reverts) {
    const std::uint16_t time = t.game.RelWord(kClock);
    const bool runs =
        CScenario::WaitFor([&] { return t.game.RelWord(kClock) != time; }, 1000);
    const int suspended = SuspendedThreads(GameProcessId(t));
    const std::uint32_t revertsNow = t.game.RelDword(kReverts);
    return t.Check(runs && suspended == 0 && revertsNow == reverts,
                   what + ": SimPark runs again within a second (" + (runs ? "yes" : "no") +
                       "), threads left suspended " + std::to_string(suspended) +
                       ", reverts " + std::to_string(revertsNow - reverts));
}

// Starts the holder with `how` and waits until it holds (or has stopped at its step); false
// when it ended first, with its exit code.
bool StartHolder(CProcess& holder, const std::string& how, DWORD& exitCode) {
    HANDLE holding = CreateEventA(nullptr, TRUE, FALSE, kHoldingEvent);
    ResetEvent(holding);
    exitCode = 0;
    bool held = false;
    if (holder.Start(HolderPath(), how)) {
        HANDLE both[2] = {holding, holder.Handle()};
        held = WaitForMultipleObjects(2, both, FALSE, 10000) == WAIT_OBJECT_0;
        if (!held) holder.WaitExit(1000, exitCode);
    }
    CloseHandle(holding);
    return held;
}

bool StartBusyGame(CScenario& t) {
    if (!t.Check(t.game.Start("--busy"), "SimPark --busy starts")) return false;
    const std::uint16_t time = t.game.RelWord(kClock);
    return t.Check(CScenario::WaitFor([&] { return t.game.RelWord(kClock) != time; }, 3000),
                   "SimPark's clock runs");
}

}  // namespace

void HoldEndedAtEveryStep(CScenario& t, const std::string&) {
    if (!StartBusyGame(t)) return;
    struct Run {
        std::string how;
        int times;
    };
    const Run runs[] = {{"step=suspend-before", 5}, {"step=suspend-after", 5}, {"hang", 10},
                        {"step=resume-before", 5},  {"step=resume-after", 5}};
    for (const Run& run : runs) {
        int stopped = 0;
        for (int n = 1; n <= run.times; ++n) {
            const std::string how = run.how == "hang" ? run.how : run.how + ":" + std::to_string(n);
            const std::uint32_t reverts = t.game.RelDword(kReverts);
            CProcess holder;
            DWORD code = 0;
            if (!StartHolder(holder, how, code)) {
                // Fewer threads than n: the hold ended before the step came.
                if (!t.Check(code == static_cast<DWORD>(kStepNotReachedExit),
                             how + ": the holder reaches its step or says it has none (exit " +
                                 Hex(code) + ")")) {
                    return;
                }
                continue;
            }
            ++stopped;
            holder.Kill();
            DWORD killed = 0;
            holder.WaitExit(5000, killed);
            if (!GameLetGo(t, "ended at " + how, reverts)) return;
        }
        t.Check(stopped >= 3, run.how + ": the holder was ended at " + std::to_string(stopped) +
                                  " steps");
    }
}

// "End process tree": the holder and every process descended from it by parent process id.
void HoldTreeKilled(CScenario& t, const std::string& order) {
    if (!StartBusyGame(t)) return;
    for (int round = 0; round < 3; ++round) {
        const std::uint32_t reverts = t.game.RelDword(kReverts);
        CProcess holder;
        DWORD code = 0;
        if (!t.Check(StartHolder(holder, "hang", code), "the holder holds SimPark")) return;
        std::vector<DWORD> tree = Descendants(holder.Id());
        if (order == "children-first") {
            for (auto it = tree.rbegin(); it != tree.rend(); ++it) Kill(*it);
            holder.Kill();
        } else {
            holder.Kill();
            for (DWORD id : tree) Kill(id);
        }
        holder.WaitExit(5000, code);
        if (!GameLetGo(t, "tree of " + std::to_string(1 + tree.size()) + " ended, " + order,
                       reverts)) {
            return;
        }
    }
}

// Its guardian ended first: the holder notices before its hold, starts another, and is ended
// while it holds.
void HoldGuardianGone(CScenario& t, const std::string&) {
    if (!StartBusyGame(t)) return;
    const std::uint32_t reverts = t.game.RelDword(kReverts);
    HANDLE up = CreateEventA(nullptr, TRUE, FALSE, kGuardianUpEvent);
    HANDLE go = CreateEventA(nullptr, TRUE, FALSE, kGoEvent);
    ResetEvent(up);
    ResetEvent(go);
    HANDLE holding = CreateEventA(nullptr, TRUE, FALSE, kHoldingEvent);
    ResetEvent(holding);
    CProcess holder;
    bool ok = t.Check(holder.Start(HolderPath(), "guardian-gone"), "the holder starts") &&
              t.Check(WaitForSingleObject(up, 10000) == WAIT_OBJECT_0, "its guardian watches");
    const std::vector<DWORD> guardians = ok ? OtherHolders(holder.Id()) : std::vector<DWORD>();
    ok = ok && t.Check(guardians.size() == 1, "one guardian, found by its exe: " +
                                                  std::to_string(guardians.size()));
    if (ok) {
        Kill(guardians[0]);
        SetEvent(go);
        ok = t.Check(WaitForSingleObject(holding, 10000) == WAIT_OBJECT_0,
                     "the holder holds SimPark after its guardian's end");
    }
    if (ok) {
        t.Check(OtherHolders(holder.Id()).size() == 1, "a new guardian watches");
        holder.Kill();
        DWORD code = 0;
        holder.WaitExit(5000, code);
        GameLetGo(t, "the holder ended after its first guardian", reverts);
    }
    for (HANDLE event : {up, go, holding}) CloseHandle(event);
}

// The holder stalls 1.5 s inside its hold, then writes back the copy it read: its guardian ends
// it first, and only then lets the game go.
void HoldStalled(CScenario& t, const std::string&) {
    if (!StartBusyGame(t)) return;
    const std::uint32_t reverts = t.game.RelDword(kReverts);
    CProcess holder;
    if (!t.Check(holder.Start(HolderPath(), "stall"), "the holder starts")) return;
    DWORD code = 0;
    t.Check(holder.WaitExit(10000, code) && code == kEndedByGuardianExitCode,
            "its guardian ends the stalled holder (exit " + Hex(code) + ")");
    GameLetGo(t, "after the stalled holder", reverts);
}

// Another process keeps the game's turn: the trainer's commands still go out held, each waiting
// for the turn once at most.
void HoldTurnKept(CScenario& t, const std::string&) {
    CBusyGame busy(t, "--busy");
    if (!busy.Start()) return;
    CProcess keeper;
    DWORD code = 0;
    if (!t.Check(StartHolder(keeper, "keep-turn", code), "another process keeps the turn")) {
        return;
    }
    busy.Menu("Sunny", ID_WEATHER_SUNNY, "Sunny Weather", 3);
    busy.Menu("Give Guests Park Maps", ID_GUESTS_PARK_MAPS, "Guests Now Have a Park Map");
    keeper.Stop();
}

}  // namespace e2e
