// A trainer that crashes while it holds the game, for the crash guard's scenarios: it finds
// SimPark's window, opens its process with the trainer's rights, holds it through the Win32
// process port, checks that SimPark's clock stands still, and crashes, or waits to be killed.
//
//   TarvixCrashHold.exe av|throw|hang [--no-guard]
//
// av: an access violation; throw: a C++ exception that nothing catches; hang: it sets the event
// kHoldingEvent and sleeps until it is ended from outside, which no handler of its own sees.
// --no-guard: without the crash guard (SimPark then stays held: the scenario shows that it can
// fail). Exit code: the crash's own (0xC0000005, or 3 from the abort after a throw); 2 when
// SimPark was not found or not held; 4 when its clock ran on while held.
#include "tests/e2e/CrashHold.h"

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "gamelink/GameMemory.h"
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
    SetUnhandledExceptionFilter(EndWithoutDebugger);
    const std::string how = argc > 1 ? argv[1] : "";
    bool guard = true;
    for (int i = 2; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--no-guard") guard = false;
    }
    if (how != "av" && how != "throw" && how != "hang") {
        std::fprintf(stderr, "usage: TarvixCrashHold av|throw|hang [--no-guard]\n");
        return 1;
    }
    if (guard) InstallCrashGuard();

    // A local: were the throw unwound, its destructor would let SimPark go even without the
    // guard (--no-guard shows that it is not).
    CWin32ProcessPort port;
    const tarvix::WindowHandle window = port.FindTopLevelWindow("Rollercoaster Tycoon 2");
    if (window == 0) return 2;
    const std::uint32_t processId = port.WindowProcessId(window);
    const std::uint32_t rights = kGameProcessAccess;
    const tarvix::ProcessHandle process = port.OpenProcess(rights, processId);
    if (process == 0 || port.Hold(process) != tarvix::HoldFailure::kNone) return 2;
    const std::uint16_t clock = Clock(port, process);
    Sleep(400);
    if (Clock(port, process) != clock) return 4;
    std::printf("held, clock %u\n", clock);
    if (how == "hang") {
        std::fflush(stdout);
        HANDLE holding = CreateEventA(nullptr, TRUE, FALSE, e2e::kHoldingEvent);
        if (holding != nullptr) SetEvent(holding);
        Sleep(INFINITE);
    }
    Crash(how);
    return 0;
}
