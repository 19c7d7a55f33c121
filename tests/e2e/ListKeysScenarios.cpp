// The letters come as WM_CHAR to a combo box's edit field and the arrow keys as WM_KEYDOWN to a
// list, through the dialog's own message loop, as typed keys arrive. SimPark's ride records and
// the land tool size are stated here from the game's side.
#include "tests/e2e/ListKeysScenarios.h"

#include <cstdint>
#include <vector>

#include "res/resource.h"
#include "tests/e2e/GameSide.h"

namespace e2e {

namespace {

constexpr std::uint32_t kLandToolSize = 0x9A9800;  // absolute
constexpr std::uint8_t kSwingMode = 14;
constexpr int kThunderLoop = 0, kTwister = 6;  // SimPark's slots

LRESULT Send(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    DWORD_PTR result = 0;
    SendMessageTimeoutA(window, message, wParam, lParam, SMTO_ABORTIFHUNG, 5000, &result);
    return static_cast<LRESULT>(result);
}

std::uint32_t Ride(CScenario& t, int slot) {
    return t.game.Base() + kRides + kRideSize * static_cast<std::uint32_t>(slot);
}

// One letter into a combo box: the box then shows `shown`, with [start, end) selected.
bool TypeLetter(CScenario& t, HWND dialog, int id, char letter, const std::string& shown, int start,
                int end) {
    HWND combo = GetDlgItem(dialog, id);
    HWND edit = FindWindowExA(combo, nullptr, "Edit", nullptr);
    if (!t.Check(edit != nullptr, "the box's edit field")) return false;
    PostMessageA(edit, WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(letter)), 1);
    const std::string what = std::string("after '") + letter + "'";
    // The text alone may already be the one wanted before the letter ("Twi" after "Tw"): the
    // selection says that the letter has been taken.
    auto selection = [&] { return static_cast<DWORD>(Send(combo, CB_GETEDITSEL)); };
    const bool taken = CScenario::WaitFor(
        [&] {
            return ControlText(dialog, id) == shown && LOWORD(selection()) == start &&
                   HIWORD(selection()) == end;
        },
        3000);
    if (!taken && !t.Check(ControlText(dialog, id) == shown, what + " the box shows " + shown)) {
        t.CheckText(ControlText(dialog, id), shown, what);
        return false;
    }
    t.CheckEqual(LOWORD(selection()), start, what + ": the selection's start");
    return t.CheckEqual(HIWORD(selection()), end, what + ": the selection's end");
}

// A key in a list: its top item, the value, is then `top`, and the selection is on it.
bool PressKey(CScenario& t, HWND dialog, int id, WPARAM key, int top) {
    HWND list = GetDlgItem(dialog, id);
    PostMessageA(list, WM_KEYDOWN, key, 1);
    const std::string what =
        "list " + std::to_string(id) + (key == VK_DOWN ? " after Down" : " after Up");
    bool moved = CScenario::WaitFor([&] { return Send(list, LB_GETTOPINDEX) == top; }, 3000);
    t.CheckEqual(Send(list, LB_GETTOPINDEX), top, what + ": the value");
    return t.CheckEqual(Send(list, LB_GETCURSEL), top, what + ": the selection") && moved;
}

bool Modify(CScenario& t, HWND dialog) {
    t.Click(dialog, IDOK);
    return t.Check(CScenario::WaitFor([&] { return !IsWindow(dialog); }, 5000),
                   "Modify closes the dialog");
}

}  // namespace

