/*
 * Runs the framework's modal dialogs on Win32 dialog boxes. RunModal keeps a Running record on its
 * stack, lists it in m_running and passes its address to DialogProc, which stores it in DWLP_USER
 * at WM_INITDIALOG for the messages that follow. At that point the controls are fitted and ordered
 * before the CDialog fills them through its window wrapper. Labels registered by Subclass sit in
 * the record's statics map, where DialogProc looks up their clicks and colour requests.
 */
#include "platform/win32/Win32DialogHost.h"

#include <map>
#include <string>
#include <vector>

#include "framework/Dialog.h"
#include "framework/ScreenScale.h"
#include "framework/TabOrder.h"
#include "platform/win32/DialogScale.h"
#include "platform/win32/Win32Dpi.h"
#include "platform/win32/Win32Frame.h"

namespace {

// The CDialog's way to its controls, by id. m_hWnd is null until WM_INITDIALOG sets it, and no
// control may be looked up before that, since Item would remember the null it got.
class CWin32DialogWindow : public tarvix::IDialogWindow {
public:
    HWND m_hWnd = nullptr;

    std::intptr_t SendItemMessage(int id, unsigned message, std::uintptr_t wParam,
                                  std::intptr_t lParam) override {
        HWND item = Item(id);
        if (item == nullptr) return 0;
        return SendMessageA(item, message, wParam, lParam);
    }
    std::string GetItemText(int id, int maxChars) override {
        // GetDlgItemTextA counts the terminator in its size: for maxChars 10 the buffer is 11
        // long, at most 10 characters arrive, and the resize cuts off the terminator and the
        // unused rest.
        std::string buffer(static_cast<std::size_t>(maxChars) + 1, '\0');
        UINT length = GetDlgItemTextA(m_hWnd, id, buffer.data(), maxChars + 1);
        buffer.resize(length);
        return buffer;
    }
    void SetItemText(int id, const std::string& text) override {
        SetDlgItemTextA(m_hWnd, id, text.c_str());
    }
    void FocusItem(int id) override {
        HWND item = GetDlgItem(m_hWnd, id);
        // WM_NEXTDLGCTL instead of SetFocus: the dialog manager then also moves the default
        // button's border and selects an edit control's text.
        if (item != nullptr)
            SendMessageA(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(item), TRUE);
    }

    // Sets the row height from the control's own font, then resizes the list for one row. A
    // missing list or a font that cannot be measured gives row 0, and the list stays as it was.
    void FitListToOneRow(int id) override {
        HWND list = Item(id);
        const int row = list != nullptr ? FontHeight(list) : 0;
        if (row <= 0) return;
        SendMessageA(list, LB_SETITEMHEIGHT, 0, MAKELPARAM(row, 0));
        RECT window = {}, client = {};
        GetWindowRect(list, &window);
        GetClientRect(list, &client);
        // From screen to dialog coordinates, which SetWindowPos needs for a child; the rectangle
        // is converted as two points.
        MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&window), 2);
        // A client rectangle starts at 0, so client.bottom is the inner height: a window 20 high
        // with a client of 16 has 4 pixels of border.
        const tarvix::ListSpan span =
            tarvix::OneRowListSpan(window.top, window.bottom - window.top, client.bottom, row);
        SetWindowPos(list, nullptr, window.left, span.top, window.right - window.left, span.height,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    void EndDialog(int result) override { ::EndDialog(m_hWnd, result); }

private:
    // Under Wine each control lookup asks the server for the dialog's children: a dialog filling
    // thousands of list items looks each control up once.
    HWND Item(int id) {
        // A null result is remembered too, so a control must exist before its id is first used.
        // The map belongs to one run of the dialog and goes with its Running record.
        auto found = m_items.find(id);
        if (found == m_items.end()) found = m_items.emplace(id, GetDlgItem(m_hWnd, id)).first;
        return found->second;
    }
    // The height of the control's font, as the dialog made it for the screen's scale.
    static int FontHeight(HWND control) {
        HDC dc = GetDC(control);
        if (dc == nullptr) return 0;
        // A control drawing in the system font answers WM_GETFONT with 0. Nothing is selected
        // then, and the DC's initial font, the system font, is measured.
        HGDIOBJ old =
            SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0)));
        TEXTMETRICA metrics = {};
        const bool measured = GetTextMetricsA(dc, &metrics) != FALSE;
        SelectObject(dc, old);
        ReleaseDC(control, dc);
        return measured ? static_cast<int>(metrics.tmHeight) : 0;
    }

    std::map<int, HWND> m_items;
};

