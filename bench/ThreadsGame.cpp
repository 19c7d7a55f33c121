// A stand-in game of N idle threads for the thread hold benchmark (bench/hold_threads_wine.cpp):
//   TarvixThreadsGame.exe <N>
// starts N - 1 threads beside its main one, each blocked in a wait that never ends, prints
// "ready" once every one of them has reached it, and ends when its standard input closes (its
// benchmark ended, or let go of it).
#include <windows.h>

#include <cstdio>
#include <cstdlib>

namespace {

HANDLE g_never = nullptr;  // never set: the threads' wait
HANDLE g_allWaiting = nullptr;
volatile LONG g_nStarting = 0;

DWORD WINAPI IdleThread(void*) {
    // Counted only once it runs: a thread that has not started yet is not what a game idles in.
    if (InterlockedDecrement(&g_nStarting) == 0) SetEvent(g_allWaiting);
    WaitForSingleObject(g_never, INFINITE);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const int threads = argc > 1 ? std::atoi(argv[1]) : 0;
    if (threads < 1) {
        std::fprintf(stderr, "usage: TarvixThreadsGame.exe <threads, 1 or more>\n");
        return 2;
    }
    g_never = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    g_allWaiting = CreateEventA(nullptr, TRUE, threads == 1, nullptr);
    g_nStarting = threads - 1;
    for (int i = 1; i < threads; ++i) {
        // An idle thread needs next to no stack.
        HANDLE thread = CreateThread(nullptr, 64 * 1024, IdleThread, nullptr,
                                     STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
        if (thread == nullptr) {
            std::fprintf(stderr, "thread %d could not be started\n", i + 1);
            return 1;
        }
        CloseHandle(thread);
    }
    if (WaitForSingleObject(g_allWaiting, 20000) != WAIT_OBJECT_0) {
        std::fprintf(stderr, "the threads did not all start\n");
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    // The main thread idles in the read; it returns when the benchmark's end of the pipe closes.
    char byte = 0;
    DWORD read = 0;
    HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    while (ReadFile(input, &byte, 1, &read, nullptr) && read > 0) {
    }
    return 0;
}
