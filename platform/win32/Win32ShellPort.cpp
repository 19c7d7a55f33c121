#include "platform/win32/Win32ShellPort.h"

#include <windows.h>
#include <shellapi.h>

#include <cstdlib>

#include "platform/win32/Win32Frame.h"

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
    HWND owner = Win32MainWindow();
    if (owner != nullptr) owner = GetLastActivePopup(owner);
    MessageBoxA(owner, text.c_str(), caption.c_str(), type);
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