// Wraps the HDC of one WM_CTLCOLORSTATIC message, which it does not own. The chosen font stays
// selected for the control's drawing and is remembered, so that DialogProc can compare it with the
// control's own.
class CWin32ControlDC : public tarvix::IControlDC {
public:
    explicit CWin32ControlDC(HDC hdc) : m_hdc(hdc) {}
    void SelectFont(tarvix::FontHandle font) override {
        m_hSelectedFont = reinterpret_cast<HFONT>(font);
        SelectObject(m_hdc, m_hSelectedFont);
    }
    void SetTextColor(std::uint32_t colorRef) override { ::SetTextColor(m_hdc, colorRef); }
    void SetTransparentBackground() override { SetBkMode(m_hdc, TRANSPARENT); }

    HFONT m_hSelectedFont = nullptr;

private:
    HDC m_hdc;
};

HWND AsWindow(tarvix::ControlHandle control) { return reinterpret_cast<HWND>(control); }

tarvix::ControlKind KindOf(HWND control, LONG style) {
    char name[32] = {};
    GetClassNameA(control, name, sizeof(name));
    if (lstrcmpiA(name, "Button") == 0) {
        // The button type is a number in the low bits, not a set of flags, so it is compared
        // whole: BS_GROUPBOX (7) contains the bit of BS_RADIOBUTTON (4). Check boxes fall to the
        // default and count as inputs.
        switch (style & BS_TYPEMASK) {
            case BS_PUSHBUTTON:
            case BS_DEFPUSHBUTTON:
            case BS_OWNERDRAW:
                return tarvix::ControlKind::PushButton;
            case BS_GROUPBOX:
                return tarvix::ControlKind::GroupBox;
            case BS_RADIOBUTTON:
            case BS_AUTORADIOBUTTON:
                return tarvix::ControlKind::Radio;
            default:
                return tarvix::ControlKind::Input;
        }
    }
    for (const char* input : {"Edit", "ComboBox", "ListBox"}) {
        if (lstrcmpiA(name, input) == 0) return tarvix::ControlKind::Input;
    }
    // Labels, pictures and any other class: placed by the layout, tab stop as the template has it.
    return tarvix::ControlKind::Static;
}

// Puts the controls into the keyboard order that their layout gives (framework/TabOrder.h):
// the z-order is the tab order, WS_TABSTOP and WS_GROUP make the stops and the arrow-key groups.
// Done before the dialog's own initialisation, so that the focus goes to the first input.
void ArrangeKeyboardOrder(HWND dialog) {
    std::vector<HWND> windows;
    std::vector<tarvix::LayoutControl> layout;
    // All children are listed before any is moved: changing the z-order during a GW_HWNDNEXT walk
    // could skip or repeat some. Both vectors share one index, by which the plan names the
    // controls.
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        RECT rect = {};
        GetWindowRect(child, &rect);
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
        const LONG style = GetWindowLongA(child, GWL_STYLE);
        layout.push_back({KindOf(child, style), rect.left, rect.top, rect.right, rect.bottom,
                          (style & WS_TABSTOP) != 0, (style & WS_GROUP) != 0});
        windows.push_back(child);
    }
    const tarvix::TabPlan plan = tarvix::PlanTabOrder(layout);
    // Each control is placed right behind the one before it. For the order 2, 0, 1, window 2 goes
    // to the top, 0 behind it and 1 behind 0.
    HWND previous = HWND_TOP;
    for (int i : plan.order) {
        HWND control = windows[static_cast<std::size_t>(i)];
        SetWindowPos(control, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        previous = control;
        const LONG style = GetWindowLongA(control, GWL_STYLE);
        // Both bits are cleared first, so that a stop or group from the template remains only
        // where the plan wants it; the other style bits are kept.
        LONG wanted = style & ~(WS_TABSTOP | WS_GROUP);
        if (plan.tabStop[static_cast<std::size_t>(i)]) wanted |= WS_TABSTOP;
        if (plan.group[static_cast<std::size_t>(i)]) wanted |= WS_GROUP;
        if (wanted != style) SetWindowLongA(control, GWL_STYLE, wanted);
    }
}

bool IsRadio(HWND control) {
    const LONG style = GetWindowLongA(control, GWL_STYLE);
    return KindOf(control, style) == tarvix::ControlKind::Radio;
}

