#include "platform/win32/CrashGuard.h"

#include <windows.h>

#include <cstdlib>
#include <exception>

#include "framework/ThreadHold.h"

namespace {

// The C runtime's own filter, installed before WinMain: it keeps its say after ours.
LPTOP_LEVEL_EXCEPTION_FILTER g_previousFilter = nullptr;

LONG WINAPI LetGoOnCrash(EXCEPTION_POINTERS* exception) {
    tarvix::CThreadHold::ReleaseAll();
    if (g_previousFilter != nullptr) return g_previousFilter(exception);
    // The crash goes on to the system's handling (the error report, the debugger).
    return EXCEPTION_CONTINUE_SEARCH;
}

[[noreturn]] void LetGoOnTerminate() {
    tarvix::CThreadHold::ReleaseAll();
    std::abort();
}

}  // namespace

void InstallCrashGuard() {
    LPTOP_LEVEL_EXCEPTION_FILTER previous = SetUnhandledExceptionFilter(LetGoOnCrash);
    if (previous != LetGoOnCrash) g_previousFilter = previous;
    std::set_terminate(LetGoOnTerminate);
}
