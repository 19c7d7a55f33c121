#include "platform/win32/CrashGuard.h"

#include <windows.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <exception>

#include "framework/ThreadHold.h"
#include "platform/win32/HoldGuardian.h"

namespace {

// The filter in place before ours (the C runtime's, or an injected library's): it keeps its say
// after ours.
std::atomic<LPTOP_LEVEL_EXCEPTION_FILTER> g_previousFilter{nullptr};
std::atomic<bool> g_installed{false};
std::atomic<bool> g_inFilter{false};

// Stack kept for the filter after a stack overflow.
constexpr ULONG kStackKeptForFilter = 32 * 1024;

LONG WINAPI LetGoOnCrash(EXCEPTION_POINTERS* exception) {
    tarvix::CThreadHold::ReleaseAll();
    // A filter before ours that passes on to ours again would go round forever.
    if (g_inFilter.exchange(true)) return EXCEPTION_CONTINUE_SEARCH;
    LPTOP_LEVEL_EXCEPTION_FILTER previous = g_previousFilter.load();
    LONG answer = previous != nullptr ? previous(exception) : EXCEPTION_CONTINUE_SEARCH;
    g_inFilter = false;
    // Otherwise the crash goes on to the system's handling (the error report, the debugger).
    return answer;
}

[[noreturn]] void LetGoOnTerminate() {
    tarvix::CThreadHold::ReleaseAll();
    std::abort();
}

void LetGoOnAbort(int) {
    tarvix::CThreadHold::ReleaseAll();
    // The abort goes on as it would have.
    std::signal(SIGABRT, SIG_DFL);
}

}  // namespace

void KeepStackForCrashGuard() {
    using Guarantee = BOOL(WINAPI*)(PULONG);
    // Not on every system the trainer runs on: looked up.
    auto guarantee = reinterpret_cast<Guarantee>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleA("kernel32.dll"), "SetThreadStackGuarantee")));
    ULONG size = kStackKeptForFilter;
    if (guarantee != nullptr) guarantee(&size);
}

void InstallCrashGuard() {
    KeepStackForCrashGuard();
    g_installed = true;
    RenewCrashGuard();
    std::set_terminate(LetGoOnTerminate);
    std::signal(SIGABRT, LetGoOnAbort);
    StartHoldGuardian();
}

void RenewCrashGuard() {
    if (!g_installed) return;
    LPTOP_LEVEL_EXCEPTION_FILTER previous = SetUnhandledExceptionFilter(LetGoOnCrash);
    if (previous != LetGoOnCrash) g_previousFilter = previous;
}
