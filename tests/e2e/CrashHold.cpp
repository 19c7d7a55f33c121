// A trainer that crashes, stalls or is ended while it holds the game, for the scenarios of the
// hold's end: it finds SimPark's window, opens its process with the trainer's rights, holds it
// through the Win32 process port, checks that SimPark's clock stands still, and crashes, or waits
// to be killed.
//
//   TarvixCrashHold.exe av|av-linger|throw|hang|stall|guardian-gone|keep-turn [--no-guard]
//   TarvixCrashHold.exe step=<suspend|resume>-<before|after>:<n>
//
// av: an access violation; av-linger: the same, the process then kept alive as an error report
// keeps it; throw: a C++ exception that nothing catches; hang: it sets the event kHoldingEvent
// and sleeps until it is ended from outside, which no handler of its own sees; stall: it reads
// the people area while held, stalls 1.5 s, and writes the copy back; guardian-gone: as hang,
// once its first guardian has been ended (kGuardianUpEvent, then kGoEvent); keep-turn: it takes
// the game's turn among trainers and keeps it. step: it stops at the n-th call named, of the
// hold and its release, sets kHoldingEvent and sleeps. --no-guard: without the crash guard
// (SimPark then stays held: the scenario shows that it can fail). Exit code: the crash's own
// (0xC0000005, or 3 from the abort after a throw); kNotHeldExit, kClockRanExit,
// kStepNotReachedExit.
#include "tests/e2e/CrashHold.h"

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "gamelink/GameMemory.h"
#include "platform/win32/GameTurn.h"
#include "platform/win32/Win32ThreadControl.h"
#include "platform/win32/CrashGuard.h"
#include "platform/win32/HoldGuardian.h"
#include "platform/win32/Win32ProcessPort.h"
#include "tests/e2e/GameSide.h"