// Opening a dialog must choose nothing. Where its first stop is a run of radio buttons none of
// which is checked, the focus starts on the default button instead: on Windows a radio button
// that receives the focus can report itself clicked. True when it moved the focus there.
bool FocusDefaultBeforeUncheckedRadios(HWND dialog) {
    HWND first = GetNextDlgTabItem(dialog, nullptr, FALSE);
    if (first == nullptr || !IsRadio(first)) return false;
    // Follows the z-order, which ArrangeKeyboardOrder has already made the tab order. A later
    // radio with WS_GROUP begins another group, whose checks do not count for this one.
    for (HWND radio = first; radio != nullptr && IsRadio(radio);
         radio = GetWindow(radio, GW_HWNDNEXT)) {
        if (radio != first && (GetWindowLongA(radio, GWL_STYLE) & WS_GROUP) != 0) break;
        if (SendMessageA(radio, BM_GETCHECK, 0, 0) == BST_CHECKED) return false;
    }
    const LRESULT defaultId = SendMessageA(dialog, DM_GETDEFID, 0, 0);
    // DM_GETDEFID answers with the id in the low word and DC_HASDEFID in the high word; without a
    // default button the whole answer is 0.
    if (HIWORD(defaultId) != DC_HASDEFID) return false;
    HWND button = GetDlgItem(dialog, LOWORD(defaultId));
    if (button == nullptr) return false;
    SendMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(button), TRUE);
    return true;
}

}  // namespace

// One dialog in progress. DWLP_USER and m_running hold its address and the CDialog that of its
// window member, so it must stay in place until RunModal is done. The labels in statics are not
// owned.
struct CWin32DialogHost::Running {
    CWin32DialogHost* host;
    CDialog* dialog;
    CWin32DialogWindow window;
    std::map<HWND, CStatic*> statics;
};

int CWin32DialogHost::RunModal(CDialog& dialog) {
    Running running{this, &dialog, {}, {}};
    // A dialog opened from within another adds its record behind the outer one. Modal loops end
    // innermost first, so the pop_back below removes this record.
    m_running.push_back(&running);
    const CScaledDialogTemplate scaled(m_hInstance, dialog.TemplateId(), WindowDpi(nullptr));
    const LPARAM param = reinterpret_cast<LPARAM>(&running);
    INT_PTR result =
        scaled.Get() != nullptr
            ? DialogBoxIndirectParamA(m_hInstance, scaled.Get(), Win32MainWindow(),
                                      &CWin32DialogHost::DialogProc, param)
            : DialogBoxParamA(m_hInstance, MAKEINTRESOURCEA(dialog.TemplateId()),
                              Win32MainWindow(), &CWin32DialogHost::DialogProc, param);
    for (auto& [hwnd, control] : running.statics) control->Detach();
    // The dialog was given the address of running.window, which ends with this function, so it has
    // to be taken away before the return.
    dialog.AttachWindow(nullptr);
    m_running.pop_back();
    return static_cast<int>(result);
}

