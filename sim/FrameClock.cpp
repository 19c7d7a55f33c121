#include "sim/FrameClock.h"

#include <windows.h>

#include "sim/GameLayout.h"

namespace sim {

namespace {

// The words are written here and nowhere else; a test zeroes them from outside to measure
// afresh, so each pass reads them back instead of keeping its own maximum.
DWORD WINAPI RunFrameClock(LPVOID parameter) {
    auto* image = static_cast<CGameImage*>(parameter);
    auto* longest = reinterpret_cast<volatile DWORD*>(image->Base() + kLongestFrameGap);
    auto* stalls = reinterpret_cast<volatile DWORD*>(image->Base() + kFrameStalls);
    LARGE_INTEGER frequency;
    LARGE_INTEGER last;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&last);
    for (;;) {
        Sleep(1);
        LARGE_INTEGER now;
        QueryPerformanceCounter(&now);
        const auto gap =
            static_cast<DWORD>((now.QuadPart - last.QuadPart) * 1000000 / frequency.QuadPart);
        last = now;
        if (gap > *longest) *longest = gap;
        if (gap > kStallMicroseconds) *stalls = *stalls + 1;
    }
}

}  // namespace

bool StartFrameClock(CGameImage& image) {
    HANDLE thread = CreateThread(nullptr, 0, RunFrameClock, &image, 0, nullptr);
    if (thread == nullptr) return false;
    CloseHandle(thread);
    return true;
}

}  // namespace sim
