// The hold under Wine by the game's thread count: CThreadHold over CWin32ThreadControl against
// TarvixThreadsGame of 1, 8, 32 and 128 idle threads, opened with the trainer's rights, beside
// the floor: each thread suspended, its context read and resumed, through handles opened before.
//   TarvixHoldThreadsBench.exe <TarvixThreadsGame.exe>
// prints for each count (medians of the runs; failed: the holds that gave up)
//   bench hold-threads-wine threads=<N> hold_ms=<hold> release_ms=<release> floor_ms=<floor>
//       failed=<failed>/<runs>
// and under it where the hold and the release went, from runs of their own through a control
// that times each step, so that the timing does not weigh on the line above.
#include <windows.h>
// After windows.h, whose types it uses.
#include <tlhelp32.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "framework/ThreadHold.h"
#include "gamelink/GameMemory.h"
#include "platform/win32/Win32ThreadControl.h"

namespace {

constexpr int kRuns = 30;
constexpr int kThreadCounts[] = {1, 8, 32, 128};

LONGLONG Now() {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}

double Ms(LONGLONG ticks) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(ticks) / static_cast<double>(frequency.QuadPart);
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// One hold and its release as the trainer makes them: the benchmark's only use of CThreadHold.
struct HoldRun {
    bool held = false;
    tarvix::HoldFailure failure = tarvix::HoldFailure::kNone;
    double holdMs = 0;
    double releaseMs = 0;
    int attempts = 0;
    int passes = 0;
};

// `between` runs after Hold has returned and before Release is called, outside both timings.
template <typename Between>
HoldRun TimeHold(tarvix::CThreadHold& hold, HANDLE game, Between between) {
    HoldRun run;
    const LONGLONG start = Now();
    run.failure = hold.Hold(reinterpret_cast<tarvix::ProcessHandle>(game));
    run.holdMs = Ms(Now() - start);
    run.held = run.failure == tarvix::HoldFailure::kNone;
    run.attempts = hold.LastAttempts();
    run.passes = hold.LastPasses();
    between();
    const LONGLONG releasing = Now();
    hold.Release();
    run.releaseMs = Ms(Now() - releasing);
    return run;
}

// The Win32 control with the time of its main steps added up, for the split of a hold; what it
// does not time is left to the split's rest.
enum Step {
    kWalk, kIdentify, kSuspendCount, kSuspend, kWait, kCount, kResume, kClose, kPause, kSteps
};
constexpr const char* kStepNames[kSteps] = {"walk",  "identify", "suspend-count",
                                            "suspend", "wait", "count", "resume",
                                            "close", "pause"};

class CTimedThreadControl : public CWin32ThreadControl {
    // Defined before its uses, which deduce its type.
    template <typename Call>
    auto Timed(Step step, Call call) {
        struct Add {
            LONGLONG& ticks;
            LONGLONG start = Now();
            ~Add() { ticks += Now() - start; }
        } add{m_ticks[step]};
        return call();
    }

public:
    void Reset() { std::fill(std::begin(m_ticks), std::end(m_ticks), 0); }
    double StepMs(int step) const { return Ms(m_ticks[step]); }

    tarvix::ThreadHandle NextThread(tarvix::ProcessHandle process,
                                    tarvix::ThreadHandle previous) override {
        return Timed(kWalk, [&] { return CWin32ThreadControl::NextThread(process, previous); });
    }
    int CountThreads(tarvix::ProcessHandle process) override {
        return Timed(kCount, [&] { return CWin32ThreadControl::CountThreads(process); });
    }
    std::uint32_t ThreadId(tarvix::ThreadHandle thread) override {
        return Timed(kIdentify, [&] { return CWin32ThreadControl::ThreadId(thread); });
    }
    std::uint32_t ThreadOwner(tarvix::ThreadHandle thread) override {
        return Timed(kIdentify, [&] { return CWin32ThreadControl::ThreadOwner(thread); });
    }
    long SuspendThread(tarvix::ThreadHandle thread) override {
        return Timed(kSuspend, [&] { return CWin32ThreadControl::SuspendThread(thread); });
    }
    void ResumeThread(tarvix::ThreadHandle thread) override {
        Timed(kResume, [&] { CWin32ThreadControl::ResumeThread(thread); });
    }
    tarvix::WaitResult WaitStopped(const tarvix::ThreadHandle* threads, std::size_t count,
                                   std::uint32_t stallMs, std::uint32_t timeoutMs) override {
        return Timed(kWait, [&] {
            return CWin32ThreadControl::WaitStopped(threads, count, stallMs, timeoutMs);
        });
    }
    long SuspendCount(tarvix::ThreadHandle thread) override {
        return Timed(kSuspendCount, [&] { return CWin32ThreadControl::SuspendCount(thread); });
    }
    void CloseThread(tarvix::ThreadHandle thread) override {
        Timed(kClose, [&] { CWin32ThreadControl::CloseThread(thread); });
    }
    void Pause(std::uint32_t ms) override {
        Timed(kPause, [&] { CWin32ThreadControl::Pause(ms); });
    }

private:
    LONGLONG m_ticks[kSteps] = {};
};

// TarvixThreadsGame, started with pipes for its standard input and output: it says when its
// threads are up, and ends when the input closes, should the benchmark end first.
class CThreadsGame {
public:
    CThreadsGame(const char* exe, int threads) {
        SECURITY_ATTRIBUTES inherit = {sizeof(inherit), nullptr, TRUE};
        HANDLE childInput = nullptr, childOutput = nullptr;
        if (!CreatePipe(&childInput, &m_input, &inherit, 0)) return;
        if (!CreatePipe(&m_output, &childOutput, &inherit, 0)) {
            CloseHandle(childInput);
            return;
        }
        SetHandleInformation(m_input, HANDLE_FLAG_INHERIT, 0);
        SetHandleInformation(m_output, HANDLE_FLAG_INHERIT, 0);
        std::string command = std::string("\"") + exe + "\" " + std::to_string(threads);
        std::vector<char> line(command.begin(), command.end());
        line.push_back('\0');
        STARTUPINFOA startup = {};
        startup.cb = sizeof(startup);
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = childInput;
        startup.hStdOutput = childOutput;
        startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
        m_bStarted = CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                    nullptr, &startup, &m_info) != FALSE;
        // Only the game keeps its ends: its output ends when it does.
        CloseHandle(childInput);
        CloseHandle(childOutput);
        if (!m_bStarted) std::fprintf(stderr, "cannot start %s\n", exe);
    }

