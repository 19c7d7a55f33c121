#include "fakes/FakeDialogHost.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <utility>

#include "framework/Controls.h"
#include "framework/Dialog.h"

namespace {

bool StartsWithNoCase(const std::string& item, const std::string& prefix) {
    if (prefix.size() > item.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(item[i])) !=
            std::tolower(static_cast<unsigned char>(prefix[i]))) {
            return false;
        }
    }
    return true;
}

bool LessNoCase(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) <
               std::tolower(static_cast<unsigned char>(y));
    });
}

}  // namespace

void FakeDialogHost::Expect(int templateId, Script script) {
    m_scripts[templateId].push_back(std::move(script));
}

int FakeDialogHost::PendingScripts() const {
    int pending = 0;
    for (const auto& [id, scripts] : m_scripts) pending += static_cast<int>(scripts.size());
    return pending;
}

int FakeDialogHost::RunModal(CDialog& dialog) {
    m_shown.push_back(dialog.TemplateId());
    auto it = m_scripts.find(dialog.TemplateId());
    if (it == m_scripts.end() || it->second.empty()) {
        throw std::logic_error("dialog " + std::to_string(dialog.TemplateId()) +
                               " shown with no script");
    }
    Script script = std::move(it->second.front());
    it->second.erase(it->second.begin());

    FakeDialogWindow window(dialog, m_bWineControls);
    dialog.AttachWindow(&window);
    dialog.HandleInitDialog();
    script(window);
    // A script that leaves the dialog open ends it as Escape would.
    if (!window.Ended()) window.PressCancel();
    if (!window.Ended()) throw std::logic_error("dialog did not end on Cancel");
    dialog.AttachWindow(nullptr);
    return window.Result();
}

FakeControl& FakeDialogWindow::Declare(int id, FakeControl::Kind kind) {
    FakeControl& control = m_controls[id];
    control.kind = kind;
    return control;
}

void FakeDialogWindow::Notify(int id, int code) {
    if (!m_bEnded) m_dialog.HandleCommand(id, code);
}

void FakeDialogWindow::Click(int id) {
    FakeControl& control = m_controls[id];
    if (control.kind == FakeControl::Kind::CheckBox) control.check = control.check ? 0 : 1;
    Notify(id, tarvix::kBnClicked);
}

void FakeDialogWindow::Type(int id, const std::string& text) {
    FakeControl& control = m_controls[id];
    control.text =
        control.limit > 0 ? text.substr(0, static_cast<std::size_t>(control.limit)) : text;
    control.selStart = control.selEnd = static_cast<int>(control.text.size());
    if (control.kind == FakeControl::Kind::ComboBox) {
        control.selection = -1;
        Notify(id, tarvix::kCbnEditChange);
    }
}

void FakeDialogWindow::Choose(int id, int index) {
    FakeControl& control = m_controls[id];
    control.selection = index;
    if (index >= 0 && index < static_cast<int>(control.items.size())) {
        control.text = control.items[static_cast<std::size_t>(index)];
    }
    Notify(id, control.kind == FakeControl::Kind::ListBox ? tarvix::kLbnSelChange
                                                          : tarvix::kCbnSelChange);
}

std::intptr_t FakeDialogWindow::SendItemMessage(int id, unsigned message, std::uintptr_t wParam,
                                                std::intptr_t lParam) {
    FakeControl& control = m_controls[id];
    const int count = static_cast<int>(control.items.size());
    const int index = static_cast<int>(static_cast<std::intptr_t>(wParam));
    switch (message) {
        case tarvix::kBmGetCheck:
            return control.check;
        case tarvix::kBmSetCheck:
            control.check = static_cast<int>(wParam);
            return 0;
        case tarvix::kEmLimitText:
            control.limit = static_cast<int>(wParam);
            return 0;
        case tarvix::kEmSetSel:
            control.selStart = static_cast<int>(static_cast<std::intptr_t>(wParam));
            control.selEnd = static_cast<int>(lParam);
            return 0;
        case tarvix::kCbAddString:
        case tarvix::kLbAddString: {
            std::string item = reinterpret_cast<const char*>(lParam);
            auto at = control.items.end();
            if (control.sorted) {
                at = std::upper_bound(control.items.begin(), control.items.end(), item, LessNoCase);
            }
            at = control.items.insert(at, item);
            return at - control.items.begin();
        }
        case tarvix::kCbResetContent:
        case tarvix::kLbResetContent:
            control.items.clear();
            control.selection = -1;
            control.topIndex = 0;
            return 0;
        case tarvix::kCbGetCount:
        case tarvix::kLbGetCount:
            return count;
        case tarvix::kCbGetCurSel:
        case tarvix::kLbGetCurSel:
            return control.selection;
        case tarvix::kCbSetCurSel:
            // -1: no selection and an empty edit text. So beyond the last item on Windows; Wine
            // keeps the selection and its text there.
            if (index < 0 || index >= count) {
                if (index == -1 || !m_bWineControls) {
                    control.selection = -1;
                    control.text.clear();
                }
                return tarvix::kCbErr;
            }
            control.selection = index;
            control.text = control.items[static_cast<std::size_t>(index)];
            return index;
        case tarvix::kCbFindString: {
            // Case-insensitive prefix search after item `index`, wrapping to the first.
            std::string prefix = reinterpret_cast<const char*>(lParam);
            for (int step = 1; step <= count; ++step) {
                int candidate = ((index < 0 ? -1 : index) + step) % count;
                if (StartsWithNoCase(control.items[static_cast<std::size_t>(candidate)], prefix)) {
                    return candidate;
                }
            }
            return tarvix::kCbErr;
        }
        case tarvix::kLbGetTopIndex:
            return control.topIndex;
        case tarvix::kLbSetTopIndex:
            // Beyond the last item the list stays where it was; Wine scrolls to the last item.
            if (index < 0 || index >= count) {
                if (!m_bWineControls) return tarvix::kLbErr;
                control.topIndex = index < 0 || count == 0 ? 0 : count - 1;
                return 0;
            }
            control.topIndex = index;
            return 0;
        case tarvix::kLbSetItemHeight:
            control.itemHeight = static_cast<int>(lParam);
            return 0;
        default:
            return 0;
    }
}

std::string FakeDialogWindow::GetItemText(int id, int maxChars) {
    const std::string& text = m_controls[id].text;
    return text.substr(0, static_cast<std::size_t>(std::max(maxChars, 0)));
}

void FakeDialogWindow::SetItemText(int id, const std::string& text) { m_controls[id].text = text; }

std::string FakeDialogWindow::SelectedText(int id) {
    const FakeControl& control = m_controls[id];
    const int length = static_cast<int>(control.text.size());
    // As the edit control reads EM_SETSEL: -1 for the end, a start of -1 for no selection.
    if (control.selStart < 0) return {};
    int start = std::min(control.selStart, length);
    int end = control.selEnd < 0 ? length : std::min(control.selEnd, length);
    if (start > end) std::swap(start, end);
    return control.text.substr(static_cast<std::size_t>(start),
                               static_cast<std::size_t>(end - start));
}

void FakeDialogWindow::FitListToOneRow(int id) {
    m_controls[id].itemHeight = kFontHeight;
    m_controls[id].rowsShown = 1;
}

void FakeDialogWindow::EndDialog(int result) {
    m_bEnded = true;
    m_nResult = result;
}
