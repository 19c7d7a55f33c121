// How long the ride options dialog takes to open under Wine against SimPark: from the menu
// command to the dialog on screen with its 8,400 list items and the park's rides, the median of
// several openings. Prints
//   bench ride-dialog-wine items=<list items> rides=<names listed> ms=<median open>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench/WineGame.h"

namespace {

constexpr int kOpenings = 7;
constexpr int kRideOptionsCommand = 32787;
constexpr int kCurrentRide = 1047;
// The list boxes whose entries are added up to the printed item count.
constexpr int kSpinLists[] = {1051, 1050, 1052, 1064, 1061, 1062, 1063, 1053, 1054, 1006, 1056};

// Carries the request into the window enumeration and the answer back out; found stays null when
// no window matches.
struct Search {
    DWORD process;
    bool dialog;
    HWND found;
};

// Returning FALSE ends the enumeration at the first match, and TRUE moves on to the next window.
// Hidden windows are passed over, so a match is already on screen.
BOOL CALLBACK Visit(HWND window, LPARAM lParam) {
    auto* search = reinterpret_cast<Search*>(lParam);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process != search->process || !IsWindowVisible(window)) return TRUE;
    char name[16] = {};
    GetClassNameA(window, name, sizeof(name));
    // Standard Win32 dialogs have the class #32770, and message boxes share it. A dialog therefore
    // counts only if it also has the current ride control, and the main window is told by having a
    // menu and another class.
    bool isDialog = std::strcmp(name, "#32770") == 0;
    if (search->dialog ? (isDialog && GetDlgItem(window, kCurrentRide) != nullptr)
                       : (!isDialog && GetMenu(window) != nullptr)) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

HWND Find(DWORD process, bool dialog) {
    Search search{process, dialog, nullptr};
    EnumWindows(Visit, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The limit counts sleeps of 1 ms, so the real wait is somewhat longer than ms. The short sleep
// keeps the polling from adding much to the time measured.
HWND WaitFor(DWORD process, bool dialog, int ms) {
    for (int waited = 0; waited < ms; ++waited) {
        if (HWND found = Find(process, dialog)) return found;
        Sleep(1);
    }
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr,
                     "usage: TarvixRideDialogBench.exe <SimPark.exe> <TarvixTrainer.exe>\n");
        return 2;
    }
    PROCESS_INFORMATION sim = {}, trainer = {};
    if (!StartProgram(argv[1], "--hold-still", sim)) return 1;
    Sleep(1500);
    if (!StartProgram(argv[2], "", trainer)) return 1;
    int status = 0;
    HWND frame = WaitFor(trainer.dwProcessId, false, 20000);
    std::vector<double> times;
    long items = 0, rides = 0;
    if (frame == nullptr) {
        std::fprintf(stderr, "the trainer shows no window\n");
        status = 1;
    } else {
        Sleep(3000);  // discovery
        LARGE_INTEGER frequency;
        QueryPerformanceFrequency(&frequency);
        for (int n = 0; n < kOpenings && status == 0; ++n) {
            LARGE_INTEGER t0, t1;
            QueryPerformanceCounter(&t0);
            // Posted, because a sent message would return only once its handler had, and a modal
            // dialog would hold the benchmark there.
            PostMessageA(frame, WM_COMMAND, MAKEWPARAM(kRideOptionsCommand, 0), 0);
            HWND dialog = WaitFor(trainer.dwProcessId, true, 20000);
            // The clock is read before the counting below, which is thus left out of the time.
            QueryPerformanceCounter(&t1);
            if (dialog == nullptr) {
                std::fprintf(stderr, "the dialog did not open\n");
                status = 1;
                break;
            }
            times.push_back(1000.0 * static_cast<double>(t1.QuadPart - t0.QuadPart) /
                            static_cast<double>(frequency.QuadPart));
            // Starts again at each opening, so the line printed gives the counts of the last one.
            items = 0;
            for (int id : kSpinLists)
                items += static_cast<long>(SendDlgItemMessageA(dialog, id, LB_GETCOUNT, 0, 0));
            rides = static_cast<long>(SendDlgItemMessageA(dialog, kCurrentRide, CB_GETCOUNT, 0, 0));
            PostMessageA(GetDlgItem(dialog, IDCANCEL), BM_CLICK, 0, 0);
            // The old dialog must be gone before the next round, or WaitFor would find it at once
            // and time nothing.
            for (int waited = 0; waited < 5000 && IsWindow(dialog); ++waited) Sleep(1);
        }
    }
    if (!times.empty()) {
        std::sort(times.begin(), times.end());
        // With seven times sorted this is index 3, the fourth smallest.
        std::printf("bench ride-dialog-wine items=%ld rides=%ld ms=%.0f\n", items, rides,
                    times[times.size() / 2]);
    }
    TerminateProcess(trainer.hProcess, 0);
    TerminateProcess(sim.hProcess, 0);
    WaitForSingleObject(trainer.hProcess, 10000);
    WaitForSingleObject(sim.hProcess, 10000);
    return status;
}