    ~CThreadsGame() {
        if (m_bStarted) {
            TerminateProcess(m_info.hProcess, 0);
            WaitForSingleObject(m_info.hProcess, 10000);
            CloseHandle(m_info.hProcess);
            CloseHandle(m_info.hThread);
        }
        if (m_input != nullptr) CloseHandle(m_input);
        if (m_output != nullptr) CloseHandle(m_output);
    }
    CThreadsGame(const CThreadsGame&) = delete;
    CThreadsGame& operator=(const CThreadsGame&) = delete;

    // True once it said "ready"; it ends on its own, closing the pipe, when it cannot be.
    bool WaitReady() {
        if (!m_bStarted) return false;
        std::string said;
        char c = 0;
        DWORD read = 0;
        while (said.find("ready") == std::string::npos &&
               ReadFile(m_output, &c, 1, &read, nullptr) && read == 1) {
            said += c;
        }
        return said.find("ready") != std::string::npos;
    }

    DWORD Id() const { return m_info.dwProcessId; }

private:
    PROCESS_INFORMATION m_info = {};
    bool m_bStarted = false;
    HANDLE m_input = nullptr;   // ours: the game's standard input
    HANDLE m_output = nullptr;  // ours: the game's standard output
};

// The game's threads, listed once and opened as a hold opens them; empty when one cannot be.
std::vector<HANDLE> OpenThreads(DWORD processId) {
    std::vector<HANDLE> threads;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return threads;
    THREADENTRY32 entry = {};
    entry.dwSize = sizeof(entry);
    bool ok = true;
    for (BOOL more = Thread32First(snapshot, &entry); more && ok;
         more = Thread32Next(snapshot, &entry)) {
        if (entry.th32OwnerProcessID != processId) continue;
        HANDLE thread = OpenThread(CWin32ThreadControl::ThreadAccess(), FALSE, entry.th32ThreadID);
        ok = thread != nullptr;
        if (ok) threads.push_back(thread);
    }
    CloseHandle(snapshot);
    if (!ok) {
        for (HANDLE thread : threads) CloseHandle(thread);
        threads.clear();
    }
    return threads;
}

// The least a hold of these threads can cost: each one's suspend, each one's context (had only
// once it has stopped), each one's resume; `ms` receives the three steps' times. False when a
// step failed.
enum FloorStep { kFloorSuspend, kFloorContext, kFloorResume, kFloorSteps };

bool TimeFloor(const std::vector<HANDLE>& threads, double (&ms)[kFloorSteps]) {
    bool ok = true;
    std::vector<bool> suspended(threads.size(), false);
    const LONGLONG start = Now();
    for (std::size_t i = 0; i < threads.size(); ++i) {
        suspended[i] = SuspendThread(threads[i]) != static_cast<DWORD>(-1);
        ok = ok && suspended[i];
    }
    const LONGLONG allSuspended = Now();
    for (HANDLE thread : threads) {
        CONTEXT context = {};
        context.ContextFlags = CONTEXT_CONTROL;
        ok = ok && GetThreadContext(thread, &context);
    }
    const LONGLONG allStopped = Now();
    for (std::size_t i = 0; i < threads.size(); ++i) {
        if (suspended[i]) ResumeThread(threads[i]);
    }
    const LONGLONG end = Now();
    ms[kFloorSuspend] = Ms(allSuspended - start);
    ms[kFloorContext] = Ms(allStopped - allSuspended);
    ms[kFloorResume] = Ms(end - allStopped);
    return ok;
}