INT_PTR CALLBACK CWin32DialogHost::DialogProc(HWND hwnd, UINT message, WPARAM wParam,
                                              LPARAM lParam) {
    Running* running = nullptr;
    if (message == WM_INITDIALOG) {
        running = reinterpret_cast<Running*>(lParam);
        SetWindowLongPtrA(hwnd, DWLP_USER, lParam);
        running->window.m_hWnd = hwnd;
        // Fitting comes first because it moves and widens controls, and the keyboard order is
        // worked out from their rectangles.
        FitDialogTextsToScale(hwnd, WindowDpi(hwnd));
        ArrangeKeyboardOrder(hwnd);
        running->dialog->AttachWindow(&running->window);
        if (!running->dialog->HandleInitDialog()) return FALSE;  // it set the focus itself
        // FALSE keeps the focus where it was just put; TRUE lets the dialog manager give it to the
        // first tab stop.
        return FocusDefaultBeforeUncheckedRadios(hwnd) ? FALSE : TRUE;
    }
    running = reinterpret_cast<Running*>(GetWindowLongPtrA(hwnd, DWLP_USER));
    // Some messages, WM_SETFONT among them, arrive before WM_INITDIALOG, while DWLP_USER is still
    // 0.
    if (running == nullptr) return FALSE;

    switch (message) {
        case WM_COMMAND: {
            HWND control = reinterpret_cast<HWND>(lParam);
            auto found = running->statics.find(control);
            // Commands from a menu or an accelerator have no control handle and go to the dialog.
            // For a registered label every notification ends here, though only a click is acted
            // on.
            if (control != nullptr && found != running->statics.end()) {
                // Reflected to the control; the dialog does not see it.
                if (HIWORD(wParam) == STN_CLICKED) found->second->OnClicked();
                return TRUE;
            }
            running->dialog->HandleCommand(LOWORD(wParam), HIWORD(wParam));
            return TRUE;
        }
        // The dialog's answer goes to the list as it is: -1 leaves the key to the list's own
        // handling, -2 says that it has been dealt with, and 0 or more names the item to act on.
        case WM_VKEYTOITEM:
            // Answered directly, as this message is: an unanswered one (0) would move the
            // list to its first item.
            return static_cast<INT_PTR>(running->dialog->HandleVKeyToItem(
                GetDlgCtrlID(reinterpret_cast<HWND>(lParam)), LOWORD(wParam)));
        case WM_CTLCOLORSTATIC: {
            auto found = running->statics.find(reinterpret_cast<HWND>(lParam));
            if (found == running->statics.end()) return FALSE;
            HWND control = found->first;
            CWin32ControlDC dc(reinterpret_cast<HDC>(wParam));
            tarvix::CtlColorBrush brush = found->second->CtlColor(dc, tarvix::kCtlColorStatic);
            // Wine's static selects its own font after asking for colours, Windows' before: the
            // font chosen here becomes the control's too, so that both draw with it.
            if (dc.m_hSelectedFont != nullptr &&
                reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0)) !=
                    dc.m_hSelectedFont) {
                // Sent only when the font differs, so not at every paint, and with FALSE because
                // the control is being drawn already.
                SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(dc.m_hSelectedFont),
                             FALSE);
            }
            // Colour messages are answered with the brush itself as the return value, not through
            // DWLP_MSGRESULT. A stock brush needs no deleting.
            if (brush == tarvix::CtlColorBrush::Hollow) {
                return reinterpret_cast<INT_PTR>(GetStockObject(HOLLOW_BRUSH));
            }
            return FALSE;
        }
        default:
            return FALSE;
    }
}

// No window procedure is replaced: the entry in statics is what makes DialogProc route messages to
// the label. It works from WM_INITDIALOG on and returns 0 when the parent is not running or lacks
// the control. A second label for the same control takes the first one's place.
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

// The handle does not tell which dialog it belongs to, so each running one is tried; erasing a
// handle that a map lacks does nothing.
void CWin32DialogHost::Unsubclass(tarvix::ControlHandle control) {
    for (Running* running : m_running) running->statics.erase(AsWindow(control));
}

std::uint32_t CWin32DialogHost::GetStyle(tarvix::ControlHandle control) {
    return static_cast<std::uint32_t>(GetWindowLongA(AsWindow(control), GWL_STYLE));
}

// Replaces the whole style word, so a caller changing one bit starts from what GetStyle returned.
void CWin32DialogHost::SetStyle(tarvix::ControlHandle control, std::uint32_t style) {
    SetWindowLongA(AsWindow(control), GWL_STYLE, static_cast<LONG>(style));
}

std::string CWin32DialogHost::GetWindowText(tarvix::ControlHandle control) {
    int length = GetWindowTextLengthA(AsWindow(control));
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    // The length asked for beforehand may be larger than the text, so the string is cut to what
    // was really copied; a failed or empty read gives an empty string.
    int copied = ::GetWindowTextA(AsWindow(control), text.data(), length + 1);
    text.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
    return text;
}

// Copies the control's font, or the system font where it has none set, and changes only the
// underline. The caller owns the new font and frees it with DeleteFont.
tarvix::FontHandle CWin32DialogHost::CreateUnderlinedFont(tarvix::ControlHandle control) {
    HFONT font = reinterpret_cast<HFONT>(SendMessageA(AsWindow(control), WM_GETFONT, 0, 0));
    if (font == nullptr) font = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
    LOGFONTA logFont = {};
    GetObjectA(font, sizeof(logFont), &logFont);
    logFont.lfUnderline = TRUE;
    return reinterpret_cast<tarvix::FontHandle>(CreateFontIndirectA(&logFont));
}

// WM_SETFONT does not hand over ownership, and DialogProc may have set this font on a control, so
// it may be deleted only once that control no longer draws with it.
void CWin32DialogHost::DeleteFont(tarvix::FontHandle font) {
    DeleteObject(reinterpret_cast<HFONT>(font));
}

void CWin32DialogHost::Invalidate(tarvix::ControlHandle control) {
    InvalidateRect(AsWindow(control), nullptr, TRUE);
}
