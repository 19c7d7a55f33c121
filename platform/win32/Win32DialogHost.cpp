/*
 * Runs each dialog modally and passes its messages to the CDialog object that stands for it.
 * RunModal puts a Running record on its stack and hands its address to the system; DialogProc
 * stores that address with the window at WM_INITDIALOG and finds the dialog through it from then
 * on. Subclass enters static controls into the same record, and DialogProc looks there to send
 * clicks and colour requests to the control's object instead of the dialog. The m_running list
 * lets calls that know only a dialog or a control find the record.
 */
#include "platform/win32/Win32DialogHost.h"

#include <map>
#include <string>

#include "framework/Dialog.h"
#include "platform/win32/Win32Frame.h"

namespace {

class CWin32DialogWindow : public tarvix::IDialogWindow {
public:
    HWND m_hWnd = nullptr;

    std::intptr_t SendItemMessage(int id, unsigned message, std::uintptr_t wParam,
                                  std::intptr_t lParam) override {
        // Under Wine each control lookup asks the server for the dialog's children: a dialog
        // filling thousands of list items looks each control up once.
        auto found = m_items.find(id);
        // A missing control is remembered too, as null, so later messages to it return 0 without a
        // new lookup.
        if (found == m_items.end()) found = m_items.emplace(id, GetDlgItem(m_hWnd, id)).first;
        if (found->second == nullptr) return 0;
        return SendMessageA(found->second, message, wParam, lParam);
    }
    std::string GetItemText(int id, int maxChars) override {
        // One more than maxChars for the terminating null, which GetDlgItemTextA counts in its
        // limit: for 10 characters the buffer holds 11, and the resize then cuts it to what was
        // copied.
        std::string buffer(static_cast<std::size_t>(maxChars) + 1, '\0');
        UINT length = GetDlgItemTextA(m_hWnd, id, buffer.data(), maxChars + 1);
        buffer.resize(length);
        return buffer;
    }
    void SetItemText(int id, const std::string& text) override {
        SetDlgItemTextA(m_hWnd, id, text.c_str());
    }
    // The system only marks the dialog as ended here; DialogBoxParamA returns the result to
    // RunModal once the message in hand is done.
    void EndDialog(int result) override { ::EndDialog(m_hWnd, result); }

private:
    std::map<int, HWND> m_items;
};

class CWin32ControlDC : public tarvix::IControlDC {
public:
    explicit CWin32ControlDC(HDC hdc) : m_hdc(hdc) {}
    void SelectFont(tarvix::FontHandle font) override {
        m_hSelectedFont = reinterpret_cast<HFONT>(font);
        SelectObject(m_hdc, m_hSelectedFont);
    }
    void SetTextColor(std::uint32_t colorRef) override { ::SetTextColor(m_hdc, colorRef); }
    void SetTransparentBackground() override { SetBkMode(m_hdc, TRANSPARENT); }

    // Stays null unless SelectFont is called; DialogProc reads it after CtlColor to learn whether
    // the control's object chose a font.
    HFONT m_hSelectedFont = nullptr;

private:
    HDC m_hdc;
};

HWND AsWindow(tarvix::ControlHandle control) { return reinterpret_cast<HWND>(control); }

}  // namespace

struct CWin32DialogHost::Running {
    CWin32DialogHost* host;
    CDialog* dialog;
    CWin32DialogWindow window;
    // Keyed by window handle, because that is what WM_COMMAND and WM_CTLCOLORSTATIC carry.
    std::map<HWND, CStatic*> statics;
};

int CWin32DialogHost::RunModal(CDialog& dialog) {
    // Lives on this stack frame, which is long enough: DialogBoxParamA returns only after the
    // dialog is closed. It returns -1 if the dialog could not be made, and RunModal passes that
    // on.
    Running running{this, &dialog, {}, {}};
    m_running.push_back(&running);
    INT_PTR result = DialogBoxParamA(m_hInstance, MAKEINTRESOURCEA(dialog.TemplateId()),
                                     Win32MainWindow(), &CWin32DialogHost::DialogProc,
                                     reinterpret_cast<LPARAM>(&running));
    for (auto& [hwnd, control] : running.statics) control->Detach();
    dialog.AttachWindow(nullptr);
    // Modal dialogs end in the reverse order of opening, so the last entry is this call's own.
    m_running.pop_back();
    return static_cast<int>(result);
}

