#include "platform/win32/Win32ShellPort.h"

#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "framework/ScreenScale.h"
#include "platform/win32/Win32Dpi.h"
#include "platform/win32/Win32Frame.h"

namespace {

// The box being opened: its owner, and whether it is centred on that owner (a dialog) or put
// above every window (over the main window, or with no owner). The hook places it as it is first
// activated, before it is drawn.
struct BoxPlacement {
    HWND owner = nullptr;
    bool centre = false;
    bool pending = false;
};
BoxPlacement g_box;
HHOOK g_hBoxHook = nullptr;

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

// Wine sizes a box's text to the pixel, and draws a line that just fits with its last letter cut
// off ("0 to 1000" for "0 to 10000" at 120 DPI): above 96 DPI the text gets a letter to spare on
// each line, the box and its buttons moved to match.
void FitBoxText(HWND box) {
    HWND text = nullptr;
    for (HWND child = GetWindow(box, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        char name[16] = {};
        GetClassNameA(child, name, sizeof(name));
        if (lstrcmpiA(name, "Static") == 0 && GetWindowTextLengthA(child) > 0 &&
            (GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) <= SS_RIGHT) {
            text = child;
        }
    }
    if (text == nullptr || WindowDpi(box) <= tarvix::kLayoutDpi) return;
    std::string shown(static_cast<std::size_t>(GetWindowTextLengthA(text)) + 1, '\0');
    shown.resize(static_cast<std::size_t>(
        GetWindowTextA(text, shown.data(), static_cast<int>(shown.size()))));
    RECT client = {};
    GetClientRect(text, &client);
    HDC dc = GetDC(text);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(text, WM_GETFONT, 0, 0)));
    TEXTMETRICA metrics = {};
    GetTextMetricsA(dc, &metrics);
    RECT needs = {0, 0, client.right, 0};
    DrawTextA(dc, shown.c_str(), -1, &needs,
              DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
    SelectObject(dc, old);
    ReleaseDC(text, dc);
    const int wider =
        std::max(0, static_cast<int>(needs.right + metrics.tmAveCharWidth - client.right));
    const int taller = std::max(0, static_cast<int>(needs.bottom - client.bottom));
    if (wider == 0 && taller == 0) return;
    RECT place = {};
    GetWindowRect(text, &place);
    MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&place), 2);
    SetWindowPos(text, nullptr, 0, 0, place.right - place.left + wider,
                 place.bottom - place.top + taller, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    for (HWND child = GetWindow(box, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        char name[16] = {};
        GetClassNameA(child, name, sizeof(name));
        if (lstrcmpiA(name, "Button") != 0) continue;
        RECT button = {};
        GetWindowRect(child, &button);
        MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&button), 2);
        SetWindowPos(child, nullptr, button.left + wider / 2, button.top + taller, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    RECT frame = {};
    GetWindowRect(box, &frame);
    SetWindowPos(box, nullptr, frame.left - wider / 2, frame.top, frame.right - frame.left + wider,
                 frame.bottom - frame.top + taller, SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CALLBACK PlaceBoxHook(int code, WPARAM wParam, LPARAM lParam) {
    HWND activated = reinterpret_cast<HWND>(wParam);
    if (code == HCBT_ACTIVATE && g_box.pending && activated != g_box.owner &&
        GetWindow(activated, GW_OWNER) == g_box.owner) {
        g_box.pending = false;
        FitBoxText(activated);
        if (g_box.centre) {
            CentreOn(activated, g_box.owner);
        } else {
            // MB_TOPMOST asks the same; Wine leaves the box as it is.
            SetWindowPos(activated, HWND_TOPMOST, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        }
    }
    return CallNextHookEx(g_hBoxHook, code, wParam, lParam);
}

// MessageBoxA with the hook placing the box; a box opened from inside another keeps the outer
// one's placement afterwards.
void ShowPlacedBox(const std::string& text, const std::string& caption, UINT type, HWND owner,
                   bool centre) {
    const BoxPlacement outer = g_box;
    const HHOOK outerHook = g_hBoxHook;
    g_box = {owner, centre, true};
    g_hBoxHook = SetWindowsHookExA(WH_CBT, PlaceBoxHook, nullptr, GetCurrentThreadId());
    MessageBoxA(owner, text.c_str(), caption.c_str(), type);
    if (g_hBoxHook != nullptr) UnhookWindowsHookEx(g_hBoxHook);
    g_box = outer;
    g_hBoxHook = outerHook;
}

}  // namespace

void CWin32ShellPort::ShowMessage(const std::string& text, const std::string& caption,
                                  tarvix::MessageIcon icon) {
    UINT type = MB_OK;
    switch (icon) {
        case tarvix::MessageIcon::Exclamation:
            type |= MB_ICONEXCLAMATION;
            break;
        case tarvix::MessageIcon::Stop:
            type |= MB_ICONSTOP;
            break;
        case tarvix::MessageIcon::Information:
            type |= MB_ICONINFORMATION;
            break;
    }
    // Owned by the window the user works in (the main window, or a dialog open over it), so
    // that no menu or dialog of the trainer takes input while the box is up.
    HWND mainWindow = Win32MainWindow();
    HWND owner = mainWindow != nullptr ? GetLastActivePopup(mainWindow) : nullptr;
    if (owner == nullptr || owner == mainWindow) {
        // The main window is a strip at the screen's corner: the system's place is better. Such
        // a box comes from a freeze's tick or an idle pass as often as from a menu, while the
        // player looks at the game: it comes to the front, or the trainer seems hung. Windows
        // may refuse the foreground to a process the player is not using (it flashes the
        // taskbar button instead), so the box is topmost too: above the game either way.
        ShowPlacedBox(text, caption, type | MB_SETFOREGROUND | MB_TOPMOST, owner, false);
        return;
    }
    // Over a dialog the box opens where the player is looking: centred on that dialog.
    ShowPlacedBox(text, caption, type, owner, true);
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
