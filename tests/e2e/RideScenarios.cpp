// The ride options dialog, its freeze and the ride-wide commands against SimPark. The ride
// records are stated here from the game's side.
#include "tests/e2e/RideScenarios.h"

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "res/resource.h"
#include "tests/e2e/GameSide.h"

namespace e2e {

namespace {

// Byte offsets into one ride's record, added to what Ride returns. The two ratings are words in
// hundredths, so 777 reads as 7.77. The word at kBuilt is in the same unit as the date at
// SimPark's base, and kInspection is a single byte.
constexpr std::uint32_t kIntensity = 0x142;
constexpr std::uint32_t kNausea = 0x144;
constexpr std::uint32_t kBuilt = 0x180;
constexpr std::uint32_t kInspection = 0x19A;
// The value of the mode byte that marks a record as a shop stall. Such records are skipped when
// nausea is frozen for all rides and when all rides are made free.
constexpr std::uint8_t kShopStall = 15;

// Gives an address inside SimPark, to be read through t.game and never dereferenced here. The slot
// is not range-checked: callers stay within 0 to 254.
std::uint32_t Ride(CScenario& t, int slot) {
    return t.game.Base() + kRides + kRideSize * static_cast<std::uint32_t>(slot);
}

// A trainer that hangs costs at most five seconds here instead of blocking the run. On failure the
// result stays 0, so a caller cannot tell a timeout from a real answer of 0.
LRESULT Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    DWORD_PTR result = 0;
    SendMessageTimeoutA(window, message, wParam, lParam, SMTO_ABORTIFHUNG, 5000, &result);
    return static_cast<LRESULT>(result);
}

// Setting a selection by message makes a combo or list box send no notification of its own, so the
// dialog would not learn of the change. This sends the WM_COMMAND a user's click would have
// caused, with the code in the high word and the control's handle in lParam.
void Notify(HWND dialog, int id, int code) {
    Send(dialog, WM_COMMAND, MAKEWPARAM(id, code),
         reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// Picks a ride by its place in Current Ride, as a click in the drop-down does.
void ChooseRide(HWND dialog, int item) {
    // The item is a place in the list, not a slot: with slot 1 emptied, item 1 is slot 2 and item
    // 2 is slot 3.
    Send(GetDlgItem(dialog, IDC_CURRENT_RIDE), CB_SETCURSEL, static_cast<WPARAM>(item), 0);
    Notify(dialog, IDC_CURRENT_RIDE, CBN_SELCHANGE);
}

// A click on the item at the top of a one-row list.
void Pick(HWND dialog, int id, int index) {
    HWND list = GetDlgItem(dialog, id);
    // The index is itself the value picked: 33 in the price list is written as price 33. The row
    // is scrolled to the top as well as selected, because the row in view is what Top reads back.
    Send(list, LB_SETTOPINDEX, static_cast<WPARAM>(index), 0);
    Send(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    Notify(dialog, id, LBN_SELCHANGE);
}

int Top(HWND dialog, int id) {
    return static_cast<int>(Send(GetDlgItem(dialog, id), LB_GETTOPINDEX, 0, 0));
}

// Wine hands another process's combo item text over whole only in its wide form.
std::vector<std::string> RideNames(HWND dialog) {
    HWND combo = GetDlgItem(dialog, IDC_CURRENT_RIDE);
    std::vector<std::string> names;
    // CB_ERR comes back as -1, which leaves the loop unentered and the list empty.
    const int count = static_cast<int>(Send(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count && i < 255; ++i) {
        wchar_t text[64] = {};
        DWORD_PTR length = 0;
        SendMessageTimeoutW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0, SMTO_ABORTIFHUNG,
                            5000, &length);
        // The length leaves out the closing null, and the buffer holds 64 characters. CB_ERR turns
        // into a huge unsigned length and stops here too. The shortened list then fails the
        // caller's count.
        if (length >= 63) break;
        DWORD_PTR result = 0;
        SendMessageTimeoutW(combo, CB_GETLBTEXT, static_cast<WPARAM>(i),
                            reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 5000, &result);
        std::string name;
        // Keeps the low byte of each wide character, which is enough for the plain ASCII names the
        // scenario compares.
        for (const wchar_t* c = text; *c != 0; ++c) name.push_back(static_cast<char>(*c));
        names.push_back(name);
    }
    return names;
}

bool Closes(HWND dialog) {
    return CScenario::WaitFor([&] { return !IsWindow(dialog); }, 5000);
}

// Writes into SimPark from outside, as the game itself might change a record.
void PokeByte(CScenario& t, std::uint32_t address, std::uint8_t value) {
    DWORD process = 0;
    GetWindowThreadProcessId(t.game.Window(), &process);
    // The two rights are those WriteProcessMemory needs. The handle lives for this one write, and
    // a failed write is recorded by the check but does not stop the scenario.
    HANDLE handle = OpenProcess(PROCESS_VM_WRITE | PROCESS_VM_OPERATION, FALSE, process);
    SIZE_T written = 0;
    bool ok = handle != nullptr &&
              WriteProcessMemory(handle, reinterpret_cast<void*>(address), &value, 1, &written) &&
              written == 1;
    if (handle != nullptr) CloseHandle(handle);
    t.Check(ok, "SimPark's byte at " + Hex(address) + " written");
}

// A freeze rewrites once a second: SimPark's drift may show between two runs, never longer.
bool HeldFor(const std::function<bool()>& atFrozenValue, int ms) {
    // Holds the last moment the value was seen right. Starting it at now gives the first rewrite
    // time to arrive. The limit of 1600 ms is one rewrite period plus slack: a value last right at
    // 3000 ms must be right again by about 4600 ms.
    DWORD since = GetTickCount();
    for (int waited = 0; waited < ms; waited += 100) {
        if (atFrozenValue()) {
            since = GetTickCount();
        } else if (GetTickCount() - since > 1600) {
            return false;
        }
        Sleep(100);
    }
    // The last sample may fall in a drift that the next rewrite would undo, so the same allowance
    // applies at the end.
    return atFrozenValue() || GetTickCount() - since <= 1600;
}

HWND OpenRideDialog(CScenario& t) {
    t.trainer.Command(ID_RIDES_MODIFY_OPTIONS);
    return WaitForDialogWith(t, IDC_CURRENT_RIDE, 10000);
}

// The dialog must be gone before the news is awaited, and callers read the ride records only after
// both.
void Modify(CScenario& t, HWND dialog) {
    t.Click(dialog, IDOK);
    t.Check(Closes(dialog), "Modify closes the dialog");
    t.WaitForNews("Ride Modified");
}

}  // namespace

// SimPark's rides by name, slot 1 emptied first: the second name is slot 2's. Slot 3 runs in a
// mode the Operating Mode box does not list, which Wine's box would leave showing the mode of the
// ride loaded before.
void RideDialog(CScenario& t, const std::string&) {
    if (!t.StartGameAndTrainer("--hold-still")) return;
    // 0xFF in a record's first byte marks the slot as empty. Both pokes come before the dialog is
    // opened, so that it meets the records already changed.
    PokeByte(t, Ride(t, 1), 0xFF);
    PokeByte(t, Ride(t, 3) + kRideMode, 34);
    DWORD opened = GetTickCount();
    HWND dialog = OpenRideDialog(t);
    if (!dialog) return;
    std::printf("  ride dialog open after %lu ms\n", GetTickCount() - opened);
    std::vector<std::string> names = RideNames(dialog);
    // Ten slots are in use, as the loops of the other scenarios have it, less the emptied slot 1.
    t.CheckEqual(static_cast<long long>(names.size()), 9, "nine rides listed");
    if (names.size() >= 2) {
        t.CheckText(names[0], "Thunder Loop", "the first name");
        t.CheckText(names[1], "Lightning Rail", "the second name, slot 2's");
    }
    // Slot 0 goes first so that the mode box holds a listed mode. Only then does an empty box for
    // slot 3 show that the old text was cleared.
    ChooseRide(dialog, 0);
    t.CheckText(ControlText(dialog, IDC_RIDE_MODE), "Continuous Circuit Mode",
                "slot 0's mode shown");
    ChooseRide(dialog, 2);
    // CB_ERR means no selection. A timed-out Send gives 0, the first item, and so fails this check
    // rather than passing it.
    t.CheckEqual(Send(GetDlgItem(dialog, IDC_RIDE_MODE), CB_GETCURSEL, 0, 0), CB_ERR,
                 "no mode selected for slot 3's mode 34");
    t.CheckText(ControlText(dialog, IDC_RIDE_MODE), "", "no mode shown for slot 3's mode 34");
    t.Screenshot("unlisted-mode");
    ChooseRide(dialog, 1);
    t.CheckEqual(Top(dialog, IDC_RIDE_TRAINS), t.game.Byte(Ride(t, 2) + kRideTrains),
                 "slot 2's trains shown");
    t.CheckEqual(Top(dialog, IDC_RIDE_EXCITEMENT), t.game.Word(Ride(t, 2) + kRideExcitement),
                 "slot 2's excitement shown");
    // The cast to 16 bits keeps the difference right when the date word has wrapped: built at
    // 65528 and now at 8 gives 16, an age of 2. The division drops the remainder, so a difference
    // of 15 shows as 1.
    const int age =
        static_cast<std::int16_t>(t.game.RelWord(0) - t.game.Word(Ride(t, 2) + kBuilt)) / 8;
    t.CheckEqual(Top(dialog, IDC_RIDE_AGE), age, "slot 2's age shown");
    Pick(dialog, IDC_RIDE_TRAINS, 5);
    Pick(dialog, IDC_RIDE_PRICE, 33);
    // Slot 0 was shown earlier in the same dialog, so a Modify that wrote to the wrong ride could
    // land there. Its price is read before Modify for the comparison afterwards.
    const std::uint16_t slot0Price = t.game.Word(Ride(t, 0) + kRidePrice);
    t.Screenshot("dialog");
    Modify(t, dialog);
    t.CheckEqual(t.game.Byte(Ride(t, 2) + kRideTrains), 5, "slot 2's trains written");
    t.CheckEqual(t.game.Word(Ride(t, 2) + kRidePrice), 33, "slot 2's price written");
    t.CheckEqual(t.game.Word(Ride(t, 0) + kRidePrice), slot0Price, "slot 0 untouched");
}

// Frozen excitement holds against SimPark's drift; unticked and Modify, it drifts again.
void RideFreeze(CScenario& t, const std::string&) {
    // Started without --hold-still, because the scenario needs the ratings to drift.
    if (!t.StartGameAndTrainer("")) return;
    HWND dialog = OpenRideDialog(t);
    if (!dialog) return;
    ChooseRide(dialog, 0);
    t.Click(dialog, IDC_FREEZE_EXCITEMENT);
    t.Check(CScenario::WaitFor([&] { return CScenario::IsChecked(dialog, IDC_FREEZE_EXCITEMENT); },
                               3000),
            "Freeze Excitement ticked");
    Pick(dialog, IDC_RIDE_EXCITEMENT, 1234);
    // Intensity is the control: it is written once by the same Modify but not frozen, so it must
    // move away from 1000 while excitement stays.
    Pick(dialog, IDC_RIDE_INTENSITY, 1000);
    Modify(t, dialog);
    const std::uint32_t r = Ride(t, 0);
    // Three drifts of SimPark's.
    t.Check(HeldFor([&] { return t.game.Word(r + kRideExcitement) == 1234; }, 6000),
            "excitement stays at 12.34");
    t.Check(t.game.Word(r + kIntensity) != 1000 ||
                CScenario::WaitFor([&] { return t.game.Word(r + kIntensity) != 1000; }, 10000),
            "intensity, not frozen, drifts");

    // Ticked for a ride that no Modify has filled, then Cancel: the freeze leaves that ride alone
    // (it used to set Sky Launcher's excitement to 0.00).
    dialog = OpenRideDialog(t);
    if (!dialog) return;
    // No slot was emptied in this scenario, so item 1 is slot 1.
    ChooseRide(dialog, 1);
    t.Click(dialog, IDC_FREEZE_EXCITEMENT);
    t.Check(CScenario::WaitFor([&] { return CScenario::IsChecked(dialog, IDC_FREEZE_EXCITEMENT); },
                               3000),
            "Freeze Excitement ticked for Sky Launcher");
    t.Click(dialog, IDCANCEL);
    t.Check(Closes(dialog), "Cancel closes the dialog");
    const std::uint32_t sky = Ride(t, 1);
    // The wait looks for the wrong outcome and must run out. Three seconds cover several of the
    // once-a-second rewrites, so a freeze at zero would show.
    t.Check(!CScenario::WaitFor([&] { return t.game.Word(sky + kRideExcitement) == 0; }, 3000),
            "Sky Launcher's excitement is not frozen at 0.00");
    t.Check(HeldFor([&] { return t.game.Word(r + kRideExcitement) == 1234; }, 1000),
            "the other ride stays frozen");

    dialog = OpenRideDialog(t);
    if (!dialog) return;
    ChooseRide(dialog, 0);
    t.Check(CScenario::IsChecked(dialog, IDC_FREEZE_EXCITEMENT), "the box shows the freeze");
    t.Click(dialog, IDC_FREEZE_EXCITEMENT);
    // The box must be seen unticked before Modify is clicked, or the dialog could still be read
    // with the freeze on.
    CScenario::WaitFor([&] { return !CScenario::IsChecked(dialog, IDC_FREEZE_EXCITEMENT); }, 3000);
    Modify(t, dialog);
    t.Check(CScenario::WaitFor([&] { return t.game.Word(r + kRideExcitement) != 1234; }, 15000),
            "unfrozen excitement drifts again");
}

// The ALL box: every ride's nausea frozen at the current ride's; shop stalls keep theirs.
void RideAllBox(CScenario& t, const std::string&) {
    if (!t.StartGameAndTrainer("")) return;
    HWND dialog = OpenRideDialog(t);
    if (!dialog) return;
    ChooseRide(dialog, 0);
    t.Click(dialog, IDC_FREEZE_NAUSEA);
    t.Click(dialog, IDC_ALL_RIDES);
    t.Check(CScenario::WaitFor([&] { return CScenario::IsChecked(dialog, IDC_ALL_RIDES); }, 3000),
            "the ALL box ticked");
    Pick(dialog, IDC_RIDE_NAUSEA, 777);
    t.Screenshot("all-rides");
    Modify(t, dialog);
    // True only while each of the first ten slots that is not a shop stall reads 777, so a single
    // drifting ride makes it false. The mode is read afresh on each call.
    auto allAt777 = [&] {
        for (int slot = 0; slot < 10; ++slot) {
            const std::uint32_t r = Ride(t, slot);
            bool shop = t.game.Byte(r + kRideMode) == kShopStall;
            if (!shop && t.game.Word(r + kNausea) != 777) return false;
        }
        return true;
    };
    t.Check(CScenario::WaitFor(allAt777, 3000), "every ride's nausea at 7.77");
    t.Check(HeldFor(allAt777, 4000), "and held there");
    // Checked only after the freeze has been running for some seconds, so that its repeated
    // rewrites are covered as well as the first write.
    for (int slot = 0; slot < 10; ++slot) {
        const std::uint32_t r = Ride(t, slot);
        if (t.game.Byte(r + kRideMode) == kShopStall) {
            t.Check(t.game.Word(r + kNausea) != 777, "a shop stall keeps its nausea");
        }
    }
    // Unticking the ALL box clears every flag; Modify ends the freeze.
    dialog = OpenRideDialog(t);
    if (!dialog) return;
    t.Check(CScenario::IsChecked(dialog, IDC_ALL_RIDES), "the ALL box shows as left");
    t.Click(dialog, IDC_ALL_RIDES);
    CScenario::WaitFor([&] { return !CScenario::IsChecked(dialog, IDC_ALL_RIDES); }, 3000);
    ChooseRide(dialog, 0);
    Modify(t, dialog);
    // One ride leaving 777 is enough to show that the freeze has ended.
    t.Check(CScenario::WaitFor([&] { return !allAt777(); }, 15000), "the rides drift again");
}

void RideWideCommands(CScenario& t, const std::string&) {
    if (!t.StartGameAndTrainer("--hold-still")) return;
    // Prices are kept in slot order without their slots. The later loop meets the stalls in the
    // same order and pairs them up by counting.
    std::vector<std::uint16_t> shopPrices;
    for (int slot = 0; slot < 10; ++slot) {
        if (t.game.Byte(Ride(t, slot) + kRideMode) == kShopStall) {
            shopPrices.push_back(t.game.Word(Ride(t, slot) + kRidePrice));
        }
    }
    t.trainer.Command(ID_RIDES_ALL_FREE);
    t.WaitForNews("All Rides are now Free");
    std::size_t shop = 0;
    for (int slot = 0; slot < 255; ++slot) {
        const std::uint32_t r = Ride(t, slot);
        if (t.game.Byte(r + kRideMode) == kShopStall) {
            // The list covers the first ten slots while the loop runs over 255, so a stall found
            // beyond them has no price to compare with.
            if (shop < shopPrices.size())
                t.CheckEqual(t.game.Word(r + kRidePrice), shopPrices[shop++], "a shop keeps its price");
        } else if (t.game.Word(r + kRidePrice) != 0) {
            // A check is recorded only on a miss, and the loop stops there, so a command that did
            // nothing gives one failure instead of hundreds.
            t.Check(false, "slot " + std::to_string(slot) + " is free");
            break;
        }
    }
    t.trainer.Command(ID_RIDES_TEN_MINUTE_INSPECTIONS);
    t.WaitForNews("Ride Inspections every 10 Minutes");
    for (int slot = 0; slot < 255; ++slot) {
        // Zero is the value of the ten-minute setting. Shop stalls are not exempt here, nor from
        // the build date below.
        if (t.game.Byte(Ride(t, slot) + kInspection) != 0) {
            t.Check(false, "slot " + std::to_string(slot) + " inspected every 10 minutes");
            break;
        }
    }
    t.trainer.Command(ID_RIDES_ALL_NEW);
    t.WaitForNews("All Rides New");
    // The date is read once, after the news, and compared with 255 records. That works only while
    // SimPark's date stands still.
    const std::uint16_t today = t.game.RelWord(0);
    for (int slot = 0; slot < 255; ++slot) {
        if (t.game.Word(Ride(t, slot) + kBuilt) != today) {
            t.Check(false, "slot " + std::to_string(slot) + " built today");
            break;
        }
    }
    t.Screenshot("park");
}

}  // namespace e2e
