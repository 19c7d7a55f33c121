/*
 * Moves values between a dialog's members and its controls, and routes control notifications to
 * handlers. UpdateData makes one CDataExchange and hands it to DoDataExchange, where DDX calls
 * load or store a value and DDV calls check or limit it. The exchange carries the last control
 * used and a failed flag, so the first refusal turns the DDX and DDV calls after it into no-ops.
 * Controls are reached through m_pWindow; while it is null, calls do nothing or return false, 0 or
 * an empty string.
 */
#include "framework/Dialog.h"

#include <charconv>

#include "framework/Platform.h"
#include "framework/CommandBracket.h"

namespace {

// The control text buffer the exchanges read with; longer texts are cut, as the platform does.
constexpr int kMaxTextChars = 4095;

}  // namespace

void ShowDialogRefusal(const std::string& message) {
    tarvix::ShowMessage(message, "Tarvix Trainer", tarvix::MessageIcon::Exclamation);
}

void CDataExchange::Fail(const std::string& message) {
    ShowDialogRefusal(message);
    // Control 0 means that no DDX call has named a control yet, so there is nothing to focus.
    if (m_nLastControl != 0) {
        m_pDlg->GotoDlgCtrl(m_nLastControl);
        if (m_bEditLastControl)
            m_pDlg->SendDlgItemMessage(m_nLastControl, tarvix::kEmSetSel, 0, -1);
    }
    m_bFailed = true;
}

void DDX_Check(CDataExchange* pDX, int id, int& value) {
    if (pDX->m_bFailed) return;
    pDX->m_nLastControl = id;
    pDX->m_bEditLastControl = false;
    if (pDX->m_bSaveAndValidate) {
        value = static_cast<int>(pDX->m_pDlg->SendDlgItemMessage(id, tarvix::kBmGetCheck));
    } else {
        pDX->m_pDlg->SendDlgItemMessage(id, tarvix::kBmSetCheck,
                                        static_cast<std::uintptr_t>(value));
    }
}

void DDX_Text(CDataExchange* pDX, int id, std::string& value) {
    if (pDX->m_bFailed) return;
    pDX->m_nLastControl = id;
    pDX->m_bEditLastControl = true;
    if (pDX->m_bSaveAndValidate) {
        value = pDX->m_pDlg->GetDlgItemText(id, kMaxTextChars);
    } else {
        pDX->m_pDlg->SetDlgItemText(id, value);
    }
}

void DDX_Text(CDataExchange* pDX, int id, int& value) {
    if (pDX->m_bFailed) return;
    pDX->m_nLastControl = id;
    pDX->m_bEditLastControl = true;
    if (!pDX->m_bSaveAndValidate) {
        pDX->m_pDlg->SetDlgItemText(id, std::to_string(value));
        return;
    }
    std::string text = pDX->m_pDlg->GetDlgItemText(id, kMaxTextChars);
    const char* begin = text.c_str();
    const char* end = begin + text.size();
    while (begin < end && (*begin == ' ' || *begin == '\t')) ++begin;
    while (end > begin && (end[-1] == ' ' || end[-1] == '\t')) --end;
    // One sign at most: after a plus, the minus that from_chars would still take is refused.
    if (begin < end && *begin == '+' && !(end - begin > 1 && begin[1] == '-')) ++begin;
    int parsed = 0;
    // from_chars skips no blanks and takes no plus, hence the trimming above: " +42 " gives 42.
    // "+-5" keeps its plus and is refused, "12x" stops before the end, and a number too large for
    // int sets error.
    auto [stop, error] = std::from_chars(begin, end, parsed);
    if (begin == end || error != std::errc() || stop != end) {
        pDX->Fail("Please enter an integer.");
        return;
    }
    // Reached only after a full parse, so a refused text leaves the member as it was.
    value = parsed;
}

// Must come right after the DDX_Text of the same control, because the limit and the refusal both
// go to m_nLastControl. With maxChars 5, a stored text of 5 bytes passes and one of 6 is refused.
void DDV_MaxChars(CDataExchange* pDX, const std::string& value, int maxChars) {
    if (pDX->m_bFailed) return;
    if (pDX->m_bSaveAndValidate) {
        if (static_cast<int>(value.size()) > maxChars) {
            pDX->Fail("Enter no more than " + std::to_string(maxChars) + " characters.");
        }
    } else {
        pDX->m_pDlg->SendDlgItemMessage(pDX->m_nLastControl, tarvix::kEmLimitText,
                                        static_cast<std::uintptr_t>(maxChars));
    }
}

int CDialog::DoModal() {
    tarvix::BeforeModal();
    int result = tarvix::DialogHost().RunModal(*this);
    // From here IsShown is false, and later control calls do nothing instead of reaching a window
    // whose loop has ended.
    m_pWindow = nullptr;
    return result;
}

void CDialog::HandleCommand(int id, int code) {
    // Lives until whichever return is taken, so a mapped handler, OnOK or OnCancel runs wholly
    // inside one command.
    tarvix::CCommandBracket command;
    // The first matching entry ends the search, so mapping kIdOk with kBnClicked replaces the call
    // to OnOK.
    for (const Notification& entry : m_notifications) {
        if (entry.id == id && entry.code == code) {
            entry.handler();
            return;
        }
    }
    if (code != tarvix::kBnClicked) return;
    if (id == tarvix::kIdOk) {
        OnOK();
    } else if (id == tarvix::kIdCancel) {
        OnCancel();
    }
}

bool CDialog::UpdateData(bool bSaveAndValidate) {
    if (m_pWindow == nullptr) return false;
    CDataExchange dx(this, bSaveAndValidate);
    DoDataExchange(&dx);
    return !dx.m_bFailed;
}

void CDialog::EndDialog(int result) {
    if (m_pWindow != nullptr) m_pWindow->EndDialog(result);
}

std::intptr_t CDialog::SendDlgItemMessage(int id, unsigned message, std::uintptr_t wParam,
                                          std::intptr_t lParam) {
    if (m_pWindow == nullptr) return 0;
    return m_pWindow->SendItemMessage(id, message, wParam, lParam);
}

std::string CDialog::GetDlgItemText(int id, int maxChars) {
    if (m_pWindow == nullptr) return {};
    return m_pWindow->GetItemText(id, maxChars);
}

void CDialog::SetDlgItemText(int id, const std::string& text) {
    if (m_pWindow != nullptr) m_pWindow->SetItemText(id, text);
}

void CDialog::GotoDlgCtrl(int id) {
    if (m_pWindow != nullptr) m_pWindow->FocusItem(id);
}

void CDialog::FitListToOneRow(int id) {
    if (m_pWindow != nullptr) m_pWindow->FitListToOneRow(id);
}

bool CDialog::OnInitDialog() {
    UpdateData(false);
    return true;
}

void CDialog::OnOK() {
    // A refused value keeps the dialog open.
    if (!UpdateData(true)) return;
    EndDialog(tarvix::kIdOk);
}

void CDialog::OnCancel() { EndDialog(tarvix::kIdCancel); }

void CDialog::DoDataExchange(CDataExchange*) {}

int CDialog::OnVKeyToItem(int, int) { return tarvix::kVKeyDefault; }

void CDialog::MapNotification(int id, int code, std::function<void()> handler) {
    m_notifications.push_back({id, code, std::move(handler)});
}
