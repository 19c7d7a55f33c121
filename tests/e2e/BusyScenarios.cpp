// The commands against SimPark --busy, whose threads keep writing next to the bytes the commands
// write: every bulk command, a few single-value ones and the one-second timers, each back within
// a second, with no revert counted and the game running after it. The records are stated here
// from the game's side.
#include "tests/e2e/BusyScenarios.h"

#include <initializer_list>
#include <memory>
#include <string>

#include "res/resource.h"
#include "tests/e2e/BusyGame.h"
#include "tests/e2e/GameSide.h"

namespace e2e {

namespace {

constexpr std::uint32_t kMapStore = 0x10;
constexpr std::uint32_t kRecords = 0x180014;
constexpr std::uint32_t kRecordSize = 256;
constexpr std::uint32_t kListHead = 0x3F1018;
constexpr std::uint8_t kShopStall = 15;
constexpr const char* kHomePage = "https://tarvix-trainer.example/";  // Renew Park Data's news

struct MenuCommand {
    const char* what;
    int id;
    const char* news;
    // Each run holds the game or writes to it once; a hold meets a thread being made, and a single
    // write a counter on the move, only now and then.
    int times = 3;
    // Run only when the row before went through: it needs what that one left (a hang starts the
    // game and the trainer afresh).
    bool afterPrevious = false;
};

// False when the last row was not run or the game had to be started afresh after it.
template <std::size_t N>
bool RunMenu(CBusyGame& busy, const MenuCommand (&commands)[N]) {
    bool previous = true;
    for (const MenuCommand& c : commands) {
        if (c.afterPrevious && !previous) continue;
        previous = busy.Menu(c.what, c.id, c.news, c.times);
    }
    return previous;
}

LRESULT Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    DWORD_PTR result = 0;
    SendMessageTimeoutA(window, message, wParam, lParam, SMTO_ABORTIFHUNG, 5000, &result);
    return static_cast<LRESULT>(result);
}

void Tick(CScenario& t, HWND dialog, int id, bool ticked) {
    if (CScenario::IsChecked(dialog, id) != ticked) t.Click(dialog, id);
    t.Check(CScenario::WaitFor([&] { return CScenario::IsChecked(dialog, id) == ticked; }, 3000),
            "box " + std::to_string(id) + (ticked ? " is ticked" : " is clear"));
}

// Writes into SimPark from outside, where no busy counter shares the word.
void Poke(CScenario& t, std::uint32_t address, const void* data, std::uint32_t length) {
    DWORD process = 0;
    GetWindowThreadProcessId(t.game.Window(), &process);
    HANDLE handle = OpenProcess(PROCESS_VM_WRITE | PROCESS_VM_OPERATION, FALSE, process);
    SIZE_T written = 0;
    if (handle != nullptr) {
        WriteProcessMemory(handle, reinterpret_cast<void*>(address), data, length, &written);
        CloseHandle(handle);
    }
}

// A timer's passes, seen by what each puts right: `spoil` undoes the timer's work in one place,
// `mended` tells when a pass has done it again. True once `passes` were seen.
std::function<bool()> Passes(int passes, std::function<void()> spoil,
                             std::function<bool()> mended) {
    auto seen = std::make_shared<int>(0);
    auto spoiled = std::make_shared<bool>(false);
    return [=] {
        if (!*spoiled) {
            spoil();
            *spoiled = true;
        } else if (mended()) {
            ++*seen;
            *spoiled = false;
        }
        return *seen >= passes;
    };
}

// An options dialog opened from `command`, every box of `boxes` ticked and its timer box as
// `timer` says; nullptr when it did not open.
HWND OpenOptions(CScenario& t, CBusyGame& busy, int command, std::initializer_list<int> boxes,
                 int timerBox, bool timer) {
    HWND dialog = busy.OpenDialog(command, *boxes.begin());
    if (dialog == nullptr) return nullptr;
    for (int id : boxes) Tick(t, dialog, id, true);
    Tick(t, dialog, timerBox, timer);
    return dialog;
}

// The first guest of the list, by its record's address.
std::uint32_t FirstGuest(CScenario& t) {
    std::uint16_t index = t.game.RelWord(kListHead);
    for (int visits = 0; index < 10000 && visits < 10000; ++visits) {
        const std::uint32_t r = t.game.Base() + kRecords + kRecordSize * index;
        if (t.game.Byte(r) == 1 && t.game.Byte(r + 0x2D) == 0) return r;
        index = t.game.Word(r + 4);
    }
    return 0;
}

std::uint32_t Ride(CScenario& t, int slot) {
    return t.game.Base() + kRides + kRideSize * static_cast<std::uint32_t>(slot);
}

}  // namespace