// "Twi" finds Twister and Modify writes Twister; the arrow keys step from the values shown, also
// after the scroll bar moved a list; a text that names no ride is refused. Then the
// landscaping lists.
void KeyboardLists(CScenario& t, const std::string&) {
    if (!t.StartGameAndTrainer("--hold-still")) return;
    const std::uint32_t twister = Ride(t, kTwister);
    const std::vector<std::uint8_t> thunderLoop = t.game.Bytes(Ride(t, kThunderLoop), kRideSize);
    const int trains = t.game.Byte(twister + kRideTrains);
    const int excitement = t.game.Word(twister + kRideExcitement);

    t.trainer.Command(ID_RIDES_MODIFY_OPTIONS);
    HWND dialog = WaitForDialogWith(t, IDC_CURRENT_RIDE, 10000);
    if (!dialog) return;
    // Each letter narrows the search; the completion after the letters is selected.
    auto typeTwi = [&] {
        return TypeLetter(t, dialog, IDC_CURRENT_RIDE, 'T', "Thunder Loop", 1, 12) &&
               TypeLetter(t, dialog, IDC_CURRENT_RIDE, 'w', "Twister", 2, 7) &&
               TypeLetter(t, dialog, IDC_CURRENT_RIDE, 'i', "Twister", 3, 7);
    };
    if (!typeTwi()) return;
    t.CheckEqual(Send(GetDlgItem(dialog, IDC_RIDE_TRAINS), LB_GETTOPINDEX), trains,
                 "Twister's trains shown");
    // Tabbed into, the box's text is selected: the first letter replaces it.
    t.Keys("Tab Tab");
    t.WaitForFocus(dialog, IDC_RIDE_MODE, "the focus on Operating Mode");
    TypeLetter(t, dialog, IDC_RIDE_MODE, 'S', "Shuttle Mode", 1, 12);
    TypeLetter(t, dialog, IDC_RIDE_MODE, 'w', "Swing Mode", 2, 10);
    PressKey(t, dialog, IDC_RIDE_TRAINS, VK_DOWN, trains + 1);
    PressKey(t, dialog, IDC_RIDE_EXCITEMENT, VK_UP, excitement - 1);
    PressKey(t, dialog, IDC_RIDE_EXCITEMENT, VK_UP, excitement - 2);
    // As the scroll bar moves it: no selection comes with it.
    Send(GetDlgItem(dialog, IDC_RIDE_PRICE), LB_SETTOPINDEX, 30);
    PressKey(t, dialog, IDC_RIDE_PRICE, VK_DOWN, 31);
    t.Screenshot("twister");
    if (!Modify(t, dialog)) return;
    t.WaitForNews("Ride Modified");
    t.CheckEqual(t.game.Byte(twister + kRideMode), kSwingMode, "Twister's mode written");
    t.CheckEqual(t.game.Byte(twister + kRideTrains), trains + 1, "Twister's trains written");
    t.CheckEqual(t.game.Word(twister + kRideExcitement), excitement - 2,
                 "Twister's excitement written");
    t.CheckEqual(t.game.Word(twister + kRidePrice), 31, "Twister's price written");
    t.Check(t.game.Bytes(Ride(t, kThunderLoop), kRideSize) == thunderLoop,
            "Thunder Loop untouched");

    // "Twix" names no ride, though the lists still show Twister's values: Modify is refused, a
    // box says so, the dialog stays open on the box with its text selected, nothing is written.
    t.trainer.Command(ID_RIDES_MODIFY_OPTIONS);
    dialog = WaitForDialogWith(t, IDC_CURRENT_RIDE, 10000);
    if (!dialog) return;
    const std::vector<std::uint8_t> modified = t.game.Bytes(twister, kRideSize);
    if (!typeTwi()) return;
    TypeLetter(t, dialog, IDC_CURRENT_RIDE, 'x', "Twix", 4, 4);
    PressKey(t, dialog, IDC_RIDE_TRAINS, VK_DOWN, trains + 2);
    t.Click(dialog, IDOK);
    HWND box = WaitForBoxOver(t, dialog);
    if (!t.Check(box != nullptr, "Modify naming no ride opens a box")) return;
    t.CheckText(CScenario::MessageBoxText(box),
                "There is no ride of that name.\nChoose a ride from the Current Ride list.",
                "its text");
    t.Screenshot("no-ride-named");
    t.Keys("Return");
    t.Check(CScenario::WaitFor([&] { return !IsWindow(box); }, 5000), "Enter closes the box");
    t.Check(IsWindow(dialog) != FALSE, "the ride dialog stays open");
    t.WaitForFocus(dialog, IDC_CURRENT_RIDE, "the focus after the box");
    const DWORD selection =
        static_cast<DWORD>(Send(GetDlgItem(dialog, IDC_CURRENT_RIDE), CB_GETEDITSEL));
    t.Check(LOWORD(selection) == 0 && HIWORD(selection) == 4, "\"Twix\" selected for retyping");
    t.Check(t.game.Bytes(twister, kRideSize) == modified, "Twister not written");
    t.Keys("Escape");
    t.Check(CScenario::WaitFor([&] { return !IsWindow(dialog); }, 5000), "Escape closes it");

    // The landscaping lists: Down from the base height's row 6, and Up from a land size the
    // scroll bar showed.
    t.trainer.Command(ID_LAND_MODIFY_OPTIONS);
    dialog = WaitForDialogWith(t, IDC_BASE_HEIGHT_LIST);
    if (!dialog) return;
    PressKey(t, dialog, IDC_BASE_HEIGHT_LIST, VK_DOWN, 7);
    Send(GetDlgItem(dialog, IDC_LAND_SIZE_LIST), LB_SETTOPINDEX, 10);
    PressKey(t, dialog, IDC_LAND_SIZE_LIST, VK_UP, 9);
    t.Screenshot("landscaping");
    if (!Modify(t, dialog)) return;
    t.WaitForNews("Landscaping Options Modified");
    t.CheckEqual(t.game.Byte(kLandToolSize), 9, "the land tool size written");
    t.trainer.Command(ID_LAND_MODIFY_OPTIONS);
    dialog = WaitForDialogWith(t, IDC_BASE_HEIGHT_LIST);
    if (!dialog) return;
    t.CheckEqual(Send(GetDlgItem(dialog, IDC_BASE_HEIGHT_LIST), LB_GETTOPINDEX), 7,
                 "the base height row kept");
    t.Click(dialog, IDCANCEL);
}

}  // namespace e2e
