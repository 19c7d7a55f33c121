// A shell folder window named as the game, for the window search's scenario: a top-level window
// of the folder class "CabinetWClass" titled "Rollercoaster Tycoon 2". It stays on top, so that a
// search by title alone finds it before SimPark's window. A heartbeat thread counts without
// pause, and the process keeps 16 MiB of zeros in its image where the game's data lies, so that a
// write meant for the game would show. A child window's text says where both are:
// "heartbeat 0x... memory 0x...-0x...".
#include <windows.h>

#include <cstdint>
#include <cstdio>

namespace {

// Over the game's addresses (from 0x400000, as the game's image); read by the heartbeat, so that
// the linker keeps it.
unsigned char g_memory[0x1000000];
volatile LONG g_heartbeat = 0;

DWORD WINAPI Heartbeat(LPVOID) {
    volatile std::uint32_t* beat = reinterpret_cast<volatile std::uint32_t*>(g_memory);
    for (;;) {
        InterlockedIncrement(&g_heartbeat);
        *beat = static_cast<std::uint32_t>(g_heartbeat);
        Sleep(1);
    }
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = "CabinetWClass";
    if (!RegisterClassA(&windowClass)) return 3;
    HWND window = CreateWindowExA(WS_EX_TOPMOST, windowClass.lpszClassName,
                                  "Rollercoaster Tycoon 2", WS_OVERLAPPEDWINDOW, 1030, 80, 240, 170,
                                  nullptr, nullptr, instance, nullptr);
    if (window == nullptr) return 3;
    char where[96];
    std::snprintf(
        where, sizeof(where), "heartbeat 0x%08X memory 0x%08X-0x%08X",
        static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(g_memory)),
        static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(g_memory)),
        static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(g_memory) + sizeof(g_memory)));
    CreateWindowExA(0, "STATIC", where, WS_CHILD | WS_VISIBLE, 8, 8, 210, 100, window, nullptr,
                    instance, nullptr);
    ShowWindow(window, SW_SHOWNOACTIVATE);
    CreateThread(nullptr, 0, Heartbeat, nullptr, 0, nullptr);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 0;
}
