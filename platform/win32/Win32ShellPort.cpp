#include "platform/win32/Win32ShellPort.h"

#include <windows.h>
#include <shellapi.h>

#include <cstdlib>

#include "platform/win32/Win32Frame.h"

namespace {

// The dialog the box being opened is to be centred on; the hook moves the box as it is first
// activated, before it is drawn.
HWND g_hCentreOn = nullptr;
HHOOK g_hCentreHook = nullptr;

void CentreOn(HWND box, HWND window) {
    RECT boxRect = {}, windowRect = {};
    GetWindowRect(box, &boxRect);
    GetWindowRect(window, &windowRect);
    const int width = boxRect.right - boxRect.left;
    const int height = boxRect.bottom - boxRect.top;
    int x = (windowRect.left + windowRect.right - width) / 2;
    int y = (windowRect.top + windowRect.bottom - height) / 2;
    // Kept whole on the dialog's screen.
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof(monitor);
    if (GetMonitorInfoA(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor)) {
        const RECT& work = monitor.rcWork;
        x = x + width > work.right ? work.right - width : x;
        y = y + height > work.bottom ? work.bottom - height : y;
        x = x < work.left ? work.left : x;
        y = y < work.top ? work.top : y;
    }
    SetWindowPos(box, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CALLBACK CentreBoxHook(int code, WPARAM wParam, LPARAM lParam) {
    HWND activated = reinterpret_cast<HWND>(wParam);
    if (code == HCBT_ACTIVATE && g_hCentreOn != nullptr && activated != g_hCentreOn &&
        GetWindow(activated, GW_OWNER) == g_hCentreOn) {
        CentreOn(activated, g_hCentreOn);
        g_hCentreOn = nullptr;
    }
    return CallNextHookEx(g_hCentreHook, code, wParam, lParam);
}

}  // namespace

void CWin32ShellPort::ShowMessage(const std::string& text, const std::string& caption,
                                  tarvix::MessageIcon icon) {
    UINT type = MB_OK;
    switch (icon) {
        case tarvix::MessageIcon::Exclamation: type |= MB_ICONEXCLAMATION; break;
        case tarvix::MessageIcon::Stop: type |= MB_ICONSTOP; break;
        case tarvix::MessageIcon::Information: type |= MB_ICONINFORMATION; break;
    }
    // Owned by the window the user works in (the main window, or a dialog open over it), so
    // that no menu or dialog of the trainer takes input while the box is up.
    HWND mainWindow = Win32MainWindow();
    HWND owner = mainWindow != nullptr ? GetLastActivePopup(mainWindow) : nullptr;
    if (owner == nullptr || owner == mainWindow) {
        // The main window is a strip at the screen's corner: the system's place is better.
        MessageBoxA(owner, text.c_str(), caption.c_str(), type);
        return;
    }
    // Over a dialog the box opens where the player is looking: centred on that dialog.
    HWND outerCentreOn = g_hCentreOn;
    HHOOK outerHook = g_hCentreHook;
    g_hCentreOn = owner;
    g_hCentreHook = SetWindowsHookExA(WH_CBT, CentreBoxHook, nullptr, GetCurrentThreadId());
    MessageBoxA(owner, text.c_str(), caption.c_str(), type);
    if (g_hCentreHook != nullptr) UnhookWindowsHookEx(g_hCentreHook);
    g_hCentreOn = outerCentreOn;
    g_hCentreHook = outerHook;
}

void CWin32ShellPort::PostQuit(int exitCode) { PostQuitMessage(exitCode); }

std::uint32_t CWin32ShellPort::TickCount() { return GetTickCount(); }

bool CWin32ShellPort::OpenAddress(const std::string& address) {
    HINSTANCE result =
        ShellExecuteA(nullptr, "open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    return reinterpret_cast<INT_PTR>(result) > 32;
}

void CWin32ShellPort::Beep() { MessageBeep(0); }

int CWin32ShellPort::ScreenWidth() { return GetSystemMetrics(SM_CXSCREEN); }

void CWin32ShellPort::SeedRandom(unsigned seed) { std::srand(seed); }

int CWin32ShellPort::Random() { return std::rand(); }
