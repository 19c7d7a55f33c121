#include "fakes/FakeDialogHost.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <stdexcept>
#include <utility>

#include "framework/Controls.h"
#include "framework/Dialog.h"

namespace {

bool StartsWithNoCase(const std::string& item, const std::string& prefix) {
    // Keeps the loop from indexing past the end of item. An empty prefix passes and matches every
    // item.
    if (prefix.size() > item.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        // The casts are needed because std::tolower is undefined for negative values other than
        // EOF, which a plain char above 127 can give.
        if (std::tolower(static_cast<unsigned char>(item[i])) !=
            std::tolower(static_cast<unsigned char>(prefix[i]))) {
            return false;
        }
    }
    return true;
}

bool EqualNoCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && StartsWithNoCase(a, b);
}

bool LessNoCase(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) <
               std::tolower(static_cast<unsigned char>(y));
    });
}

}  // namespace

void FakeDialogHost::Expect(int templateId, Script script) {
    // Scripts queue up per template, so a dialog shown twice uses the one added first, then the
    // second.
    m_scripts[templateId].push_back(std::move(script));
}

// A count above zero after a test means that an expected dialog was never shown.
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
    // The script is taken off the queue before it runs, so if it opens the same dialog again, that
    // one gets the next script.
    Script script = std::move(it->second.front());
    it->second.erase(it->second.begin());

    FakeDialogWindow window(dialog, m_bWineControls);
    // The window must be attached before initialisation, since the dialog's handlers reach their
    // controls through it.
    dialog.AttachWindow(&window);
    dialog.HandleInitDialog();
    script(window);
    // A script that leaves the dialog open ends it as Escape would.
    if (!window.Ended()) window.PressCancel();
    if (!window.Ended()) throw std::logic_error("dialog did not end on Cancel");
    // The window is a local object, so the dialog must let go of it before this function returns.
    dialog.AttachWindow(nullptr);
    return window.Result();
}

FakeControl& FakeDialogWindow::Declare(int id, FakeControl::Kind kind) {
    // An id not seen before gets a default control here. Declaring an id again changes its kind
    // and keeps its other state.
    FakeControl& control = m_controls[id];
    control.kind = kind;
    return control;
}

void FakeDialogWindow::Notify(int id, int code) {
    // Once the dialog has ended, later script actions still change controls but no longer reach
    // its handlers.
    if (!m_bEnded) m_dialog.HandleCommand(id, code);
}

void FakeDialogWindow::Click(int id) {
    FakeControl& control = m_controls[id];
    // The box flips before the notification, so a click handler already reads the new state.
    if (control.kind == FakeControl::Kind::CheckBox) control.check = control.check ? 0 : 1;
    Notify(id, tarvix::kBnClicked);
}

void FakeDialogWindow::Type(int id, const std::string& text) {
    FakeControl& control = m_controls[id];
    control.text =
        control.limit > 0 ? text.substr(0, static_cast<std::size_t>(control.limit)) : text;
    control.editStart = control.editEnd = static_cast<int>(control.text.size());
    if (control.kind == FakeControl::Kind::ComboBox) {
        // A closed box's list loses its selection when the text is edited.
        control.selection = -1;
        Notify(id, tarvix::kCbnEditChange);
    }
}

void FakeDialogWindow::TypeKeys(int id, const std::string& keys) {
    for (char key : keys) {
        FakeControl& control = m_controls[id];
        const auto length = static_cast<int>(control.text.size());
        int start = std::clamp(std::min(control.editStart, control.editEnd), 0, length);
        int end = std::clamp(std::max(control.editStart, control.editEnd), 0, length);
        if (key == '\b') {
            // Backspace takes the selection, or else the character before the caret.
            if (start == end && start == 0) continue;
            if (start == end) --start;
            control.text.erase(static_cast<std::size_t>(start),
                               static_cast<std::size_t>(end - start));
        } else {
            if (control.limit > 0 && length - (end - start) >= control.limit) continue;
            control.text.replace(static_cast<std::size_t>(start),
                                 static_cast<std::size_t>(end - start), 1, key);
            ++start;
        }
        control.editStart = control.editEnd = start;
        if (control.kind == FakeControl::Kind::ComboBox) {
            control.selection = -1;
            Notify(id, tarvix::kCbnEditChange);
        }
    }
}

void FakeDialogWindow::Choose(int id, int index) {
    FakeControl& control = m_controls[id];
    control.selection = index;
    if (control.kind == FakeControl::Kind::ListBox && index >= 0) control.caret = index;
    if (index >= 0 && index < static_cast<int>(control.items.size())) {
        control.text = control.items[static_cast<std::size_t>(index)];
        control.editStart = 0;
        control.editEnd = static_cast<int>(control.text.size());
    }
    Notify(id, control.kind == FakeControl::Kind::ListBox ? tarvix::kLbnSelChange
                                                          : tarvix::kCbnSelChange);
}

