#pragma once
// Runs dialogs modally from their templates and gives them their controls.
#include <cstdint>
#include <string>

class CDialog;

namespace tarvix {

// The controls of a dialog while it is on screen.
class IDialogWindow {
public:
    virtual ~IDialogWindow() = default;

    virtual std::intptr_t SendItemMessage(int id, unsigned message, std::uintptr_t wParam,
                                          std::intptr_t lParam) = 0;
    // At most maxChars characters of the control's text, as GetDlgItemTextA with a buffer of
    // maxChars + 1 bytes gives them.
    virtual std::string GetItemText(int id, int maxChars) = 0;
    virtual void SetItemText(int id, const std::string& text) = 0;
    // Moves the keyboard focus to control id, as WM_NEXTDLGCTL does.
    virtual void FocusItem(int id) = 0;
    // Makes list box `id` show exactly one row at any screen scale: its rows as tall as its
    // font, and the list as tall as one row.
    virtual void FitListToOneRow(int id) = 0;
    // Ends the modal loop once the current message has been handled.
    virtual void EndDialog(int result) = 0;
};

class IDialogHost {
public:
    virtual ~IDialogHost() = default;

    // Shows `dialog` from its template and returns the result it ended with. The host puts the
    // controls in the keyboard order of their layout (TabOrder.h), hands the dialog its window,
    // delivers OnInitDialog (returning true leaves the focus on the first input, or on the
    // default button where that input is an unchecked run of radio buttons), routes
    // notifications to HandleCommand (OK and Cancel, the Enter and Escape keys and the close box
    // included), and returns when the dialog calls EndDialog.
    virtual int RunModal(CDialog& dialog) = 0;
};

}  // namespace tarvix
