// The dialogs as a keyboard user meets them: the focus on the first input, Tab through the
// inputs in the order they are laid out and then the buttons, Enter for OK or Modify, Escape
// for Cancel. The keys are real ones (xdotool), into the trainer's dialog.
#include "tests/e2e/KeyboardScenarios.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "res/resource.h"
#include "tests/e2e/GameSide.h"

namespace e2e {

namespace {

constexpr std::uint32_t kEntryFee = 0x3F1040;

bool ClosesAfter(CScenario& t, HWND dialog, const std::string& key) {
    t.Keys(key);
    return t.Check(CScenario::WaitFor([&] { return !IsWindow(dialog); }, 5000),
                   key + " closes the dialog");
}

// A click on the window's close box, found where the window says it is.
bool ClickCloseBox(CScenario& t, HWND window) {
    RECT rect = {};
    GetWindowRect(window, &rect);
    for (int y = rect.top + 2; y < rect.top + 40; y += 2) {
        for (int x = rect.right - 2; x > rect.right - 60; x -= 2) {
            DWORD_PTR hit = 0;
            SendMessageTimeoutA(window, WM_NCHITTEST, 0, MAKELPARAM(x, y), SMTO_ABORTIFHUNG, 2000,
                                &hit);
            if (hit != HTCLOSE) continue;
            const std::string where = std::to_string(x) + " " + std::to_string(y);
            return t.CheckEqual(t.Host("xdotool mousemove " + where + " click 1"), 0,
                                "click on the close box at " + where);
        }
    }
    return t.Check(false, "the window has a close box");
}

// The message box that `dialog` opened, owned by it and centred on it.
HWND WaitForOwnedBox(CScenario& t, HWND dialog, const std::string& text) {
    HWND box = WaitForBoxOver(t, dialog);
    if (!t.Check(box != nullptr, "a message box for \"" + text + "\"")) return nullptr;
    t.CheckText(CScenario::MessageBoxText(box), text, "its text");
    t.Check(GetWindow(box, GW_OWNER) == dialog, "the box belongs to the dialog");
    RECT b = {}, d = {};
    GetWindowRect(box, &b);
    GetWindowRect(dialog, &d);
    t.Check(std::abs((b.left + b.right) - (d.left + d.right)) <= 2 &&
                std::abs((b.top + b.bottom) - (d.top + d.bottom)) <= 2,
            "the box is centred on the dialog");
    return box;
}

// What Ctrl+V pastes.
bool PutOnClipboard(CScenario& t, const std::string& text) {
    if (!t.Check(OpenClipboard(nullptr) != FALSE, "the clipboard opens")) return false;
    EmptyClipboard();
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    std::memcpy(GlobalLock(memory), text.c_str(), text.size() + 1);
    GlobalUnlock(memory);
    const bool set = SetClipboardData(CF_TEXT, memory) != nullptr;
    CloseClipboard();
    return t.Check(set, "\"" + text + "\" on the clipboard");
}

// The edit field's text, and what of it is selected.
std::string SelectedText(HWND dialog, int id) {
    HWND edit = GetDlgItem(dialog, id);
    DWORD_PTR range = 0;
    SendMessageTimeoutA(edit, EM_GETSEL, 0, 0, SMTO_ABORTIFHUNG, 2000, &range);
    const std::string text = CScenario::WindowText(edit);
    const std::size_t start = LOWORD(range), end = HIWORD(range);
    return start <= end && end <= text.size() ? text.substr(start, end - start) : std::string();
}

// A refused fee: its box over the dialog, Enter closes it, and the dialog stays open on the
// field with all of the bad text selected; nothing reaches the game.
void RefusedFee(CScenario& t, HWND dialog, const std::string& bad, const std::string& message,
                const std::string& label) {
    t.CheckText(CScenario::WindowText(GetDlgItem(dialog, IDC_ENTRY_FEE)), bad, "the field");
    t.Keys("Return");
    HWND box = WaitForOwnedBox(t, dialog, message);
    if (!box) return;
    t.Screenshot(label);
    t.Keys("Return");
    t.Check(CScenario::WaitFor([&] { return !IsWindow(box); }, 5000), "Enter closes the box");
    t.Check(IsWindow(dialog) != FALSE, "the entry fee dialog stays open");
    t.WaitForFocus(dialog, IDC_ENTRY_FEE, "the focus after the box");
    t.CheckText(SelectedText(dialog, IDC_ENTRY_FEE), bad, "the text selected for retyping");
    t.CheckEqual(t.game.RelWord(kEntryFee), 200, "the fee is unchanged");
}

}  // namespace

// The fee typed into the field that has the focus, and Enter for Modify.
void KeyboardEntryFee(CScenario& t, const std::string&) {
    if (!t.StartGameAndTrainer("--hold-still")) return;
    t.trainer.Command(ID_PARK_ENTRY_FEE);
    HWND dialog = WaitForDialogWith(t, IDC_ENTRY_FEE);
    if (!dialog) return;
    t.CheckTabWalk(dialog, {IDC_ENTRY_FEE, IDOK, IDCANCEL});
    // Tab into the field selects its "0", so the digits replace it.
    t.Type("250");
    t.Screenshot("typed");
    if (!ClosesAfter(t, dialog, "Return")) return;
    t.WaitForNews("Park Admission Fee Modified");
    t.CheckEqual(t.game.RelWord(kEntryFee), 250, "the fee after Enter");
}

// Pasted text gets past the digits-only field. "-5" is refused with the fees allowed, and text
// that is no integer with the framework's message; typing then replaces the selected text.
void KeyboardEntryFeePaste(CScenario& t, const std::string&) {
    if (!t.StartGameAndTrainer("--hold-still")) return;
    t.trainer.Command(ID_PARK_ENTRY_FEE);
    HWND dialog = WaitForDialogWith(t, IDC_ENTRY_FEE);
    if (!dialog || !t.WaitForFocus(dialog, IDC_ENTRY_FEE, "the focus when the dialog opens")) {
        return;
    }
    if (!PutOnClipboard(t, "-5")) return;
    t.Keys("ctrl+v");  // over the selected "0"
    RefusedFee(t, dialog, "-5", "Please enter a fee from 0 to 10000\n($0.00 to $1,000.00).",
               "below-zero");
    t.Type("12");
    if (!PutOnClipboard(t, "x")) return;
    t.Keys("ctrl+v");
    RefusedFee(t, dialog, "12x", "Please enter an integer.", "not-a-number");
    t.Type("250");
    if (!ClosesAfter(t, dialog, "Return")) return;
    t.WaitForNews("Park Admission Fee Modified");
    t.CheckEqual(t.game.RelWord(kEntryFee), 250, "the fee typed over the refused text");
}

void KeyboardCustomMessage(CScenario& t, const std::string&) {
    if (!t.StartGameAndTrainer("--hold-still")) return;
    t.trainer.Command(ID_MESSAGE_CUSTOM);
    HWND dialog = WaitForDialogWith(t, IDC_MESSAGE_LINE1);
    if (!dialog) return;
    t.CheckTabWalk(dialog,
                   {IDC_MESSAGE_LINE1, IDC_MESSAGE_LINE2, IDC_MESSAGE_COLOR, IDOK, IDCANCEL});
    t.Type("Typed");
    t.Screenshot("dialog");
    if (!ClosesAfter(t, dialog, "Escape")) return;
    Sleep(300);
    t.CheckText(t.game.News(), "Tarvix initialized", "nothing posted after Escape");
}

// Pasted typographic punctuation (Windows-1252's quotes and dashes, which the game would read as
// colour codes) reaches the game as plain characters, in the one colour chosen.
void KeyboardCustomMessagePunctuation(CScenario& t, const std::string&) {
    if (!t.StartGameAndTrainer("--hold-still")) return;
    t.trainer.Command(ID_MESSAGE_CUSTOM);
    HWND dialog = WaitForDialogWith(t, IDC_MESSAGE_LINE1);
    if (!dialog || !t.WaitForFocus(dialog, IDC_MESSAGE_LINE1, "the focus when it opens")) return;
    if (!PutOnClipboard(t, "Say \x93hi\x94 it\x92s ok \x96 fine\x85")) return;
    t.Keys("ctrl+v");
    t.Screenshot("pasted");
    if (!ClosesAfter(t, dialog, "Return")) return;
    t.WaitForNews("Say \"hi\" it's ok - fine...");
    t.Screenshot("in-the-game");
}

// The disabled boxes are passed over.
void KeyboardParkOptions(CScenario& t, const std::string&) {
    if (!t.StartGameAndTrainer("--hold-still")) return;
    t.trainer.Command(ID_PARK_MODIFY_OPTIONS);
    HWND dialog = WaitForDialogWith(t, IDC_MOW_GRASS);
    if (!dialog) return;
    t.CheckTabWalk(dialog, {IDC_MOW_GRASS, IDC_EMPTY_TRASHCANS, IDC_WATER_GARDENS,
                            IDC_PARK_SET_ON_TIMER, IDOK, IDCANCEL});
    t.Keys("space");
    t.Check(CScenario::WaitFor([&] { return CScenario::IsChecked(dialog, IDC_MOW_GRASS); }, 3000),
            "Space ticks the box that has the focus");
    t.Screenshot("dialog");
    ClosesAfter(t, dialog, "Escape");
}

// The four versions are one group: Tab reaches it, the arrows move in it and choose. With none
// chosen yet the focus starts on OK, so that opening the dialog chooses nothing.
void KeyboardVersion(CScenario& t, const std::string&) {
    if (!t.Check(t.game.Start("--version=us --no-base-signature"), "SimPark starts")) return;
    if (!t.Check(t.trainer.Start(), "the trainer starts")) return;
    HWND dialog = WaitForDialogWith(t, IDC_OK_VERSION, 15000);
    if (!dialog) return;
    t.CheckTabWalk(dialog, {IDC_OK_VERSION, IDC_US_VERSION});
    for (int id : {IDC_US_VERSION, IDC_UK_VERSION, IDC_GERMAN_VERSION, IDC_DUTCH_VERSION}) {
        t.Check(!CScenario::IsChecked(dialog, id), "radio " + std::to_string(id) + " clear");
    }
    t.Keys("Tab");
    if (!t.WaitForFocus(dialog, IDC_US_VERSION, "the focus after Tab from OK")) return;
    for (int id : {IDC_GERMAN_VERSION, IDC_UK_VERSION, IDC_DUTCH_VERSION, IDC_US_VERSION}) {
        t.Keys("Down");
        if (!t.WaitForFocus(dialog, id, "the focus after Down")) return;
        t.Check(CScenario::WaitFor([&] { return CScenario::IsChecked(dialog, id); }, 3000),
                "Down chooses " + std::to_string(id));
    }
    t.Screenshot("us-chosen");
    // OK is the default button: Enter ends the dialog with US chosen.
    if (!ClosesAfter(t, dialog, "Return")) return;
    t.WaitForNews("Tarvix initialized");
}

// Escape with nothing chosen: the first run uses the UK defaults, whatever had the focus.
void KeyboardVersionEscape(CScenario& t, const std::string&) {
    if (!t.Check(t.game.Start("--version=uk --no-base-signature"), "SimPark starts")) return;
    if (!t.Check(t.trainer.Start(), "the trainer starts")) return;
    HWND dialog = WaitForDialogWith(t, IDC_OK_VERSION, 15000);
    if (!dialog) return;
    t.Screenshot("dialog");
    if (!ClosesAfter(t, dialog, "Escape")) return;
    t.WaitForNews("Tarvix initialized");
}

// Use Default Values over a US park whose addresses the scan found. The arrow keys on the
// radio buttons pick a version, but Escape, the close box and OK with none picked change
// nothing: nothing is posted at any build's news item, and Set Entry Fee still lands in the game.
void KeyboardDefaultValuesKept(CScenario& t, const std::string&) {
    if (!t.StartGameAndTrainer("--version=us --hold-still")) return;
    const std::uint32_t from = DataBaseOf("us") + kNewsItem;  // the lowest of the four bases
    const std::uint32_t length = DataBaseOf("nl") + kNewsText + 128 - from;
    const std::vector<std::uint8_t> news = t.game.Bytes(from, length);
    const struct {
        const char* label;
        bool pick;
        const char* close;  // keys, or "" for a click on the close box
    } openings[] = {{"down-escape", true, "Escape"},
                    {"down-close-box", true, ""},
                    {"none-ok", false, "Return"}};
    for (const auto& o : openings) {
        t.trainer.Command(ID_HELP_DEFAULT_VALUES);
        HWND dialog = WaitForDialogWith(t, IDC_OK_VERSION);
        if (!dialog || !t.WaitForFocus(dialog, IDC_OK_VERSION, "the focus when it opens")) return;
        for (int id : {IDC_US_VERSION, IDC_UK_VERSION, IDC_GERMAN_VERSION, IDC_DUTCH_VERSION}) {
            t.Check(!CScenario::IsChecked(dialog, id), "radio " + std::to_string(id) + " clear");
        }
        if (o.pick) {
            t.Keys("Tab");
            if (!t.WaitForFocus(dialog, IDC_US_VERSION, "the focus after Tab")) return;
            t.Keys("Down");
            t.Check(CScenario::WaitFor(
                        [&] { return CScenario::IsChecked(dialog, IDC_GERMAN_VERSION); }, 3000),
                    "Down picks the German version");
        }
        t.Screenshot(o.label);
        if (*o.close != 0) {
            if (!ClosesAfter(t, dialog, o.close)) return;
        } else if (!ClickCloseBox(t, dialog) ||
                   !t.Check(CScenario::WaitFor([&] { return !IsWindow(dialog); }, 5000),
                            "the close box closes the dialog")) {
            return;
        }
    }
    Sleep(300);
    t.Check(t.game.Bytes(from, length) == news, "nothing posted at any build's news item");
    t.CheckText(t.game.News(), "Tarvix initialized", "the news item");

    t.trainer.Command(ID_PARK_ENTRY_FEE);
    HWND fee = WaitForDialogWith(t, IDC_ENTRY_FEE);
    if (!fee || !t.WaitForFocus(fee, IDC_ENTRY_FEE, "the focus in the entry fee dialog")) return;
    t.Type("250");
    if (!ClosesAfter(t, fee, "Return")) return;
    t.WaitForNews("Park Admission Fee Modified");
    t.CheckEqual(t.game.RelWord(kEntryFee), 250, "the fee in the US game");
}

// The guest, ride and landscaping dialogs, one after the other in one run of the trainer.
void KeyboardFeatureDialogs(CScenario& t, const std::string&) {
    if (!t.StartGameAndTrainer("--hold-still")) return;
    const struct {
        const char* name;
        int command;
        std::vector<int> tabWalk;
    } dialogs[] = {
        {"guest-options",
         ID_GUESTS_MODIFY_OPTIONS,
         {IDC_MAKE_HAPPY, IDC_REDUCE_NAUSEA, IDC_MAKE_ENERGETIC, IDC_MAKE_RICH, IDC_REDUCE_HUNGER,
          IDC_MAKE_MACHO, IDC_REDUCE_THIRST, IDC_MAKE_PATIENT, IDC_REDUCE_BATHROOM,
          IDC_GUEST_SET_ON_TIMER, IDOK, IDCANCEL}},
        {"ride-options",
         ID_RIDES_MODIFY_OPTIONS,
         {IDC_CURRENT_RIDE, IDC_RIDE_VEHICLE, IDC_RIDE_MODE, IDC_RIDE_TRAINS,
          IDC_RIDE_CARS_PER_TRAIN, IDC_RIDE_LAUNCH_SPEED, IDC_RIDE_ROTATIONS, IDC_RIDE_CIRCUITS,
          IDC_RIDE_LIFT_HILL_SPEED, IDC_RIDE_PRICE, IDC_RIDE_EXCITEMENT, IDC_FREEZE_EXCITEMENT,
          IDC_RIDE_INTENSITY, IDC_FREEZE_INTENSITY, IDC_RIDE_NAUSEA, IDC_FREEZE_NAUSEA,
          IDC_RIDE_AGE, IDC_FREEZE_RIDE_AGE, IDC_ALL_RIDES, IDOK, IDCANCEL}},
        {"landscaping", ID_LAND_MODIFY_OPTIONS, {IDC_BASE_HEIGHT_LIST, IDC_LAND_SIZE_LIST, IDOK, IDCANCEL}},
    };
    for (const auto& d : dialogs) {
        t.trainer.Command(d.command);
        HWND dialog = WaitForDialogWith(t, d.tabWalk.front(), 10000);
        if (!dialog) return;
        t.CheckTabWalk(dialog, d.tabWalk);
        t.Screenshot(d.name);
        if (!ClosesAfter(t, dialog, "Escape")) return;
    }
}

void KeyboardAbout(CScenario& t, const std::string&) {
    if (!t.StartGameAndTrainer("--hold-still")) return;
    t.trainer.Command(ID_APP_ABOUT);
    HWND about = t.WaitForDialog("About Tarvix Trainer v1.0");
    if (!about) return;
    t.CheckTabWalk(about, {IDOK});
    ClosesAfter(t, about, "Escape");
    t.Check(t.trainer.IsRunning(), "the trainer keeps running");
}

}  // namespace e2e
