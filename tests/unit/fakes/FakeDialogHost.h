#pragma once
// Runs dialogs without windows: each shown dialog is handed to a script that the test wrote,
// which clicks, types and closes it through controls that behave as the Win32 ones do where
// the trainer relies on it.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "framework/DialogHost.h"

class FakeDialogWindow;

class FakeDialogHost : public tarvix::IDialogHost {
public:
    using Script = std::function<void(FakeDialogWindow&)>;

    // The next dialog shown with this template runs `script`; scripts queue per template.
    void Expect(int templateId, Script script);
    // Every dialog shown, in order, by template id.
    const std::vector<int>& Shown() const { return m_shown; }
    int PendingScripts() const;

    // The controls of the dialogs shown from now on behave as Windows's (the default) or as
    // Wine 8's where the two differ: LB_SETTOPINDEX past the last item scrolls to it, and
    // CB_SETCURSEL past the last item keeps the selection and its text.
    void UseWineControls(bool wine) { m_bWineControls = wine; }

    int RunModal(CDialog& dialog) override;

private:
    std::map<int, std::vector<Script>> m_scripts;
    std::vector<int> m_shown;
    bool m_bWineControls = false;
};

// One control of a shown dialog.
struct FakeControl {
    enum class Kind { Unknown, Button, CheckBox, Edit, ComboBox, ListBox };
    Kind kind = Kind::Unknown;
    std::string text;
    int check = 0;
    int limit = 0;  // 0: no limit
    std::vector<std::string> items;
    int selection = -1;
    int topIndex = 0;
    int itemHeight = 0;
    int rowsShown = 0;  // 1 once fitted to one row; 0: as the template made it
    bool sorted = false;
    // The selected part of an edit field's text (a combo box's included), as characters
    // [editStart, editEnd); the caret stands at editEnd.
    int editStart = 0;
    int editEnd = 0;
    // A list box's focus item, which its arrow keys move from; 0 in a new list, as Windows has it.
    int caret = 0;
    bool wantKeys = false;  // LBS_WANTKEYBOARDINPUT: the dialog sees each key first
};

class FakeDialogWindow : public tarvix::IDialogWindow {
public:
    explicit FakeDialogWindow(CDialog& dialog, bool wineControls = false)
        : m_dialog(dialog), m_bWineControls(wineControls) {}

    // Describing the template.
    FakeControl& Declare(int id, FakeControl::Kind kind);
    FakeControl& Control(int id) { return m_controls[id]; }

    // What a user does.
    void Click(int id);                          // toggles an automatic check box, then notifies
    void Type(int id, const std::string& text);  // replaces the text as far as the limit allows
    // Keys into an edit field, one at a time, each over the selection as WM_CHAR puts it there;
    // '\b' is Backspace. A combo box notifies CBN_EDITCHANGE after each.
    void TypeKeys(int id, const std::string& keys);
    void Choose(int id, int index);  // picks a list or combo item, as a click does
    // A key pressed in a list box (kVkUp, kVkDown, kVkHome, kVkEnd), as a one-row list with the
    // next row peeking in below handles it.
    void Key(int id, int vk);
    void PressOk() { Click(1); }
    void PressCancel() { Click(2); }  // Escape and the close box send the same

    bool Ended() const { return m_bEnded; }
    int Result() const { return m_nResult; }
    // The control that has the focus, as the dialog last put it; 0 before it does.
    int Focused() const { return m_nFocused; }
    // What the next letters typed into the edit would replace.
    std::string SelectedText(int id);

    // IDialogWindow
    std::intptr_t SendItemMessage(int id, unsigned message, std::uintptr_t wParam,
                                  std::intptr_t lParam) override;
    std::string GetItemText(int id, int maxChars) override;
    void SetItemText(int id, const std::string& text) override;
    void FocusItem(int id) override { m_nFocused = id; }
    // The row takes the font's height, kFontHeight here.
    void FitListToOneRow(int id) override;
    void EndDialog(int result) override;

    // The dialog font's height at 96 DPI, in pixels.
    static constexpr int kFontHeight = 13;

private:
    void Notify(int id, int code);

    CDialog& m_dialog;
    bool m_bWineControls;
    std::map<int, FakeControl> m_controls;
    bool m_bEnded = false;
    int m_nResult = 0;
    int m_nFocused = 0;
};