// Over the full map: the land commands, and the upkeep by Modify, and with its timer on (its
// first pass runs at once, the next half an hour later).
void BusyMap(CScenario& t, const std::string&) {
    CBusyGame busy(t, "--busy --crowd --full-map");
    if (!busy.Start()) return;
    const MenuCommand commands[] = {
        {"Own All Land", ID_LAND_OWN_ALL, "All Land Owned"},
        {"Remove Property Boundary", ID_LAND_REMOVE_BOUNDARY, "Property Boundary Removed"},
        {"Zero ALL Clearances", ID_LAND_ZERO_CLEARANCES, "All Clearances Set to Zero"},
    };
    RunMenu(busy, commands);
    for (const bool timer : {false, true}) {
        HWND dialog = OpenOptions(t, busy, ID_PARK_MODIFY_OPTIONS,
                                  {IDC_MOW_GRASS, IDC_EMPTY_TRASHCANS, IDC_WATER_GARDENS},
                                  IDC_PARK_SET_ON_TIMER, timer);
        if (dialog == nullptr) return;
        // A pass on the timer is silent, the first included.
        busy.Button(timer ? "the park options' Modify, the timer on" : "the park options' Modify",
                    dialog, IDOK, timer ? "" : "Park Modified");
    }
}

// Over the crowd: the guest and staff commands, the guest options' Modify and their timer.
void BusyPeople(CScenario& t, const std::string&) {
    CBusyGame busy(t, "--busy --crowd");
    if (!busy.Start()) return;
    const MenuCommand commands[] = {
        {"Epidemic", ID_DISASTER_EPIDEMIC, "Guests Say Your Burgers Taste Funny"},
        {"Riot", ID_DISASTER_RIOT, "Guests Are Rioting"},
        {"Spontaneous Combustion", ID_DISASTER_COMBUSTION, "\"It's Rather Hot In This Park!\""},
        {"Stop Disaster", ID_DISASTER_STOP, "Disasters Stopped"},
        {"Lunch Time", ID_LUNCH_TIME, "Guests Are Hungry"},
        {"Give Guests Balloons", ID_GUESTS_BALLOONS, "Guests Now Have Balloons"},
        {"Give Guests Park Maps", ID_GUESTS_PARK_MAPS, "Guests Now Have a Park Map"},
        {"Fast Staff", ID_STAFF_FAST, "Staff Will Now Work Faster"},
    };
    RunMenu(busy, commands);
    for (const bool timer : {false, true}) {
        HWND dialog = OpenOptions(t, busy, ID_GUESTS_MODIFY_OPTIONS,
                                  {IDC_MAKE_HAPPY, IDC_MAKE_ENERGETIC, IDC_REDUCE_HUNGER,
                                   IDC_REDUCE_THIRST, IDC_REDUCE_BATHROOM, IDC_REDUCE_NAUSEA,
                                   IDC_MAKE_RICH, IDC_MAKE_MACHO, IDC_MAKE_PATIENT},
                                  IDC_GUEST_SET_ON_TIMER, timer);
        if (dialog == nullptr) return;
        if (!busy.Button(
                timer ? "the guest options' Modify, the timer on" : "the guest options' Modify",
                dialog, IDOK, timer ? "" : "Guests Modified")) {
            return;
        }
        if (!timer) busy.Menu("Modify Guests", ID_GUESTS_MODIFY, "Guests Modified");
    }
    // Make Rich gives every guest $1,000.00 at each pass, every 20 s.
    const std::uint32_t cash = FirstGuest(t) + 0xA0;
    const std::uint32_t poor = 10, rich = 10000;
    busy.Timer(
        "the guest options' timer", 22000,
        Passes(
            1, [&] { Poke(t, cash, &poor, 4); }, [&] { return t.game.Dword(cash) == rich; }));
}