bool Measure(const char* exe, int threadCount) {
    CThreadsGame game(exe, threadCount);
    if (!game.WaitReady()) {
        std::fprintf(stderr, "TarvixThreadsGame %d did not say it was ready\n", threadCount);
        return false;
    }
    HANDLE process = OpenProcess(kGameProcessAccess, FALSE, game.Id());
    const std::vector<HANDLE> threads = OpenThreads(game.Id());
    if (process == nullptr || threads.empty()) {
        std::fprintf(stderr, "TarvixThreadsGame %d cannot be opened with the trainer's rights\n",
                     threadCount);
        if (process != nullptr) CloseHandle(process);
        return false;
    }
    // One control and one hold for all the runs, as the trainer keeps them.
    CWin32ThreadControl control;
    tarvix::CThreadHold hold(control);
    CTimedThreadControl timed;
    tarvix::CThreadHold timedHold(timed);
    std::vector<double> holdMs, releaseMs, floorMs, splitMs[2], floorStepMs[kFloorSteps];
    std::vector<double> stepMs[2][kSteps];  // in the hold, in the release
    int failed = 0, splitFailed = 0, mostAttempts = 0, mostPasses = 0;
    tarvix::HoldFailure lastFailure = tarvix::HoldFailure::kNone;
    bool ok = true;
    // In turns, so that the hold and the floor meet the same conditions; the first round warms up.
    for (int run = 0; run <= kRuns && ok; ++run) {
        const HoldRun plain = TimeHold(hold, process, [] {});
        double inHold[kSteps];
        timed.Reset();
        const HoldRun split = TimeHold(timedHold, process, [&] {
            for (int step = 0; step < kSteps; ++step) inHold[step] = timed.StepMs(step);
            timed.Reset();
        });
        double floorRun[kFloorSteps];
        ok = TimeFloor(threads, floorRun);
        if (run == 0) continue;
        holdMs.push_back(plain.holdMs);
        releaseMs.push_back(plain.releaseMs);
        floorMs.push_back(floorRun[kFloorSuspend] + floorRun[kFloorContext] +
                          floorRun[kFloorResume]);
        for (int step = 0; step < kFloorSteps; ++step) floorStepMs[step].push_back(floorRun[step]);
        splitMs[0].push_back(split.holdMs);
        splitMs[1].push_back(split.releaseMs);
        for (int step = 0; step < kSteps; ++step) {
            stepMs[0][step].push_back(inHold[step]);
            stepMs[1][step].push_back(timed.StepMs(step));
        }
        failed += plain.held ? 0 : 1;
        splitFailed += split.held ? 0 : 1;
        for (const HoldRun* r : {&plain, &split}) {
            if (!r->held) lastFailure = r->failure;
        }
        mostAttempts = std::max({mostAttempts, plain.attempts, split.attempts});
        mostPasses = std::max({mostPasses, plain.passes, split.passes});
    }
    CloseHandle(process);
    for (HANDLE thread : threads) CloseHandle(thread);
    if (!ok) {
        std::fprintf(stderr, "TarvixThreadsGame %d: the floor's suspend or context failed\n",
                     threadCount);
        return false;
    }
    std::printf(
        "bench hold-threads-wine threads=%d hold_ms=%.2f release_ms=%.2f floor_ms=%.2f "
        "failed=%d/%d\n",
        threadCount, Median(holdMs), Median(releaseMs), Median(floorMs), failed, kRuns);
    std::printf("  (threads listed: %zu; timed steps:", threads.size());
    for (int part = 0; part < 2; ++part) {
        std::printf("%s %.2f =", part == 0 ? " hold" : "; release", Median(splitMs[part]));
        double rest = Median(splitMs[part]);
        for (int step = 0; step < kSteps; ++step) {
            const double ms = Median(stepMs[part][step]);
            rest -= ms;
            if (ms >= 0.005) std::printf(" %s %.2f +", kStepNames[step], ms);
        }
        // What the timed steps leave: CThreadHold's own work, the untimed steps, the timing.
        std::printf(" rest %.2f", std::max(0.0, rest));
    }
    std::printf(
        " ms; failed %d/%d, the last for %s; attempts <= %d, passes <= %d; floor: suspend %.2f + "
        "context %.2f + resume %.2f ms)\n",
        splitFailed, kRuns,
        failed + splitFailed > 0 ? tarvix::HoldFailureName(lastFailure) : "none", mostAttempts,
        mostPasses, Median(floorStepMs[kFloorSuspend]),
        Median(floorStepMs[kFloorContext]), Median(floorStepMs[kFloorResume]));
    std::fflush(stdout);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: TarvixHoldThreadsBench.exe <TarvixThreadsGame.exe>\n");
        return 2;
    }
    bool ok = true;
    for (int threads : kThreadCounts) ok = Measure(argv[1], threads) && ok;
    return ok ? 0 : 1;
}
