// The park commands, shows and films and the messages against SimPark. What the game holds is
// stated here from the game's side: relative addresses are added to the build's data base.
#include "tests/e2e/ParkScenarios.h"

#include <string>
#include <vector>

#include "res/resource.h"
#include "sim/GameLayout.h"
#include "tests/e2e/GameSide.h"

namespace e2e {

namespace {

// The park's values where the game keeps them, by SimPark's names.
using sim::kCampaigns;
using sim::kDataEnd;
using sim::kEntryFee;
using sim::kMapStore;
using sim::kParkFault;
using sim::kParkOpen;
using sim::kParkRating;
using sim::kWeather;
using sim::kWeatherHook;
// RenewParkData takes this news text as the sign that its command has finished, so the checks
// after it read settled data.
constexpr const char* kHomePage = "https://tarvix-trainer.example/";

// Replaces the whole text of a control in the trainer's dialog. Windows carries the string of
// WM_SETTEXT over to the other process. The time limit keeps a hung trainer from blocking the
// scenario; the result is not looked at, so a text that did not arrive shows up in the checks that
// follow.
void SetText(HWND dialog, int id, const std::string& text) {
    DWORD_PTR result = 0;
    SendMessageTimeoutA(GetDlgItem(dialog, id), WM_SETTEXT, 0,
                        reinterpret_cast<LPARAM>(text.c_str()), SMTO_ABORTIFHUNG, 2000, &result);
}

// The dialog belongs to another process and goes away some time after the click, so its handle is
// polled for up to 5 s. False means it was still there at the end; callers pass that to Check.
bool Closes(HWND dialog) {
    return CScenario::WaitFor([&] { return !IsWindow(dialog); }, 5000);
}

// Takes an offset from the data base, while game.Bytes takes an absolute address. An address that
// already has the base in it, such as those from UsedRides, must not be passed here.
std::vector<std::uint8_t> RelBytes(CScenario& t, std::uint32_t offset, std::uint32_t length) {
    return t.game.Bytes(t.game.Base() + offset, length);
}

// The ride slots in use, by their first byte.
std::vector<std::uint32_t> UsedRides(CScenario& t) {
    std::vector<std::uint32_t> rides;
    // A first byte of 0xFF marks a free slot, and gaps between used slots are allowed for. The
    // addresses collected are absolute, so callers read them with Byte, Word and Dword rather than
    // the Rel forms.
    for (std::uint32_t slot = 0; slot < 255; ++slot) {
        const std::uint32_t r = t.game.Base() + kRides + kRideSize * slot;
        if (t.game.Byte(r) != 0xFF) rides.push_back(r);
    }
    return rides;
}

}  // namespace

// One function serves four scenarios: the string argument picks the row, and the row gives the
// command, the news text and the bytes to expect.
void Weather(CScenario& t, const std::string& kind) {
    struct Row {
        const char* kind;
        int command;
        const char* news;
        int pairs[5];  // -1: left as it was
    };
    const Row rows[] = {
        {"sunny", ID_WEATHER_SUNNY, "Sunny Weather", {0, 34, 0, 0, 0}},
        {"rainy", ID_WEATHER_RAINY, "Rainy Weather", {4, -1, 0, 1, 1}},
        {"stormy", ID_WEATHER_STORMY, "Stormy Weather", {5, -1, 2, 2, -1}},
        {"night", ID_WEATHER_NIGHT, "Night Time", {2, 21, -1, 2, 0}},
    };
    for (const Row& row : rows) {
        if (kind != row.kind) continue;
        if (!t.StartGameAndTrainer("--hold-still")) return;
        // Read before the command, since pairs marked -1 must keep exactly the bytes they had. For
        // "rainy" the outcome is 4 4, then the two old bytes, then 0 0 1 1 1 1.
        std::vector<std::uint8_t> expected = RelBytes(t, kWeather, 10);
        for (int p = 0; p < 5; ++p) {
            if (row.pairs[p] < 0) continue;
            expected[2 * p] = expected[2 * p + 1] = static_cast<std::uint8_t>(row.pairs[p]);
        }
        t.trainer.Command(row.command);
        t.WaitForNews(row.news);
        t.Check(RelBytes(t, kWeather, 10) == expected, "the five weather pairs");
        // This address is absolute: it is read with Dword and no base is added, unlike kWeather
        // above.
        t.CheckEqual(t.game.Dword(kWeatherHook), 0x0069F97F, "the weather companion dword");
        t.Screenshot(row.kind);
        return;
    }
    // Reached when no row matches, so a misspelt kind fails instead of passing without a single
    // check.
    t.Check(false, "no weather " + kind);
}

// In a running park the weather changes every 30 s; frozen, the weather now stays.
void FreezeWeather(CScenario& t, const std::string&) {
    // Started without --hold-still, because the test proves something only while the game itself
    // is changing the weather.
    if (!t.StartGameAndTrainer("")) return;
    t.trainer.Command(ID_FREEZE_WEATHER);
    t.WaitForNews("Weather Frozen");
    // The baseline is read after the news item, when the freeze is already on; an earlier reading
    // could be out of date by one weather change.
    const std::vector<std::uint8_t> pairs = RelBytes(t, kWeather, 10);
    for (int p = 0; p < 5; ++p) {
        t.CheckEqual(pairs[2 * p + 1], pairs[2 * p],
                     "second byte of pair " + std::to_string(p + 1));
    }
    bool held = true;
    for (int i = 0; i < 66 && held; ++i) {  // 33 s: at least one weather change
        Sleep(500);
        const std::vector<std::uint8_t> now = RelBytes(t, kWeather, 10);
        // Only the first byte of each pair is compared with the baseline. The first difference
        // clears held, which also ends the outer loop early.
        for (int p = 0; p < 5; ++p) held &= now[2 * p] == pairs[2 * p];
    }
    t.Check(held, "the weather stays as it was frozen");
    t.Screenshot("frozen");
    t.trainer.Command(ID_FREEZE_WEATHER);
    t.WaitForNews("Weather Unfrozen");
}

// The clock runs 5120 time units a second and the date steps every 12.8 s; frozen, neither.
void FreezeTime(CScenario& t, const std::string&) {
    if (!t.StartGameAndTrainer("")) return;
    t.trainer.Command(ID_FREEZE_TIME);
    t.WaitForNews("Time Frozen");
    // The word at offset 0 is the date and the word at offset 2 the time within it. 65536 units at
    // 5120 a second make the 12.8 s of one date step, so the 14 s watched below would include a
    // step if time were running.
    const std::uint16_t date = t.game.RelWord(0x0);
    std::uint16_t highest = 0;
    for (int i = 0; i < 28; ++i) {  // 14 s
        Sleep(500);
        highest = std::max(highest, t.game.RelWord(0x2));
        t.CheckEqual(t.game.RelWord(0x0), date, "the date while time is frozen");
    }
    // 0x4000 is 16384 units, or 3.2 s of running clock. The frozen clock may therefore creep up
    // between two ticks of the freeze, but a freeze that stopped putting it back would pass this
    // limit well within the 14 s.
    t.Check(highest < 0x4000, "the time word stays near 0: at most " + Hex(highest));
    t.Screenshot("frozen");
    t.trainer.Command(ID_FREEZE_TIME);
    t.WaitForNews("Time Unfrozen");
    // 0x6000 is 24576 units, 4.8 s from zero and above the limit allowed while frozen, so it is
    // reached only by a clock that is really running. The 8 s leave room for that.
    t.Check(CScenario::WaitFor([&] { return t.game.RelWord(0x2) > 0x6000; }, 8000),
            "the clock runs again");
}

// The rating drifts by up to 4 every 5 s; frozen, it is put back to 999 every second.
void FreezeParkRating(CScenario& t, const std::string&) {
    if (!t.StartGameAndTrainer("")) return;
    t.trainer.Command(ID_FREEZE_RATING);
    t.WaitForNews("Park Rating Frozen at 999");
    int lowest = 999;
    // The 8 s are longer than the 5 s between drifts, so at least one falls inside. Sampling every
    // 200 ms, well under the second between two put-backs, gives a good chance of seeing the
    // drifted value.
    for (int i = 0; i < 40; ++i) {  // 8 s
        Sleep(200);
        lowest = std::min<int>(lowest, t.game.RelWord(kParkRating));
    }
    // One drift takes 999 down to 995 at the lowest; anything below means that two drifts added up
    // without a put-back between them.
    t.Check(lowest >= 995, "the rating stays at 999 but for one drift: " + std::to_string(lowest));
    t.Screenshot("frozen");
    t.trainer.Command(ID_FREEZE_RATING);
    t.WaitForNews("Park Rating Unfrozen");
    // Falling below 995 takes at least two drifts with no put-back, for example 999, 995, 991. At
    // one drift every 5 s, 12 s has room for two.
    t.Check(CScenario::WaitFor([&] { return t.game.RelWord(kParkRating) < 995; }, 12000),
            "the rating drifts again");
}

void Advertisements(CScenario& t, const std::string&) {
    if (!t.StartGameAndTrainer("--hold-still")) return;
    // One byte for each campaign, zero where none runs. Here the first and the fifth run, with
    // different values, so the renewal has to bring both to the same number.
    const std::vector<std::uint8_t> running = {3, 0, 0, 0, 5, 0};
    t.Check(RelBytes(t, kCampaigns, 6) == running, "two campaigns run");
    t.trainer.Command(ID_ADS_RENEW);
    t.WaitForNews("Advertisements Renewed");
    // 3 and 5 both become 6 while the zeros stay zero: renewing must not start a campaign that was
    // not running.
    t.Check(RelBytes(t, kCampaigns, 6) == std::vector<std::uint8_t>{6, 0, 0, 0, 6, 0},
            "the running campaigns renewed, the others left");
    // The same command switches the freeze on and off. It is off again before the cancel, so the
    // zeros checked next are reached with no freeze at work.
    t.trainer.Command(ID_ADS_FREEZE);
    t.WaitForNews("Advertisements Frozen");
    t.trainer.Command(ID_ADS_FREEZE);
    t.WaitForNews("Advertisements Unfrozen");
    t.trainer.Command(ID_ADS_CANCEL);
    t.WaitForNews("Advertisements Cancelled");
    // The parentheses build six zeros; with braces, {6, 0} would be a vector of the two bytes 6
    // and 0.
    t.Check(RelBytes(t, kCampaigns, 6) == std::vector<std::uint8_t>(6, 0), "every campaign ended");
    // With none running, renewing writes nothing and still confirms.
    t.trainer.Command(ID_ADS_RENEW);
    t.WaitForNews("Advertisements Renewed");
    t.Check(RelBytes(t, kCampaigns, 6) == std::vector<std::uint8_t>(6, 0), "still none runs");
}

void OpenClosePark(CScenario& t, const std::string&) {
    if (!t.StartGameAndTrainer("--hold-still")) return;
    // The command toggles, so the start state decides which news text comes first. Were the park
    // closed at the start, the two texts below would come in the opposite order.
    t.CheckEqual(t.game.RelByte(kParkOpen), 1, "the park is open");
    t.trainer.Command(ID_PARK_OPEN_CLOSE);
    t.WaitForNews("Park Now Closed");
    t.CheckEqual(t.game.RelByte(kParkOpen), 0, "the park-open byte");
    t.Screenshot("closed");
    t.trainer.Command(ID_PARK_OPEN_CLOSE);
    t.WaitForNews("Park Now Open");
    t.CheckEqual(t.game.RelByte(kParkOpen), 1, "the park-open byte");
}

void FixPark(CScenario& t, const std::string&) {
    if (!t.StartGameAndTrainer("--hold-still")) return;
    // Without this reading, a fault byte that was zero from the start would let the check after
    // the command pass although nothing was done.
    t.CheckEqual(t.game.RelByte(kParkFault), 2, "the park's fault byte before");
    t.trainer.Command(ID_PARK_FIX);
    t.WaitForNews("Park Has Been Fixed");
    t.CheckEqual(t.game.RelByte(kParkFault), 0, "the fault byte");
    // Guards the width of the write: zeros running over into this neighbour would turn its 1 into
    // 0 and close the park.
    t.CheckEqual(t.game.RelByte(kParkOpen), 1, "the park-open byte beside it");
}

void ResetDate(CScenario& t, const std::string&) {
    if (!t.StartGameAndTrainer("--hold-still")) return;
    const std::vector<std::uint32_t> rides = UsedRides(t);
    // With an empty list the loop over the build dates would run no check at all and the scenario
    // would pass on nothing.
    t.Check(!rides.empty(), "SimPark has rides");
    t.trainer.Command(ID_PARK_RESET_DATE);
    t.WaitForNews("Date Reset");
    // One dword covers both words, the date at offset 0 and the time at offset 2. It can be
    // compared with exactly zero because the game is held still; a running clock would have moved
    // on by now.
    t.CheckEqual(t.game.RelDword(0x0), 0, "the date and time words");
    for (std::uint32_t r : rides)
        t.CheckEqual(t.game.Word(r + 0x180), 0, "build date at " + Hex(r));
    t.Screenshot("reset");
}

// The rides' records reset, the date too, and of the news queue only the home page is left.
void RenewParkData(CScenario& t, const std::string&) {
    if (!t.StartGameAndTrainer("--hold-still")) return;
    // The slots are listed before the command, so the records checked afterwards are those that
    // were in use when it was given.
    const std::vector<std::uint32_t> rides = UsedRides(t);
    t.trainer.Command(ID_PARK_RENEW_DATA);
    t.WaitForNews(kHomePage);
    // The queue from 0x4644C0 up to kDataEnd must be zero. The comparison vector takes its size
    // from the bytes read, so the two always have the same length.
    const std::vector<std::uint8_t> rest = RelBytes(t, 0x4644C0, kDataEnd - 0x4644C0);
    t.Check(rest == std::vector<std::uint8_t>(rest.size(), 0), "the rest of the queue is empty");
    t.CheckEqual(t.game.RelDword(0x0), 0, "the date and time words");
    t.CheckEqual(t.game.RelWord(0x3F23A0), 0, "park word at 0x3F23A0");
    t.CheckEqual(t.game.RelWord(0x44AAC4), 1, "park word at 0x44AAC4");
    t.CheckEqual(t.game.RelWord(0x3F239C), 0, "park word at 0x3F239C");
    for (std::uint32_t r : rides) {
        t.CheckEqual(t.game.Word(r + 0x180), 0, "build date at " + Hex(r));
        t.CheckEqual(t.game.Byte(r + 0x188), 100, "byte +0x188 at " + Hex(r));
        // The two dwords are joined with OR, which gives zero only if both are zero; one check
        // thus covers both, though a failure does not tell which one was left.
        t.CheckEqual(t.game.Dword(r + 0x150) | t.game.Dword(r + 0x1B0), 0, "totals at " + Hex(r));
    }
    t.Screenshot("renewed");
}

namespace {

// The ids, ends included, that count as flowers: 77 does, 78 does not. The id is byte 4 of an
// element and means this only for the element type that Upkept tests first.
bool IsFlower(std::uint8_t id) {
    return (id >= 65 && id <= 77) || (id >= 172 && id <= 178) || id == 201 || id == 202;
}

// The store as the upkeep leaves it: grass mown, full bins emptied, flower beds watered; each
// count tells how many elements of that kind it changes.
std::vector<std::uint8_t> Upkept(std::vector<std::uint8_t> store, int changed[3]) {
    // The store is a row of 8-byte elements. It is passed by value, so the caller's snapshot stays
    // as it was and can still be compared after Cancel. The counts are added to and must start at
    // zero; their order is bins, grass, flower beds.
    for (std::size_t e = 0; e + 8 <= store.size(); e += 8) {
        // Four zero bytes at the start of an element mark the end of the used part, and what lies
        // behind is expected unchanged. The first element is exempt, so a store that begins with
        // zeros is still walked.
        if (e > 0 && (store[e] | store[e + 1] | store[e + 2] | store[e + 3]) == 0) break;
        const std::uint8_t type = store[e];
        // Byte 7 counts as a bin to empty from 0xF0 to 0xFE, and only where byte 5 is not zero. So
        // 0xF3 becomes 0xFF and is counted, while 0xEF and an already empty 0xFF are left alone
        // and not counted.
        if (type >= 0x04 && type <= 0x07 && store[e + 5] != 0 && store[e + 7] >= 0xF0 &&
            store[e + 7] <= 0xFE) {
            store[e + 7] = 0xFF;
            ++changed[0];
        }
        if (type <= 0x01) {
            // The count comes before the clearing, since afterwards there would be nothing left to
            // tell a changed element from one that was zero already.
            changed[1] += store[e + 6] != 0;
            store[e + 6] = 0;
        }
        // The mask ignores the two lowest and the two highest bits of the type: 0x0C, 0x0F and
        // 0x4D pass, 0x10 and 0x1C do not. The bin and grass tests above compare the whole byte
        // instead.
        if ((type & 0x3C) == 0x0C && IsFlower(store[e + 4])) {
            changed[2] += store[e + 5] != 0;
            store[e + 5] = 0;
        }
    }
    return store;
}

}  // namespace

void ParkOptions(CScenario& t, const std::string&) {
    if (!t.StartGameAndTrainer("--hold-still")) return;
    const std::uint32_t storeLength = 0x20000;  // more than SimPark's map uses
    const std::vector<std::uint8_t> before = RelBytes(t, kMapStore, storeLength);
    int changed[3] = {};
    const std::vector<std::uint8_t> expected = Upkept(before, changed);
    // Each kind must have something to change, or the later comparison would pass even if the
    // trainer skipped that kind.
    t.Check(changed[0] > 0, "SimPark has bins to empty");
    t.Check(changed[1] > 0, "SimPark has grass to mow");
    t.Check(changed[2] > 0, "SimPark has flowers to water");

    t.trainer.Command(ID_PARK_MODIFY_OPTIONS);
    HWND dialog = WaitForDialogWith(t, IDC_MOW_GRASS);
    if (!dialog) return;
    t.Check(!IsWindowEnabled(GetDlgItem(dialog, IDC_CLEAR_PATHS)), "Clear Paths is disabled");
    t.Check(!IsWindowEnabled(GetDlgItem(dialog, IDC_REPAIR_VANDALISM)),
            "Repair Vandalism is disabled");
    for (int id : {IDC_MOW_GRASS, IDC_WATER_GARDENS, IDC_EMPTY_TRASHCANS}) {
        t.Click(dialog, id);
        // The tick is awaited before the next box is clicked, so a click that had no effect is
        // reported for its own box.
        t.Check(CScenario::WaitFor([&] { return CScenario::IsChecked(dialog, id); }, 3000),
                "box " + std::to_string(id) + " is ticked");
    }
    t.Screenshot("dialog");
    // Cancel keeps the choices and writes nothing.
    t.Click(dialog, IDCANCEL);
    t.Check(Closes(dialog), "Cancel closes the dialog");
    // Nothing is expected to happen, so there is no event to wait for; the pause gives an unwanted
    // write time to land before the map is read.
    Sleep(300);
    t.Check(RelBytes(t, kMapStore, storeLength) == before, "Cancel leaves the map alone");

    // This command opens no dialog and works with the choices ticked before Cancel, which shows
    // that Cancel did keep them.
    t.trainer.Command(ID_PARK_MODIFY);
    t.WaitForNews("Park Modified");
    t.Check(RelBytes(t, kMapStore, storeLength) == expected,
            "Modify Park mows, waters and empties, and writes nothing else");

    // The choices are shown again; Modify applies them once more.
    t.trainer.Command(ID_MESSAGE_CLEAR);
    // The queue has to be empty first: "Park Modified" is awaited again below, and the item from
    // the first run would satisfy that wait at once.
    t.Check(CScenario::WaitFor([&] { return t.game.News().empty(); }, 5000), "queue cleared");
    t.trainer.Command(ID_PARK_MODIFY_OPTIONS);
    dialog = WaitForDialogWith(t, IDC_MOW_GRASS);
    if (!dialog) return;
    for (int id : {IDC_MOW_GRASS, IDC_WATER_GARDENS, IDC_EMPTY_TRASHCANS}) {
        t.Check(CScenario::IsChecked(dialog, id), "box " + std::to_string(id) + " kept");
    }
    t.Check(!CScenario::IsChecked(dialog, IDC_PARK_SET_ON_TIMER), "the timer box stays clear");
    t.Click(dialog, IDOK);
    t.Check(Closes(dialog), "Modify closes the dialog");
    t.WaitForNews("Park Modified");
}

void EntryFee(CScenario& t, const std::string&) {
    if (!t.StartGameAndTrainer("--hold-still")) return;
    t.CheckEqual(t.game.RelWord(kEntryFee), 200, "the fee before");
    const struct {
        const char* typed;
        // The second row goes one over the limit: 10001 is accepted by the dialog but written as
        // 10000.
        int fee;
    } rows[] = {{"250", 250}, {"10001", 10000}};
    for (const auto& row : rows) {
        t.trainer.Command(ID_PARK_ENTRY_FEE);
        HWND dialog = WaitForDialogWith(t, IDC_ENTRY_FEE);
        if (!dialog) return;
        // The field starts at 0 at every opening and does not show the current fee; in the second
        // pass the fee is already 250.
        t.CheckText(CScenario::WindowText(GetDlgItem(dialog, IDC_ENTRY_FEE)), "0",
                    "a fresh dialog's field");
        SetText(dialog, IDC_ENTRY_FEE, row.typed);
        t.Screenshot(std::string("typed-") + row.typed);
        t.Click(dialog, IDOK);
        t.Check(Closes(dialog), "Modify closes the dialog");
        t.WaitForNews("Park Admission Fee Modified");
        t.CheckEqual(t.game.RelWord(kEntryFee), row.fee, std::string("the fee for ") + row.typed);
        // Both passes wait for the same news text, so the old item must go before the next one.
        // After the last pass this also leaves the queue empty, which the "nothing posted" check
        // below relies on.
        t.trainer.Command(ID_MESSAGE_CLEAR);
        CScenario::WaitFor([&] { return t.game.News().empty(); }, 5000);
    }
    // An empty field is no number: the platform says so, and nothing is written or posted.
    t.trainer.Command(ID_PARK_ENTRY_FEE);
    HWND dialog = WaitForDialogWith(t, IDC_ENTRY_FEE);
    if (!dialog) return;
    SetText(dialog, IDC_ENTRY_FEE, "");
    t.Click(dialog, IDOK);
    HWND box = WaitForBoxOver(t, dialog);
    if (!t.Check(box != nullptr, "a message box for the empty field")) return;
    t.CheckText(CScenario::MessageBoxText(box), "Please enter an integer.", "its text");
    t.Screenshot("not-a-number");
    t.Click(box, IDOK);
    t.Check(Closes(box), "OK closes the box");
    Sleep(300);
    t.Check(IsWindow(dialog) != FALSE, "the entry fee dialog stays open");
    // 10000 is what the last row of the loop left behind; an empty field taken as zero would show
    // here.
    t.CheckEqual(t.game.RelWord(kEntryFee), 10000, "the fee is unchanged");
    t.CheckText(t.game.News(), "", "nothing posted");
    t.Click(dialog, IDCANCEL);
    t.Check(Closes(dialog), "Cancel closes the dialog");
    t.CheckEqual(t.game.RelWord(kEntryFee), 10000, "Cancel writes nothing");
}

void ShowsAndFilms(CScenario& t, const std::string& build) {
    if (!t.StartGameAndTrainer("--version=" + build + " --hold-still")) return;
    const GameBuild& layout = BuildOf(build);
    // The lengths in bytes of the seven texts in the game. The titles below are padded with
    // spaces, or cut, to exactly these lengths, so that nothing of a longer earlier title remains:
    // "Batman Theme" has 12 characters and gets two spaces to fill 14.
    const std::uint32_t widths[7] = {25, 22, 21, 24, 24, 14, 14};
    // Entries 2 to 8 of rowAddress hold the places of the seven texts; a zero in the first of them
    // stands for a build without them.
    if (layout.rowAddress[2] == 0) {
        // No show texts known for this build: the command says so and writes nothing.
        const std::vector<std::uint8_t> data = RelBytes(t, 0, 0x10);
        t.trainer.Command(ID_SHOWS_SIX_FLAGS);
        HWND box = t.WaitForDialog("Warning");
        if (!box) return;
        t.CheckText(CScenario::MessageBoxText(box),
                    "This command is not available for this version of the game.", "its text");
        t.Screenshot("not-available");
        t.Click(box, IDOK);
        t.Check(Closes(box), "OK closes the box");
        t.Check(RelBytes(t, 0, 0x10) == data, "the date and time words are untouched");
        // The item that was there before the command is still the current one, so the refusal
        // posted no news of its own.
        t.CheckText(t.game.News(), "Tarvix initialized", "nothing posted");
        t.Check(t.trainer.IsRunning(), "the trainer keeps running");
        return;
    }
    const struct {
        int command;
        const char* news;
        const char* titles[7];
    } groups[] = {
        {ID_SHOWS_SIX_FLAGS,
         "Six Flags Films And Shows",
         {"Batman Thrill Spectacular", "Chevy Venture Roadshow", "Denin and Diamonds   ",
          "Batman&Robin Action Show", "Looney Tunes Rockin'Road", "Batman Theme  ",
          "Superman Theme"}},
        {ID_SHOWS_CEDAR_FAIR,
         "Cedar Fair Films And Shows",
         {"Snoopy Rocks! On Ice     ", "Splash 2003           ", "Hooray For Hollywood ",
          "Knott's Wild West Show  ", "Lazer Light Spectacular ", "Rollercoast   ",
          "MillenniumForc"}},
        {ID_SHOWS_PARAMOUNT,
         "Paramount Films And Shows",
         {"7th Portal               ", "Karaoke 2003          ", "Smash Factory        ",
          "Wide Open Country       ", "Pop Fusion              ", "Flight of Fear",
          "Top Gun Theme "}},
        {ID_SHOWS_DISNEY,
         "Disney Films And Shows",
         {"Legend Of the Lion King  ", "Enchanted Tiki Room   ", "Sword In The Stone   ",
          "Hunchback Of Notre Dame ", "Fantasmic!              ", "Fantasia      ",
          "Small World   "}},
    };
    // The byte behind each text is read once, before the first command, and compared after each of
    // the four groups. A closing zero or one character too many would change it.
    std::vector<std::uint8_t> after[7];
    for (int i = 0; i < 7; ++i) after[i] = t.game.Bytes(layout.rowAddress[2 + i] + widths[i], 1);
    // The groups write to the same seven places one after another, so each also proves that it
    // fully replaces the titles of the group before.
    for (const auto& group : groups) {
        t.trainer.Command(group.command);
        t.WaitForNews(group.news);
        for (int i = 0; i < 7; ++i) {
            const std::uint32_t at = layout.rowAddress[2 + i];
            const std::vector<std::uint8_t> text = t.game.Bytes(at, widths[i]);
            t.CheckText(std::string(text.begin(), text.end()), group.titles[i],
                        "text " + std::to_string(i + 1) + " at " + Hex(at));
            t.Check(t.game.Bytes(at + widths[i], 1) == after[i],
                    "the byte after text " + std::to_string(i + 1) + " is the game's own");
        }
    }
    t.Screenshot("disney");
}

void CustomMessage(CScenario& t, const std::string&) {
    if (!t.StartGameAndTrainer("--hold-still")) return;
    const std::uint32_t base = t.game.Base();
    t.trainer.Command(ID_MESSAGE_CUSTOM);
    HWND dialog = WaitForDialogWith(t, IDC_MESSAGE_LINE1);
    if (!dialog) return;
    HWND combo = GetDlgItem(dialog, IDC_MESSAGE_COLOR);
    t.CheckText(CScenario::WindowText(combo), "Purple", "the first opening's colour");
    SetText(dialog, IDC_MESSAGE_LINE1, "Hi");
    SetText(dialog, IDC_MESSAGE_LINE2, "There");
    // The typed search, typed as a user types: r after Purple is Red.
    RECT box;
    GetWindowRect(combo, &box);
    const std::string at =
        std::to_string(box.left + 12) + " " + std::to_string((box.top + box.bottom) / 2);
    // Real mouse and key input, so the box's own search is what runs. End and shift+Home select
    // the whole of "Purple" first; r then replaces it instead of being added to it.
    t.CheckEqual(t.Host("xdotool mousemove " + at +
                        " click 1 sleep 0.3 key End shift+Home "
                        "sleep 0.2 type r"),
                 0, "typing r into the colour box");
    t.Check(CScenario::WaitFor([&] { return CScenario::WindowText(combo) == "Red"; }, 3000),
            "the colour box shows Red: \"" + CScenario::WindowText(combo) + "\"");
    t.Screenshot("red");
    t.Click(dialog, IDOK);
    t.Check(Closes(dialog), "OK closes the dialog");
    // Byte 5 separates the two lines. The escape ends before the T, which is no hexadecimal digit.
    t.WaitForNews("Hi\x05There");
    t.CheckEqual(t.game.Byte(base + kNewsColour), 0x91, "the colour byte (red)");
    // "Hi", the separator and "There" take 2 + 1 + 5 = 8 bytes; the remaining 120 of the 128-byte
    // text area must be zero, with nothing left of the item shown before.
    const std::vector<std::uint8_t> tail = t.game.Bytes(base + kNewsText + 8, 120);
    t.Check(tail == std::vector<std::uint8_t>(120, 0), "zeros after the text up to 0x464438");

    // Two full lines: Line 1, the separator, 56 characters of Line 2 and the closing zero.
    t.trainer.Command(ID_MESSAGE_CUSTOM);
    dialog = WaitForDialogWith(t, IDC_MESSAGE_LINE1);
    if (!dialog) return;
    t.CheckText(CScenario::WindowText(GetDlgItem(dialog, IDC_MESSAGE_LINE1)), "",
                "Line 1 is empty again");
    t.CheckText(CScenario::WindowText(GetDlgItem(dialog, IDC_MESSAGE_COLOR)), "Red",
                "the colour is kept");
    SetText(dialog, IDC_MESSAGE_LINE1, std::string(70, 'a'));
    SetText(dialog, IDC_MESSAGE_LINE2, std::string(70, 'b'));
    t.Click(dialog, IDOK);
    t.Check(Closes(dialog), "OK closes the dialog");
    const std::string full = std::string(70, 'a') + "\x05" + std::string(56, 'b');
    t.WaitForNews(full);
    t.CheckEqual(t.game.Byte(base + kNewsText + 127), 0, "the area's last byte");

    // Line 1 empty: nothing is written, and both lines are empty at the next opening.
    t.trainer.Command(ID_MESSAGE_CUSTOM);
    dialog = WaitForDialogWith(t, IDC_MESSAGE_LINE1);
    if (!dialog) return;
    SetText(dialog, IDC_MESSAGE_LINE2, "There");
    t.Click(dialog, IDOK);
    t.Check(Closes(dialog), "OK closes the dialog");
    Sleep(300);
    t.CheckText(t.game.News(), full, "the item is unchanged");
    t.trainer.Command(ID_MESSAGE_CUSTOM);
    dialog = WaitForDialogWith(t, IDC_MESSAGE_LINE1);
    if (!dialog) return;
    // "There" was typed at the opening before and dropped together with the message; unlike the
    // colour, the lines are not remembered.
    t.CheckText(CScenario::WindowText(GetDlgItem(dialog, IDC_MESSAGE_LINE2)), "",
                "Line 2 is empty again");
    t.Click(dialog, IDCANCEL);
    t.Check(Closes(dialog), "Cancel closes the dialog");
}

void ClearMessages(CScenario& t, const std::string&) {
    if (!t.StartGameAndTrainer("--hold-still")) return;
    const std::vector<std::uint8_t> beyond = RelBytes(t, kDataEnd, 16);
    t.trainer.Command(ID_MESSAGE_CLEAR);
    const std::uint32_t length = kDataEnd - kNewsItem;
    // A cleared queue has no news item to wait for, so the bytes themselves are polled until the
    // whole range from kNewsItem to kDataEnd is zero.
    t.Check(
        CScenario::WaitFor(
            [&] { return RelBytes(t, kNewsItem, length) == std::vector<std::uint8_t>(length, 0); },
            5000),
        "every byte of the news queue is zero");
    // Read only after the queue is seen to be zero, so a clearing that ran past kDataEnd has
    // already done its writing.
    t.Check(RelBytes(t, kDataEnd, 16) == beyond, "nothing beyond the queue changes");
    t.Screenshot("cleared");
}

}  // namespace e2e