// Single values, the ride-wide commands, the special build mode and the one-second freezes.
void BusyParkAndRides(CScenario& t, const std::string&) {
    CBusyGame busy(t, "--busy");
    if (!busy.Start()) return;
    const MenuCommand commands[] = {
        {"Sunny", ID_WEATHER_SUNNY, "Sunny Weather", 5},
        {"Zero Interest Rate", ID_PARK_ZERO_INTEREST, "Interest Rate Set to Zero", 5},
        {"Make All Rides Free", ID_RIDES_ALL_FREE, "All Rides are now Free"},
        {"Ten-Minute Inspections", ID_RIDES_TEN_MINUTE_INSPECTIONS,
         "Ride Inspections every 10 Minutes"},
        {"Make All Rides New", ID_RIDES_ALL_NEW, "All Rides New"},
        {"Power Surge", ID_DISASTER_POWER_SURGE, "Reports Of A Power Surge"},
        {"Renew Park Data", ID_PARK_RENEW_DATA, kHomePage},
        // A toggle, once each way.
        {"Freeze Park Rating", ID_FREEZE_RATING, "Park Rating Frozen at 999", 1},
        {"Unfreeze Park Rating", ID_FREEZE_RATING, "Park Rating Unfrozen", 1, true},
    };
    RunMenu(busy, commands);
    for (const char* fee : {"250", "300"}) {
        HWND dialog = busy.OpenDialog(ID_PARK_ENTRY_FEE, IDC_ENTRY_FEE);
        if (dialog == nullptr) return;
        Send(GetDlgItem(dialog, IDC_ENTRY_FEE), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(fee));
        busy.Button(std::string("Set Entry Fee ") + fee, dialog, IDOK,
                    "Park Admission Fee Modified");
    }
    t.Screenshot("busy");

    // The last items: what SimPark builds once the mode has begun.
    if (busy.Menu("Begin Special Build Mode", ID_BUILD_BEGIN, "Begin Building")) {
        const std::uint32_t store = t.game.Base() + kMapStore;
        std::uint32_t free = 0;
        while (free < 0x10000 &&
               (t.game.Dword(store + 8 * free) | t.game.Dword(store + 8 * free + 4)))
            ++free;
        PostMessageA(t.game.Window(), WM_CHAR, 'b', 0);
        if (t.Check(CScenario::WaitFor([&] { return t.game.Byte(store + 8 * free) != 0; }, 5000),
                    "SimPark builds at slot " + std::to_string(free))) {
            const MenuCommand build[] = {
                {"Stack Scenery", ID_BUILD_STACK_SCENERY, "Scenery Stacked"},
                {"Sink Scenery", ID_BUILD_SINK_SCENERY, "Scenery Sunk to Bottom of Map", 3, true},
                {"Move Scenery to the set height", ID_BUILD_BASE_HEIGHT,
                 "Scenery Moved to set Height", 3, true},
                {"Double Wide Paths", ID_BUILD_DOUBLE_WIDE_PATHS, "Single Paths Converted", 3,
                 true},
                {"Roads", ID_BUILD_ROADS, "Double Paths Converted To Roads", 3, true},
                {"Indestructible Track", ID_BUILD_INDESTRUCTIBLE_TRACK, "Track Now Indestructable",
                 3, true},
                {"Zero ALL Clearances, the last items", ID_LAND_ZERO_CLEARANCES,
                 "All Clearances Set to Zero", 3, true},
                {"Build Thru", ID_BUILD_THRU, "You Can Now Build Thru The Last Items", 3, true},
                {"End Special Build Mode", ID_BUILD_END, "Special Build Mode Ended", 1, true},
            };
            RunMenu(busy, build);
        }
    }

    // Freeze Time sets the time of day back every second; SimPark's clock runs on in between.
    if (busy.Menu("Freeze Time", ID_FREEZE_TIME, "Time Frozen")) {
        auto clock = std::make_shared<std::uint32_t>(t.game.RelDword(0));
        auto resets = std::make_shared<int>(0);
        const bool timed = busy.Timer("the time freeze", 4000, [&t, clock, resets] {
            // The date word, then the time word: a pass sets the time back and leaves the date;
            // the clock's own run over into the next day moves the date.
            const std::uint32_t now = t.game.RelDword(0);
            if ((now & 0xFFFF) == (*clock & 0xFFFF) && (now >> 16) < (*clock >> 16)) ++*resets;
            *clock = now;
            return *resets >= 2;
        });
        if (timed) busy.Menu("Unfreeze Time", ID_FREEZE_TIME, "Time Unfrozen");
    }

    // Every statistic of every ride frozen at the current ride's.
    HWND dialog = busy.OpenDialog(ID_RIDES_MODIFY_OPTIONS, IDC_CURRENT_RIDE);
    if (dialog == nullptr) return;
    HWND ride = GetDlgItem(dialog, IDC_CURRENT_RIDE);
    Send(ride, CB_SETCURSEL, 0, 0);
    Send(dialog, WM_COMMAND, MAKEWPARAM(IDC_CURRENT_RIDE, CBN_SELCHANGE),
         reinterpret_cast<LPARAM>(ride));
    for (int id : {IDC_FREEZE_EXCITEMENT, IDC_FREEZE_INTENSITY, IDC_FREEZE_NAUSEA,
                   IDC_FREEZE_RIDE_AGE, IDC_ALL_RIDES}) {
        Tick(t, dialog, id, true);
    }
    HWND nausea = GetDlgItem(dialog, IDC_RIDE_NAUSEA);
    Send(nausea, LB_SETTOPINDEX, 777, 0);
    Send(nausea, LB_SETCURSEL, 777, 0);
    Send(dialog, WM_COMMAND, MAKEWPARAM(IDC_RIDE_NAUSEA, LBN_SELCHANGE),
         reinterpret_cast<LPARAM>(nausea));
    if (!busy.Button("the ride options' Modify, every ride frozen", dialog, IDOK,
                     "Ride Modified")) {
        return;
    }
    // SimPark's ratings drift every 2 s; frozen, they are back at the freeze's within a second.
    const DWORD start = GetTickCount();
    busy.Timer("the ride freeze", 6000, [&] {
        if (GetTickCount() - start < 3000) return false;
        for (int slot = 0; slot < 10; ++slot) {
            const std::uint32_t r = Ride(t, slot);
            if (t.game.Byte(r) != 0xFF && t.game.Byte(r + 0x004) != kShopStall &&
                t.game.Word(r + 0x144) != 777) {
                return false;
            }
        }
        return true;
    });
    // Home Time last: it closes the park and the rides and sends the guests home.
    busy.Menu("Home Time", ID_HOME_TIME, "Time To Go Home!");
}

}  // namespace e2e
