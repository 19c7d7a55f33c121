// The dialogs as a keyboard user meets them: the focus on the first input, Tab through the
// inputs in the order they are laid out and then the buttons, Enter for OK or Modify, Escape
// for Cancel. The keys are real ones (xdotool), into the trainer's dialog.
#include "tests/e2e/KeyboardScenarios.h"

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
