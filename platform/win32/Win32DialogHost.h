#pragma once
// Dialogs on Win32: each runs modally from its resource template, with the main window as its
// owner, its controls in the keyboard order of their layout. The host also reflects the colour
// requests and clicks of subclassed static controls back to their objects.
#include <windows.h>

#include <vector>

#include "framework/DialogHost.h"
#include "framework/Static.h"

class CWin32DialogHost : public tarvix::IDialogHost, public tarvix::IStaticControlPort {
public:
    explicit CWin32DialogHost(HINSTANCE hInstance) : m_hInstance(hInstance) {}

    int RunModal(CDialog& dialog) override;

    tarvix::ControlHandle Subclass(CDialog& parent, int id, CStatic& control) override;
    void Unsubclass(tarvix::ControlHandle control) override;
    std::uint32_t GetStyle(tarvix::ControlHandle control) override;
    void SetStyle(tarvix::ControlHandle control, std::uint32_t style) override;
    std::string GetWindowText(tarvix::ControlHandle control) override;
    tarvix::FontHandle CreateUnderlinedFont(tarvix::ControlHandle control) override;
    void DeleteFont(tarvix::FontHandle font) override;
    void Invalidate(tarvix::ControlHandle control) override;

    struct Running;

private:
    static INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    CStatic* FindStatic(HWND control) const;

    HINSTANCE m_hInstance;
    // Innermost last: a dialog may open another.
    std::vector<Running*> m_running;
};