namespace {

constexpr std::uint32_t kClock = 0x2;  // SimPark's time of day, a word; it ticks every 100 ms

std::uint16_t Clock(CWin32ProcessPort& port, tarvix::ProcessHandle process) {
    std::uint16_t clock = 0;
    port.Read(process, e2e::DataBaseOf("uk") + kClock, &clock, sizeof(clock));
    return clock;
}

// The end of the crash, where the system would start a debugger (Wine does, whatever the error
// mode): the process ends with the exception's code. Installed before the guard, which passes
// the crash on to it.
LONG WINAPI EndWithoutDebugger(EXCEPTION_POINTERS*) { return EXCEPTION_EXECUTE_HANDLER; }
// An error report's dialog: the crashed process lives on until it is answered.
LONG WINAPI LingerAsAnErrorReport(EXCEPTION_POINTERS*) {
    Sleep(INFINITE);
    return EXCEPTION_EXECUTE_HANDLER;
}

[[noreturn]] void SleepHeld() {
    std::fflush(stdout);
    HANDLE holding = CreateEventA(nullptr, TRUE, FALSE, e2e::kHoldingEvent);
    if (holding != nullptr) SetEvent(holding);
    for (;;) Sleep(INFINITE);
}

// The Win32 steps of a hold that stop for good at the n-th call named.
class CStoppingControl : public CWin32ThreadControl {
public:
    CStoppingControl(bool resume, bool after, int n) : m_bResume(resume), m_bAfter(after), m_n(n) {}
    long SuspendThread(tarvix::ThreadHandle thread) override {
        if (!m_bResume) Count(false);
        const long before = CWin32ThreadControl::SuspendThread(thread);
        if (!m_bResume) Count(true);
        return before;
    }
    void ResumeThread(tarvix::ThreadHandle thread) override {
        if (m_bResume) Count(false);
        CWin32ThreadControl::ResumeThread(thread);
        if (m_bResume) Count(true);
    }

private:
    void Count(bool after) {
        if (after != m_bAfter) return;
        if (++m_nCalls == m_n) SleepHeld();
    }
    bool m_bResume, m_bAfter;
    int m_n;
    int m_nCalls = 0;
};

// step=<suspend|resume>-<before|after>:<n>, through the hold the port makes, over the control.
int StopAtStep(const std::string& step, tarvix::ProcessHandle process) {
    const bool resume = step.rfind("resume", 0) == 0;
    const bool after = step.find("-after") != std::string::npos;
    const std::size_t colon = step.find(':');
    const int n = colon == std::string::npos ? 1 : std::atoi(step.c_str() + colon + 1);
    if (!WaitForHoldGuardian(5000)) return e2e::kNotHeldExit;
    CStoppingControl control(resume, after, n);
    tarvix::CThreadHold hold(control, GuardedHoldRecord());
    if (hold.Hold(process) != tarvix::HoldFailure::kNone) return e2e::kNotHeldExit;
    hold.Release();
    return e2e::kStepNotReachedExit;
}

void Crash(const std::string& how) {
    std::fflush(stdout);
    if (how == "throw") throw std::runtime_error("a fault while the game is held");
    // A volatile store through a volatile pointer: the compiler may neither drop it nor make a
    // trap of its own of it.
    volatile int* volatile nowhere = nullptr;
    *nowhere = 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (RunHoldGuardianIfAsked(GetCommandLineA())) return 0;
    const std::string how = argc > 1 ? argv[1] : "";
    SetUnhandledExceptionFilter(how == "av-linger" ? LingerAsAnErrorReport : EndWithoutDebugger);
    bool guard = true;
    for (int i = 2; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--no-guard") guard = false;
    }
    const bool step = how.rfind("step=", 0) == 0;
    if (how != "av" && how != "av-linger" && how != "throw" && how != "hang" && how != "stall" &&
        how != "guardian-gone" && how != "keep-turn" && !step) {
        std::fprintf(stderr,
                     "usage: TarvixCrashHold av|av-linger|throw|hang|stall|guardian-gone|"
                     "keep-turn [--no-guard]\n       TarvixCrashHold step=<suspend|resume>-"
                     "<before|after>:<n>\n");
        return 1;
    }
    if (guard) {
        InstallCrashGuard();
        WaitForHoldGuardian(5000);
    }

    // A local: were the throw unwound, its destructor would let SimPark go even without the
    // guard (--no-guard shows that it is not).
    CWin32ProcessPort port;
    const tarvix::WindowHandle window = port.FindTopLevelWindow("Rollercoaster Tycoon 2");
    if (window == 0) return 2;
    const std::uint32_t processId = port.WindowProcessId(window);
    const std::uint32_t rights = kGameProcessAccess;
    const tarvix::ProcessHandle process = port.OpenProcess(rights, processId);
    if (process == 0) return e2e::kNotHeldExit;
    if (step) return StopAtStep(how.substr(5), process);
    if (how == "keep-turn") {
        CGameTurn turn;
        if (!turn.Take(processId, 1000)) return e2e::kNotHeldExit;
        SleepHeld();
    }
    if (how == "guardian-gone") {
        // Its guardian watches; the scenario ends it, then this holds all the same.
        HANDLE up = CreateEventA(nullptr, TRUE, FALSE, e2e::kGuardianUpEvent);
        HANDLE go = CreateEventA(nullptr, TRUE, FALSE, e2e::kGoEvent);
        if (!WaitForHoldGuardian(5000) || up == nullptr || go == nullptr) return e2e::kNotHeldExit;
        SetEvent(up);
        WaitForSingleObject(go, 20000);
        // The hold after it starts another guardian; the holds until it watches are not made.
        if (!WaitForHoldGuardian(5000)) return e2e::kNotHeldExit;
    }
    // Without its guards the hold is made by the thread steps alone: no crash guard, no
    // guardian, so that a crash leaves the game held (what the guards are for).
    CWin32ThreadControl bare;
    tarvix::CThreadHold unguarded(bare);
    const tarvix::HoldFailure held = guard ? port.Hold(process) : unguarded.Hold(process);
    if (held != tarvix::HoldFailure::kNone) return e2e::kNotHeldExit;
    if (how == "stall") {
        // As a paused edit would: the region read while held, the trainer stalled, the copy
        // written back. Its guardian ends it first.
        const std::uint32_t people = e2e::DataBaseOf("uk") + 0x180014;  // the people table
        static std::uint8_t copy[0x40000];
        port.Read(process, people, copy, sizeof(copy));
        Sleep(1500);
        port.Write(process, people, copy, sizeof(copy));
        port.Release(process);
        return 0;
    }
    const std::uint16_t clock = Clock(port, process);
    Sleep(400);
    if (Clock(port, process) != clock) return e2e::kClockRanExit;
    std::printf("held, clock %u\n", clock);
    if (how == "hang" || how == "guardian-gone") SleepHeld();
    if (how == "av-linger") {
        HANDLE holding = CreateEventA(nullptr, TRUE, FALSE, e2e::kHoldingEvent);
        if (holding != nullptr) SetEvent(holding);
    }
    Crash(how);
    return 0;
}
