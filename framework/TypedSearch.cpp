#include "framework/TypedSearch.h"

#include <cstdint>

#include "framework/Dialog.h"

namespace {

// More than any item's text: a longer text names no item.
constexpr int kTextChars = 255;

std::intptr_t EditSelection(std::size_t start, int end) {
    return static_cast<std::intptr_t>((static_cast<std::uint32_t>(end) & 0xFFFF) << 16 |
                                      (static_cast<std::uint32_t>(start) & 0xFFFF));
}

}  // namespace

void CTypedSearch::Reset() { Picked(""); }

void CTypedSearch::Show(CDialog& dlg, int index) {
    auto count = static_cast<int>(dlg.SendDlgItemMessage(m_nId, tarvix::kCbGetCount));
    // A value the box does not list shows nothing. Past the last item Wine would keep the old
    // selection and its text, so the box is cleared here, as Windows clears it.
    auto item = static_cast<std::intptr_t>(index >= 0 && index < count ? index : -1);
    dlg.SendDlgItemMessage(m_nId, tarvix::kCbSetCurSel, static_cast<std::uintptr_t>(item));
    Picked(Text(dlg));
}

void CTypedSearch::Picked(const std::string& text) {
    m_strShown = text;
    m_nTyped = text.size();
    m_bDeleting = false;
}

int CTypedSearch::OnEditChange(CDialog& dlg) {
    const std::string typed = Text(dlg);
    // Backspace or Delete: what is left is the start of what the box showed, no longer than the
    // letters typed, and it took a completion away or follows such a deletion. A letter typed
    // over the completion is longer than the letters before it; one typed over a whole name
    // follows no completion.
    const bool completed = m_nTyped < m_strShown.size();
    const bool deleted = typed.size() < m_strShown.size() &&
                         m_strShown.compare(0, typed.size(), typed) == 0 &&
                         typed.size() <= m_nTyped && (completed || m_bDeleting);
    Picked(typed);
    m_bDeleting = deleted;
    if (typed.empty()) return -1;
    auto find = [&](unsigned message) {
        return static_cast<int>(
            dlg.SendDlgItemMessage(m_nId, message, static_cast<std::uintptr_t>(-1),
                                   reinterpret_cast<std::intptr_t>(typed.c_str())));
    };
    // The item named whole comes first: "Twist" finds Twist even where Twister comes before it.
    int found = find(tarvix::kCbFindStringExact);
    if (found < 0 && !deleted) found = find(tarvix::kCbFindString);
    if (found < 0) return -1;
    dlg.SendDlgItemMessage(m_nId, tarvix::kCbSetCurSel, static_cast<std::uintptr_t>(found));
    // The item's text replaces the letters typed, in its own case; the rest is selected.
    dlg.SendDlgItemMessage(m_nId, tarvix::kCbSetEditSel, 0, EditSelection(typed.size(), -1));
    m_strShown = Text(dlg);
    return found;
}

std::string CTypedSearch::Text(CDialog& dlg) const { return dlg.GetDlgItemText(m_nId, kTextChars); }

void CTypedSearch::Refuse(CDialog& dlg, const std::string& message) const {
    ShowDialogRefusal(message);
    dlg.GotoDlgCtrl(m_nId);
    dlg.SendDlgItemMessage(m_nId, tarvix::kCbSetEditSel, 0, EditSelection(0, -1));
}
