#include "platform/win32/Win32Dpi.h"

namespace {

using GetDpiForWindowCall = UINT(WINAPI*)(HWND);

// Looked up at run time: older systems have no such call, and the trainer must start there.
GetDpiForWindowCall FindGetDpiForWindow() {
    HMODULE user32 = GetModuleHandleA("user32.dll");
    if (user32 == nullptr) return nullptr;
    // GetProcAddress gives a generic function pointer; the cast through void* names the real one.
    return reinterpret_cast<GetDpiForWindowCall>(
        reinterpret_cast<void*>(GetProcAddress(user32, "GetDpiForWindow")));
}

}  // namespace

int WindowDpi(HWND window) {
    static const GetDpiForWindowCall getDpiForWindow = FindGetDpiForWindow();
    if (getDpiForWindow != nullptr) {
        const UINT dpi = getDpiForWindow(window);
        if (dpi != 0) return static_cast<int>(dpi);
    }
    HDC screen = GetDC(nullptr);
    if (screen == nullptr) return 96;
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : 96;
}