INT_PTR CALLBACK CWin32DialogHost::DialogProc(HWND hwnd, UINT message, WPARAM wParam,
                                              LPARAM lParam) {
    Running* running = nullptr;
    if (message == WM_INITDIALOG) {
        running = reinterpret_cast<Running*>(lParam);
        // Stored before HandleInitDialog, whose work can send messages back into this procedure.
        // The window handle must be set by then as well, since Subclass passes over a dialog
        // without one.
        SetWindowLongPtrA(hwnd, DWLP_USER, lParam);
        running->window.m_hWnd = hwnd;
        running->dialog->AttachWindow(&running->window);
        return running->dialog->HandleInitDialog() ? TRUE : FALSE;
    }
    running = reinterpret_cast<Running*>(GetWindowLongPtrA(hwnd, DWLP_USER));
    // Some messages, such as WM_SETFONT, arrive before WM_INITDIALOG, when nothing is stored yet.
    if (running == nullptr) return FALSE;

    switch (message) {
        case WM_COMMAND: {
            HWND control = reinterpret_cast<HWND>(lParam);
            // A static control sends STN_CLICKED only if it has the SS_NOTIFY style. A null handle
            // means that the command came from no control.
            auto found = running->statics.find(control);
            if (control != nullptr && found != running->statics.end()) {
                // Reflected to the control; the dialog does not see it.
                if (HIWORD(wParam) == STN_CLICKED) found->second->OnClicked();
                return TRUE;
            }
            running->dialog->HandleCommand(LOWORD(wParam), HIWORD(wParam));
            return TRUE;
        }
        case WM_CTLCOLORSTATIC: {
            auto found = running->statics.find(reinterpret_cast<HWND>(lParam));
            if (found == running->statics.end()) return FALSE;
            // Copied out before CtlColor runs, so that it does not depend on the map entry
            // afterwards.
            HWND control = found->first;
            CWin32ControlDC dc(reinterpret_cast<HDC>(wParam));
            tarvix::CtlColorBrush brush = found->second->CtlColor(dc, tarvix::kCtlColorStatic);
            // Wine's static selects its own font after asking for colours, Windows' before: the
            // font chosen here becomes the control's too, so that both draw with it.
            if (dc.m_hSelectedFont != nullptr &&
                reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0)) !=
                    dc.m_hSelectedFont) {
                // FALSE asks for no redraw, as the control is already being painted. The
                // comparison above keeps the message from being sent again at each paint.
                SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(dc.m_hSelectedFont),
                             FALSE);
            }
            if (brush == tarvix::CtlColorBrush::Hollow) {
                // For colour messages a dialog procedure returns the brush itself; FALSE leaves
                // the default colours. A stock brush need not be deleted.
                return reinterpret_cast<INT_PTR>(GetStockObject(HOLLOW_BRUSH));
            }
            return FALSE;
        }
        default:
            return FALSE;
    }
}

// Replaces no window procedure: it only adds the control to the record of the open dialog. Returns
// 0 when the dialog has no window yet or no control with this id; a second call for the same
// control replaces the object.
tarvix::ControlHandle CWin32DialogHost::Subclass(CDialog& parent, int id, CStatic& control) {
    for (Running* running : m_running) {
        if (running->dialog != &parent || running->window.m_hWnd == nullptr) continue;
        HWND item = GetDlgItem(running->window.m_hWnd, id);
        if (item == nullptr) return 0;
        running->statics[item] = &control;
        return reinterpret_cast<tarvix::ControlHandle>(item);
    }
    return 0;
}

void CWin32DialogHost::Unsubclass(tarvix::ControlHandle control) {
    // Erasing a handle that a record does not hold does nothing, so the owning dialog need not be
    // known.
    for (Running* running : m_running) running->statics.erase(AsWindow(control));
}

std::uint32_t CWin32DialogHost::GetStyle(tarvix::ControlHandle control) {
    return static_cast<std::uint32_t>(GetWindowLongA(AsWindow(control), GWL_STYLE));
}

void CWin32DialogHost::SetStyle(tarvix::ControlHandle control, std::uint32_t style) {
    SetWindowLongA(AsWindow(control), GWL_STYLE, static_cast<LONG>(style));
}

std::string CWin32DialogHost::GetWindowText(tarvix::ControlHandle control) {
    int length = GetWindowTextLengthA(AsWindow(control));
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    int copied = ::GetWindowTextA(AsWindow(control), text.data(), length + 1);
    // The length asked for beforehand may exceed what is copied, so the copied count decides; a
    // failure gives an empty string.
    text.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
    return text;
}

tarvix::FontHandle CWin32DialogHost::CreateUnderlinedFont(tarvix::ControlHandle control) {
    HFONT font = reinterpret_cast<HFONT>(SendMessageA(AsWindow(control), WM_GETFONT, 0, 0));
    // WM_GETFONT answers null for a control that draws with the system font.
    if (font == nullptr) font = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
    LOGFONTA logFont = {};
    GetObjectA(font, sizeof(logFont), &logFont);
    logFont.lfUnderline = TRUE;
    // A new font that differs from the control's own only in the underline; it belongs to the
    // caller until given to DeleteFont.
    return reinterpret_cast<tarvix::FontHandle>(CreateFontIndirectA(&logFont));
}

void CWin32DialogHost::DeleteFont(tarvix::FontHandle font) {
    DeleteObject(reinterpret_cast<HFONT>(font));
}

void CWin32DialogHost::Invalidate(tarvix::ControlHandle control) {
    InvalidateRect(AsWindow(control), nullptr, TRUE);
}
