/*
 * Keeps dialog texts readable and uncut on screens above 96 DPI. CScaledDialogTemplate copies a
 * dialog's template with a scalable font face before the window is made. FitDialogTextsToScale
 * works on the finished window: it measures each direct child's text, derives one stretch factor
 * for the whole dialog, then moves and widens the children and the dialog by it. Only horizontal
 * measures change, and at or below the layout DPI both do nothing.
 */
#include "platform/win32/DialogScale.h"

#include <string>

#include "framework/DialogTemplateFace.h"
#include "framework/ScreenScale.h"

// A logical face name that Windows maps by default to Tahoma, an outline font that can be drawn at
// any size.
const char16_t kScalableDialogFace[] = u"MS Shell Dlg 2";

CScaledDialogTemplate::CScaledDialogTemplate(HINSTANCE instance, int templateId, int dpi) {
    // At 96 DPI the dialogs look as they always have.
    if (dpi <= tarvix::kLayoutDpi) return;
    // A null from any step is carried down to the check below, which leaves m_bytes unassigned.
    // The resource memory belongs to the module and needs no freeing.
    HRSRC found = FindResourceA(instance, MAKEINTRESOURCEA(templateId), RT_DIALOG);
    HGLOBAL loaded = found != nullptr ? LoadResource(instance, found) : nullptr;
    const void* bytes = loaded != nullptr ? LockResource(loaded) : nullptr;
    if (bytes == nullptr) return;
    m_bytes = tarvix::WithDialogFace(static_cast<const std::uint8_t*>(bytes),
                                     SizeofResource(instance, found), kScalableDialogFace);
}

// 17 pixels at 96 DPI, 34 at 192. RoomOf adds this to the text width of check boxes and radio
// buttons.
int CheckBoxRoom(int dpi) { return tarvix::ScaleForDpi(13 + 4, dpi); }

namespace {

// The text as the control draws it: an & marks the letter after it, && stands for one.
std::string DrawnText(HWND control) {
    // Text beyond 511 characters is cut off and not measured.
    char text[512] = {};
    GetWindowTextA(control, text, sizeof(text));
    std::string drawn;
    for (const char* c = text; *c != '\0'; ++c) {
        // "Save && E&xit" gives "Save & Exit". An & at the very end has no letter to mark and is
        // kept.
        if (*c == '&' && c[1] != '\0') ++c;
        drawn += *c;
    }
    return drawn;
}

SIZE Measure(HDC dc, const std::string& text, int width, UINT format) {
    RECT rect = {0, 0, width, 0};
    // DT_CALCRECT measures without drawing. DT_NOPREFIX is needed because DrawnText has already
    // resolved the ampersands. The width matters only for wrapped text; a single line may pass 0.
    DrawTextA(dc, text.c_str(), -1, &rect, DT_CALCRECT | DT_NOPREFIX | format);
    return {rect.right, rect.bottom};
}

// What the control's text needs across, and what it has; {0, 0} for one without text.
tarvix::TextRoom RoomOf(HWND control, int dpi) {
    const std::string text = DrawnText(control);
    if (text.empty()) return {0, 0};
    char className[16] = {};
    GetClassNameA(control, className, sizeof(className));
    const LONG style = GetWindowLongA(control, GWL_STYLE);
    RECT client = {};
    GetClientRect(control, &client);
    HDC dc = GetDC(control);
    // A fresh DC has the system's default font, whose widths would not be those of the control.
    HGDIOBJ old =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0)));
    tarvix::TextRoom room = {0, 0};
    // Up to SS_RIGHT are the left, centred and right-aligned labels; icons, frames and
    // non-wrapping styles lie above and keep {0, 0}.
    if (lstrcmpiA(className, "Static") == 0 && (style & SS_TYPEMASK) <= SS_RIGHT) {
        // A label wraps: the narrowest width at which its lines fit its height.
        auto fits = [&](int width) {
            // A word longer than the line makes DrawText widen the rectangle, so the width is
            // checked as well as the height.
            const SIZE needs = Measure(dc, text, width, DT_WORDBREAK);
            return needs.cx <= width && needs.cy <= client.bottom;
        };
        int width = client.right;
        // Bounds the pixel-by-pixel search: a label that fits at no allowed width asks for this
        // one.
        const int most = static_cast<int>(client.right * tarvix::kMostDialogStretch) + 1;
        while (width < most && !fits(width)) ++width;
        room = {width, client.right};
    } else if (lstrcmpiA(className, "Button") == 0) {
        const LONG type = style & BS_TYPEMASK;
        const bool check = type == BS_CHECKBOX || type == BS_AUTOCHECKBOX ||
                           type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON ||
                           type == BS_3STATE || type == BS_AUTO3STATE;
        // At 192 DPI a text 60 wide needs 60 + 34 = 94 in a check box and 60 + 2 * 8 = 76 in a
        // push button.
        const int beside = check ? CheckBoxRoom(dpi) : 2 * tarvix::ScaleForDpi(4, dpi);
        room = {Measure(dc, text, 0, DT_SINGLELINE).cx + beside, client.right};
    }
    // The font belongs to the control, so it is taken out of the DC before the release.
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    // A pixel spare: the stretched edges are rounded.
    if (room.needed > 0) room.needed += 1;
    return room;
}

}  // namespace

void FitDialogTextsToScale(HWND dialog, int dpi) {
    if (dpi <= tarvix::kLayoutDpi) return;
    std::vector<tarvix::TextRoom> rooms;
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        rooms.push_back(RoomOf(child, dpi));
    }
    // One factor for all children keeps columns aligned and neighbours from overlapping.
    const double stretch =
        tarvix::DialogStretchForTexts(rooms.data(), static_cast<int>(rooms.size()));
    if (stretch <= 1.0) return;
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        RECT rect = {};
        GetWindowRect(child, &rect);
        // GetWindowRect gives screen coordinates, but a child is placed in its parent's client
        // coordinates.
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
        // Both edges are stretched and the width taken from them, so controls that shared an edge
        // still do after rounding. At 1.25, edges 20 and 100 become 25 and 125.
        const int left = tarvix::StretchAcross(rect.left, stretch);
        const int right = tarvix::StretchAcross(rect.right, stretch);
        SetWindowPos(child, nullptr, left, rect.top, right - left, rect.bottom - rect.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    RECT window = {}, client = {};
    GetWindowRect(dialog, &window);
    GetClientRect(dialog, &client);
    // About its middle: where the dialog was placed, it stays.
    const int wider = tarvix::StretchAcross(client.right, stretch) - client.right;
    // The growth comes from the client area, so borders are not stretched: a client of 400 in a
    // window of 416 grows at 1.25 by 100, to 516, and a top-level dialog moves 50 left. A child
    // dialog is not moved, since window.left is a screen coordinate and its position would be read
    // as relative to its parent.
    const bool child = (GetWindowLongA(dialog, GWL_STYLE) & WS_CHILD) != 0;
    SetWindowPos(dialog, nullptr, window.left - (child ? 0 : wider / 2), window.top,
                 window.right - window.left + wider, window.bottom - window.top,
                 SWP_NOZORDER | SWP_NOACTIVATE | (child ? SWP_NOMOVE : 0));
}