void FakeDialogWindow::Key(int id, int vk) {
    FakeControl& control = m_controls[id];
    const auto count = static_cast<int>(control.items.size());
    // With the selection away from the focus item, an arrow key only selects the focus item: so
    // Down in a list with no selection selects its first item.
    bool force = control.selection != control.caret;
    int caret = tarvix::kVKeyDefault;
    if (control.wantKeys) {
        caret = m_dialog.HandleVKeyToItem(id, vk);
        if (caret == tarvix::kVKeyHandled) return;
    }
    if (caret == tarvix::kVKeyDefault) {
        switch (vk) {
            case tarvix::kVkUp:
                caret = std::max(control.caret - 1, 0);
                break;
            case tarvix::kVkDown:
                caret = std::min(control.caret + 1, count - 1);
                break;
            case tarvix::kVkHome:
                caret = 0;
                break;
            case tarvix::kVkEnd:
                caret = count - 1;
                break;
            default:
                force = false;
                break;
        }
    }
    if (force) caret = control.caret;
    if (caret < 0 || caret >= count) return;
    control.selection = control.caret = caret;
    // Made wholly visible: in a one-row list, the item goes to the top.
    control.topIndex = caret;
    Notify(id, tarvix::kLbnSelChange);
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
        case tarvix::kEmSetSel: {
            // An end of -1 is the end of the text, a start of -1 takes the selection away and
            // leaves the caret.
            const auto length = static_cast<int>(control.text.size());
            const auto start = static_cast<int>(static_cast<std::intptr_t>(wParam));
            const auto end = static_cast<int>(lParam);
            if (start == -1) {
                control.editStart = control.editEnd;
                return 0;
            }
            control.editStart = std::min(start, length);
            control.editEnd = end == -1 ? length : std::min(end, length);
            return 0;
        }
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
            control.caret = 0;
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
                    control.editStart = control.editEnd = 0;
                }
                return tarvix::kCbErr;
            }
            control.selection = index;
            control.text = control.items[static_cast<std::size_t>(index)];
            // The whole text selected, so that a letter typed next replaces all of it.
            control.editStart = 0;
            control.editEnd = static_cast<int>(control.text.size());
            return index;
        case tarvix::kCbFindString:
        case tarvix::kCbFindStringExact: {
            // Case-insensitive, after item `index`, wrapping to the first: the item's beginning,
            // or its whole text.
            std::string wanted = reinterpret_cast<const char*>(lParam);
            for (int step = 1; step <= count; ++step) {
                int candidate = ((index < 0 ? -1 : index) + step) % count;
                const std::string& item = control.items[static_cast<std::size_t>(candidate)];
                if (message == tarvix::kCbFindString ? StartsWithNoCase(item, wanted)
                                                     : EqualNoCase(item, wanted)) {
                    return candidate;
                }
            }
            return tarvix::kCbErr;
        }
        case tarvix::kCbSetEditSel: {
            // Start and end in the two halves of lParam; an end of -1 is the end of the text, a
            // start of -1 takes the selection away and leaves the caret.
            const auto length = static_cast<int>(control.text.size());
            auto start = static_cast<std::int16_t>(lParam & 0xFFFF);
            auto end = static_cast<std::int16_t>((lParam >> 16) & 0xFFFF);
            if (start == -1) {
                control.editStart = control.editEnd;
                return 1;
            }
            control.editStart = std::min<int>(start, length);
            control.editEnd = end == -1 ? length : std::min<int>(end, length);
            return 1;
        }
        case tarvix::kCbGetEditSel:
            return static_cast<std::intptr_t>(static_cast<std::uint32_t>(control.editEnd) << 16 |
                                              static_cast<std::uint32_t>(control.editStart));
        case tarvix::kLbSetCurSel:
            // -1 clears the selection (and answers LB_ERR all the same); beyond the last item
            // nothing changes.
            if (index == -1) control.selection = -1;
            if (index < 0 || index >= count) return tarvix::kLbErr;
            control.selection = control.caret = index;
            // Scrolled into view only as far as being partly visible: the row peeking in below
            // the top counts as shown, so selecting it leaves the top where it is.
            if (index < control.topIndex || index > control.topIndex + 1) control.topIndex = index;
            return index;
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
    // A negative maxChars would turn into a huge length and return the whole text, so it is raised
    // to 0.
    return text.substr(0, static_cast<std::size_t>(std::max(maxChars, 0)));
}

// Unlike Type, this ignores the length limit, keeps a combo box's selection and sends no
// notification.
void FakeDialogWindow::SetItemText(int id, const std::string& text) { m_controls[id].text = text; }

std::string FakeDialogWindow::SelectedText(int id) {
    const FakeControl& control = m_controls[id];
    const int length = static_cast<int>(control.text.size());
    const int start = std::clamp(std::min(control.editStart, control.editEnd), 0, length);
    const int end = std::clamp(std::max(control.editStart, control.editEnd), 0, length);
    return control.text.substr(static_cast<std::size_t>(start),
                               static_cast<std::size_t>(end - start));
}

void FakeDialogWindow::FitListToOneRow(int id) {
    m_controls[id].itemHeight = kFontHeight;
    m_controls[id].rowsShown = 1;
}

void FakeDialogWindow::EndDialog(int result) {
    // This only records the end: the running script continues, and a second call would replace the
    // result.
    m_bEnded = true;
    m_nResult = result;
}
