#pragma once
// Static controls that handle their own colour requests and clicks, reflected to them by the
// parent dialog as the framework's message reflection does.
#include <cstdint>
#include <string>

#include "framework/StaticControlPort.h"

// Owns one font and deletes it with itself.
class CFont {
public:
    CFont() = default;
    ~CFont() { DeleteObject(); }
    CFont(const CFont&) = delete;
    CFont& operator=(const CFont&) = delete;

    tarvix::FontHandle GetSafeHandle() const { return m_hObject; }
    void Attach(tarvix::FontHandle font);
    void DeleteObject();

private:
    tarvix::FontHandle m_hObject = 0;
};

class CStatic {
public:
    CStatic() = default;
    virtual ~CStatic();
    CStatic(const CStatic&) = delete;
    CStatic& operator=(const CStatic&) = delete;

    // Takes over `parent`'s control `id` while the dialog is shown.
    bool SubclassDlgItem(int id, CDialog& parent);
    // The dialog's window is gone; so is the control.
    void Detach() { m_hWnd = 0; }
    tarvix::ControlHandle GetSafeHwnd() const { return m_hWnd; }

    // The reflected colour request and click.
    virtual tarvix::CtlColorBrush CtlColor(tarvix::IControlDC& dc, unsigned ctlColor);
    virtual void OnClicked() {}

protected:
    std::uint32_t GetStyle() const;
    std::string GetWindowText() const;

    tarvix::ControlHandle m_hWnd = 0;
};
