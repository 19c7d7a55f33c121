#pragma once
// Modal dialogs on their resource templates, with data exchange and a notification map.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/Controls.h"
#include "framework/DialogHost.h"

class CDialog;

// One transfer between a dialog's members and its controls.
class CDataExchange {
public:
    CDataExchange(CDialog* pDlg, bool bSaveAndValidate)
        : m_pDlg(pDlg), m_bSaveAndValidate(bSaveAndValidate) {}

    // Tells the user why the last control's value is refused, then puts the focus back on it
    // (an edit field with its text selected, so that typing replaces it) and marks the
    // exchange failed.
    void Fail(const std::string& message);

    CDialog* m_pDlg;
    bool m_bSaveAndValidate;
    bool m_bFailed = false;
    int m_nLastControl = 0;
    bool m_bEditLastControl = false;
};

// A dialog's refusal of what was entered: a box owned by the dialog, the active window, and
// centred on it by the shell.
void ShowDialogRefusal(const std::string& message);

void DDX_Check(CDataExchange* pDX, int id, int& value);
void DDX_Text(CDataExchange* pDX, int id, std::string& value);
void DDX_Text(CDataExchange* pDX, int id, int& value);
void DDV_MaxChars(CDataExchange* pDX, const std::string& value, int maxChars);

class CDialog {
public:
    explicit CDialog(int templateId) : m_nTemplateId(templateId) {}
    virtual ~CDialog() = default;
    CDialog(const CDialog&) = delete;
    CDialog& operator=(const CDialog&) = delete;

    int TemplateId() const { return m_nTemplateId; }

    // Runs the dialog through the dialog host; the result is kIdOk, kIdCancel or EndDialog's.
    int DoModal();

    // Calls from the dialog host.
    void AttachWindow(tarvix::IDialogWindow* pWindow) { m_pWindow = pWindow; }
    bool HandleInitDialog() { return OnInitDialog(); }
    void HandleCommand(int id, int code);
    // WM_VKEYTOITEM of a list box that asks for the keys (LBS_WANTKEYBOARDINPUT): what the list
    // does with `key`, as OnVKeyToItem answers.
    int HandleVKeyToItem(int id, int key) { return OnVKeyToItem(id, key); }

    // False while no window is shown.
    bool IsShown() const { return m_pWindow != nullptr; }
    bool UpdateData(bool bSaveAndValidate = true);
    void EndDialog(int result);

    std::intptr_t SendDlgItemMessage(int id, unsigned message, std::uintptr_t wParam = 0,
                                     std::intptr_t lParam = 0);
    std::string GetDlgItemText(int id, int maxChars);
    void SetDlgItemText(int id, const std::string& text);
    void GotoDlgCtrl(int id);
    void FitListToOneRow(int id);

protected:
    virtual bool OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    virtual void DoDataExchange(CDataExchange* pDX);
    // kVKeyDefault lets the list handle the key itself.
    virtual int OnVKeyToItem(int id, int key);

    // The notification map: `handler` runs when control `id` sends `code`.
    void MapNotification(int id, int code, std::function<void()> handler);
    template <class T>
    void MapNotification(int id, int code, void (T::*handler)()) {
        T* self = static_cast<T*>(this);
        MapNotification(id, code, std::function<void()>([self, handler] { (self->*handler)(); }));
    }

private:
    struct Notification {
        int id;
        int code;
        std::function<void()> handler;
    };

    int m_nTemplateId;
    tarvix::IDialogWindow* m_pWindow = nullptr;
    std::vector<Notification> m_notifications;
};
