// The end-to-end scenarios. Adding one: write a function taking the scenario and its argument,
// and add a row to kScenarios at the end of this file.
#include <cstring>
#include <string>
#include <vector>

#include "res/resource.h"
#include "sim/GameLayout.h"
#include "tests/e2e/BusyScenarios.h"
#include "tests/e2e/E2eHarness.h"
#include "tests/e2e/GameSide.h"
#include "tests/e2e/GuestScenarios.h"
#include "tests/e2e/HoldEndScenarios.h"
#include "tests/e2e/HoldSafetyScenarios.h"
#include "tests/e2e/KeyboardScenarios.h"
#include "tests/e2e/LandscapeScenarios.h"
#include "tests/e2e/LinkScenarios.h"
#include "tests/e2e/ListKeysScenarios.h"
#include "tests/e2e/ParkScenarios.h"
#include "tests/e2e/PausedEditScenarios.h"
#include "tests/e2e/PlatformScenarios.h"
#include "tests/e2e/RideScenarios.h"
#include "tests/e2e/ScreenScaleScenarios.h"
#include "tests/e2e/SoakScenario.h"

namespace e2e {

namespace {

// Both texts are the boxes' full wording, line breaks included, because GameNotRunning and
// FailedWrite hand them to CheckText as the expected text. A reworded box in the trainer needs the
// same change here.
constexpr const char* kNotRunningText =
    "Rollercoaster Tycoon 2 is not running or cannot be detected!\nRun RCT2 BEFORE running the "
    "trainer.";
constexpr const char* kFailedText = "Cannot Execute Command\nPlease Restart RCT and the Trainer";

// The scan the trainer makes, restated from the game's side: 496-byte blocks from 0x400000 that
// overlap by 7 bytes, each position tried against the rows still to find, a row found at its
// n-th occurrence, and the next block starting at a match.
void ScanLikeTheTrainer(const std::vector<std::uint8_t>& image, std::uint32_t begin,
                        std::uint32_t found[10]) {
    // The row order is that of rowAddress in GameBuild, since Layout compares the two by index.
    // Row 0 is the start of the cash code that FreezeCash expects, and row 9 is the mark from
    // which the data base is reckoned. Rows 2 to 8 are the ends of texts with their closing zero,
    // so 8 bytes past such a match is the first byte behind the text.
    const std::uint8_t signatures[10][8] = {
        {0x35, 0x21, 0x96, 0xEC, 0xF4, 0xC1, 0xC0, 0x0D},
        {0x00, 0x00, 0xFF, 0xFF, 0x1A, 0x00, 0x00, 0x00},
        {'o', 't', 'a', 't', 'i', 'o', 'n', 0},
        {'i', 'a', 't', 'o', 'r', 's', '"', 0},
        {' ', 'l', 'a', 'u', 'n', 'c', 'h', 0},
        {'r', 'i', 'd', 'e', 'r', 's', '"', 0},
        {'h', 'a', 's', 'e', 'r', 's', '"', 0},
        {'w', ' ', 's', 't', 'y', 'l', 'e', 0},
        {'m', 'u', 's', 'i', 'c', ' ', '1', 0},
        {0x00, 0x80, 0x02, 0x02, 0x00, 0x00, 0x01, 0x00},
    };
    // Matches still to go for each row, counted down during the scan. Row 2 starts at 2: its first
    // match leaves 1 and is passed over, its second leaves 0 and is taken.
    int occurrence[10] = {4, 7, 2, 1, 3, 1, 1, 1, 1, 1};
    std::uint32_t address = begin;
    int row = 0;
    // The last block can start at 0xFFFFF6 and still takes in 496 bytes, so the caller's image has
    // to reach that far beyond 0xFFFFFF.
    while (row < 10 && address + 8 < 0xFFFFFF) {
        const std::uint8_t* block = image.data() + (address - begin);
        int match = -1, matchRow = -1;
        // Position 488 is the last at which 8 bytes fit into a block, as 488 + 8 = 496. The search
        // stops at the first match that counts, and the rest of the block is looked at again from
        // there.
        for (int p = 0; p <= 488 && match < 0; ++p) {
            // All rows from the current one on are tried, so a later row's matches count down
            // while an earlier row is still being sought. If the later row reaches zero first, the
            // rows before it are given up and stay 0 in found.
            for (int r = row; r < 10; ++r) {
                // The countdown stands behind the comparison on purpose: && evaluates it only when
                // the bytes are equal, so other positions leave the count alone.
                if (std::memcmp(block + p, signatures[r], 8) == 0 && --occurrence[r] == 0) {
                    match = p;
                    matchRow = r;
                    break;
                }
            }
        }
        if (match < 0) {
            // A step of 489 puts the next block's first position right behind position 488 of this
            // one. Each position is thus tried once, and a signature lying across the block's end
            // is still seen; a step of 496 would miss it.
            address += 489;
            continue;
        }
        const std::uint32_t at = address + static_cast<std::uint32_t>(match);
        // Rows 0 and 9 are recorded at the match itself, the others just behind their 8 bytes. A
        // match at position 100 of the block at 0x400000 lies at 0x400064; row 2 would record
        // 0x40006C, row 0 would record 0x400064.
        found[matchRow] = (matchRow == 0 || matchRow == 9) ? at : at + 8;
        // The next block starts at the match and not behind it, so the later rows, not yet tried
        // at this position, get their turn there. The matched row is out of the search by then, so
        // it isn't counted twice.
        address = at;
        row = matchRow + 1;
    }
}

// SimPark lays each build out so that the scan finds every row at the build's default address
// (the German and Dutch builds have no show texts the trainer knows), and the data base exactly.
void Layout(CScenario& t, const std::string& options) {
    // The game runs without the trainer here, and holds still so that its memory doesn't change
    // while it is being read.
    if (!t.Check(t.game.Start(options + " --hold-still"), "SimPark starts")) return;
    // The 496 extra bytes keep the scan's last block inside the image, since that block may start
    // just below 0xFFFFFF.
    const std::uint32_t begin = 0x400000, length = 0x1000000 - begin + 496;
    std::vector<std::uint8_t> image(length, 0);
    if (!t.Check(t.game.Read(begin, image.data(), length), "0x400000..0xFFFFFF reads whole")) {
        return;
    }
    // Zero means not found: ScanLikeTheTrainer writes only the rows it matches.
    std::uint32_t found[10] = {};
    ScanLikeTheTrainer(image, begin, found);
    const bool baseSignature = options.find("--no-base-signature") == std::string::npos;
    const GameBuild& build = BuildOf(t.game.Build());
    for (int row = 0; row < 10; ++row) {
        // Without the base signature row 9 has to stay unfound. The other rows must equal the
        // build's table even then, so a row that the table holds as 0 passes only if the scan
        // doesn't find it.
        const std::uint32_t expected = row == 9 && !baseSignature ? 0 : build.rowAddress[row];
        t.Check(found[row] == expected, "row " + std::to_string(row) + " found at " +
                                            Hex(found[row]) + ", expected " + Hex(expected));
    }
    if (baseSignature) {
        // Row 9's signature begins 16 bytes above the data base, and its address is recorded
        // without the extra 8, so taking off 16 gives the base.
        const std::uint32_t base = build.rowAddress[9] - 16;
        // The two dwords are joined with OR, so the result is 0 only if all 8 bytes are 0.
        t.CheckEqual(t.game.Dword(base - 8) | t.game.Dword(base - 4), 0,
                     "the 8 bytes below the data base");
    }
    t.Screenshot("window");
}

// Discovery: the trainer scans the game, finds its data base and says so in the news ticker.
void Startup(CScenario& t, const std::string& build) {
    if (!t.StartGameAndTrainer("--version=" + build)) return;
    // The offsets below are absolute within the game's data: the news item starts at base +
    // 0x4643AC, its colour byte is at +12 and its text follows at +13.
    const std::uint32_t base = t.game.Base();
    t.CheckEqual(t.game.Byte(base + 0x4643AC), 8, "news item kind");
    t.CheckEqual(t.game.Byte(base + 0x4643AD), 0, "news item flags");
    t.CheckEqual(t.game.Word(base + 0x4643B4), 5, "news item word at +8");
    t.CheckEqual(t.game.Word(base + 0x4643B6), 30, "news item word at +10");
    t.CheckEqual(t.game.Byte(base + 0x4643B8), 0x97, "news colour (purple)");
    const std::vector<std::uint8_t> text = t.game.Bytes(base + 0x4643B9, 127);
    const std::string expected = "Tarvix initialized";
    bool restZero = true;
    // The loop starts behind the 18 characters of the text and covers bytes 18 to 126 of the
    // field, so remains of a longer text would show up.
    for (std::size_t i = expected.size(); i < text.size(); ++i) restZero &= text[i] == 0;
    t.Check(restZero, "the text field is zero after the text");
    // The next item starts 268 bytes after the first (0x4644B8 - 0x4643AC). Zeros there show that
    // the message did not run over into it.
    t.CheckEqual(t.game.Dword(base + 0x4644B8) | t.game.Dword(base + 0x4644BC), 0,
                 "first 8 bytes of the next news item");
    t.Check(t.NoDialogOpen(), "no version dialog when the base is found");
    t.Screenshot("initialized");
}

// No base signature: the version dialog comes up with nothing chosen; choosing US makes the
// trainer use the US data base.
void Fallback(CScenario& t, const std::string&) {
    if (!t.Check(t.game.Start("--version=us --no-base-signature"), "SimPark starts")) return;
    if (!t.Check(t.trainer.Start(), "the trainer starts")) return;
    HWND dialog = t.WaitForDialog("Tarvix Trainer v1.0", 15000);
    if (!dialog) return;
    for (int id : {IDC_US_VERSION, IDC_UK_VERSION, IDC_GERMAN_VERSION, IDC_DUTCH_VERSION}) {
        // No radio button may be preset: otherwise the check after the click on US Version could
        // pass without the click having done anything.
        t.Check(!CScenario::IsChecked(dialog, id), "radio " + std::to_string(id) + " clear");
    }
    t.Screenshot("version-dialog");
    t.Click(dialog, IDC_US_VERSION);
    // The dialog belongs to another process, so the effect of a click is polled for with a time
    // limit instead of being read once.
    t.Check(CScenario::WaitFor([&] { return CScenario::IsChecked(dialog, IDC_US_VERSION); }, 3000),
            "US Version is checked after the click");
    t.Screenshot("us-chosen");
    t.Click(dialog, IDC_OK_VERSION);
    t.Check(CScenario::WaitFor([&] { return !IsWindow(dialog); }, 5000), "the dialog closes");
    t.WaitForNews("Tarvix initialized");
    // The colour is read at the base SimPark itself reports, so the value appears there only if
    // the choice led the trainer to the right address.
    t.CheckEqual(t.game.Byte(t.game.Base() + 0x4643B8), 0x97, "news colour at the US base");
    t.Screenshot("initialized");
}

// Without the game a command warns, and after the warning the trainer ends with exit code 1.
void GameNotRunning(CScenario& t, const std::string&) {
    // SimPark is deliberately not started. The command sent next only serves to make the trainer
    // look for the game.
    if (!t.Check(t.trainer.Start(), "the trainer starts")) return;
    t.trainer.Command(ID_PARK_RESET_DATE);
    HWND box = t.WaitForDialog("Warning");
    if (!box) return;
    t.CheckText(CScenario::MessageBoxText(box), kNotRunningText, "warning text");
    t.Screenshot("warning");
    t.Click(box, IDOK);
    DWORD code = 0;
    if (t.Check(t.trainer.WaitExit(10000, code), "the trainer ends after the warning")) {
        t.CheckEqual(code, 1, "exit code");
    }
}

// Checks the box's link and that closing the box leaves the trainer running. The game is started
// too, so the box is opened from a trainer that has found its game.
void AboutBox(CScenario& t, const std::string&) {
    if (!t.StartGameAndTrainer("--hold-still")) return;
    t.trainer.Command(ID_APP_ABOUT);
    HWND about = t.WaitForDialog("About Tarvix Trainer v1.0");
    if (!about) return;
    t.Check(GetDlgItem(about, IDC_HOMEPAGE_LINK) != nullptr, "the home page link is there");
    const std::string link = CScenario::WindowText(GetDlgItem(about, IDC_HOMEPAGE_LINK));
    // rfind with position 0 can match only at the very start, which makes this a prefix test; what
    // follows the prefix is left open and shown in the check's message.
    t.Check(link.rfind("Tarvix: https://", 0) == 0, "link text \"" + link + "\"");
    t.Screenshot("about");
    t.Click(about, IDOK);
    t.Check(CScenario::WaitFor([&] { return !IsWindow(about); }, 5000), "OK closes the box");
    t.Check(t.trainer.IsRunning(), "the trainer keeps running");
}

// The game holds still, so a changed rate can come only from the command. The starting value of 10
// is checked first because a rate that was already 0 would prove nothing.
void ZeroInterestRate(CScenario& t, const std::string&) {
    if (!t.StartGameAndTrainer("--hold-still")) return;
    t.CheckEqual(t.game.RelByte(sim::kInterestRate), 10, "interest rate before");
    t.trainer.Command(ID_PARK_ZERO_INTEREST);
    t.WaitForNews("Interest Rate Set to Zero");
    t.CheckEqual(t.game.RelByte(sim::kInterestRate), 0, "interest rate");
    t.Screenshot("zero-interest");
}

// The size picks one row of the table, and the park holds still so that the guests stay in the
// tram byte long enough to be read. TramArrives covers the same command in a running park.
void Tram(CScenario& t, const std::string& size) {
    struct TramKind {
        const char* size;
        int command, guests;
        const char* news;
    };
    // The guests are compared with a single byte of the game, so 255 is the largest number a row
    // can hold.
    const TramKind trams[] = {
        {"huge", ID_TRAM_HUGE, 255, "Huge Tram Has Arrived!"},
        {"large", ID_TRAM_LARGE, 75, "Large Tram Has Arrived!"},
        {"medium", ID_TRAM_MEDIUM, 50, "Medium Tram Has Arrived!"},
        {"small", ID_TRAM_SMALL, 16, "Small Tram Has Arrived!"},
    };
    for (const TramKind& tram : trams) {
        if (size != tram.size) continue;
        if (!t.StartGameAndTrainer("--hold-still")) return;
        t.trainer.Command(tram.command);
        t.WaitForNews(tram.news);
        t.CheckEqual(t.game.RelByte(sim::kTramGuests), tram.guests, "tram byte");
        return;
    }
    // Reached only when no row has the size asked for. The failing check keeps a misspelt argument
    // in kScenarios from passing as a scenario that tested nothing.
    t.Check(false, "no tram " + size);
}

// In a running park the guests of a tram come in.
void TramArrives(CScenario& t, const std::string&) {
    // No --hold-still here: the guests leave the tram only while the park runs.
    if (!t.StartGameAndTrainer("")) return;
    // Must be read before the command, as the growth is measured against it.
    const int before = t.game.RelWord(sim::kGuestsInPark);
    t.trainer.Command(ID_TRAM_SMALL);
    t.WaitForNews("Small Tram Has Arrived!");
    t.Check(CScenario::WaitFor([&] { return t.game.RelByte(sim::kTramGuests) == 0; }, 10000),
            "the tram empties");
    // A small tram brings 16 guests, but 10 more are enough, which leaves room for guests going
    // home meanwhile. From 100 guests the check needs 110, so 16 arriving and 4 leaving (112)
    // passes. The count in the message is a separate read and may differ from the one tested.
    t.Check(
        CScenario::WaitFor([&] { return t.game.RelWord(sim::kGuestsInPark) >= before + 10; }, 5000),
        "guests in the park: " + std::to_string(t.game.RelWord(sim::kGuestsInPark)) + ", were " +
            std::to_string(before));
    t.Screenshot("tram");
}

// Freeze Cash patches the build's cash code and puts the game's own bytes back after.
void FreezeCash(CScenario& t, const std::string& build) {
    if (!t.StartGameAndTrainer("--version=" + build + " --hold-still")) return;
    // Row 0 is recorded at its match, so this is the first byte of the cash code, with no offset
    // to take off.
    const std::uint32_t site = BuildOf(build).rowAddress[0];
    // The first 8 bytes are row 0 of the scan's signatures. All 12 are compared because the freeze
    // replaces 12, and putting back only the signature would leave the last 4 wrong.
    const std::vector<std::uint8_t> own = {0x35, 0x21, 0x96, 0xEC, 0xF4, 0xC1,
                                           0xC0, 0x0D, 0x2B, 0xC3, 0x70, 0x51};
    const std::vector<std::uint8_t> frozen = {0xB8, 0x80, 0xF0, 0xFA, 0x02, 0x90,
                                              0x90, 0x90, 0x90, 0x90, 0x90, 0x90};
    t.Check(t.game.Bytes(site, 12) == own, "the build's cash code at " + Hex(site));
    t.trainer.Command(ID_FREEZE_CASH);
    t.WaitForNews("Cash Frozen at $5,000,000");
    t.Check(t.game.Bytes(site, 12) == frozen, "the freeze block at " + Hex(site));
    t.Screenshot("frozen");
    // The same command freezes and unfreezes, so the order matters: each step relies on the state
    // that the one before has left and confirmed by its news text.
    t.trainer.Command(ID_FREEZE_CASH);
    t.WaitForNews("Cash Unfrozen");
    t.Check(t.game.Bytes(site, 12) == own, "the build's own bytes back at " + Hex(site));
}

// The freeze stays in the game when the trainer ends; a trainer started again on that game finds
// the site by the freeze, shows Freeze Cash ticked, and its Freeze Cash unfreezes.
void FreezeCashLeftFrozen(CScenario& t, const std::string&) {
    if (!t.StartGameAndTrainer("--hold-still")) return;
    // No version is passed to SimPark above, so this relies on uk being its default build. If that
    // default changes, the site and the bytes below must change with it.
    const std::uint32_t site = BuildOf("uk").rowAddress[0];
    const std::vector<std::uint8_t> own = {0x35, 0x21, 0x96, 0xEC, 0xF4, 0xC1,
                                           0xC0, 0x0D, 0x2B, 0xC3, 0x70, 0x51};
    t.trainer.Command(ID_FREEZE_CASH);
    t.WaitForNews("Cash Frozen at $5,000,000");
    t.trainer.Command(ID_APP_EXIT);
    DWORD code = 0;
    // The wait for the exit comes before the bytes are read, so anything the trainer might still
    // undo while closing would be seen.
    if (!t.Check(t.trainer.WaitExit(10000, code), "E&xitTrainer ends the trainer")) return;
    t.Check(t.game.Bytes(site, 12) != own, "the cash stays frozen once the trainer has ended");

    // Only the trainer starts anew; the game keeps running with the patched code, which is the
    // state under test.
    if (!t.Check(t.trainer.Start(), "the trainer starts again")) return;
    t.WaitForNews("Tarvix initialized");
    // The Park menu is opened first and the tick read while it is open, so the state checked is
    // the one a user would see.
    if (!t.ClickMenuTitle(0)) return;  // Park
    const HMENU menu = GetMenu(t.trainer.Window());
    t.Check(
        CScenario::WaitFor(
            [&] { return (GetMenuState(menu, ID_FREEZE_CASH, MF_BYCOMMAND) & MF_CHECKED) != 0; },
            3000),
        "Freeze Cash shows ticked");
    t.Screenshot("ticked");
    // The first Escape closes the opened menu and the second leaves the menu bar, so that the next
    // command doesn't reach a trainer still in menu mode.
    t.Keys("Escape Escape");
    // This trainer has not frozen anything itself, so a first Freeze Cash that unfreezes shows
    // that it took the state from the game.
    t.trainer.Command(ID_FREEZE_CASH);
    t.WaitForNews("Cash Unfrozen");
    t.Check(t.game.Bytes(site, 12) == own, "the build's own bytes back at " + Hex(site));
}

// SimPark runs like a game unless told to hold still; the scenarios rely on both.
void ParkRuns(CScenario& t, const std::string& options) {
    if (!t.Check(t.game.Start(options), "SimPark starts")) return;
    // The option decides which half is tested, so one function serves both park-runs and
    // park-holds-still.
    const bool holding = options.find("--hold-still") != std::string::npos;
    const std::uint32_t base = t.game.Base();
    // Joins 16 bytes at the base and 0x2000 bytes at each of four offsets into one vector of
    // 32,784 bytes, so that two moments can be compared with a single ==. It is a sample, so a
    // change elsewhere in the data goes unnoticed.
    auto snapshot = [&] {
        std::vector<std::uint8_t> park = t.game.Bytes(base, 0x10);
        for (std::uint32_t at : {0x180014u, 0x3F1018u, 0x3FC550u, 0x4643A2u}) {
            const std::vector<std::uint8_t> part = t.game.Bytes(base + at, 0x2000);
            park.insert(park.end(), part.begin(), part.end());
        }
        return park;
    };
    const std::vector<std::uint8_t> before = snapshot();
    const std::uint16_t time = t.game.RelWord(0x2);
    if (holding) {
        // A fixed sleep, because the absence of change can be judged only after time has passed.
        // WaitFor would succeed at once, on the first equal snapshot.
        Sleep(1500);
        t.Check(snapshot() == before, "nothing changes while holding still");
    } else {
        t.Check(CScenario::WaitFor([&] { return t.game.RelWord(0x2) != time; }, 3000),
                "the clock runs");
        t.Check(CScenario::WaitFor([&] { return snapshot() != before; }, 3000), "the park changes");
    }
}

// SimPark highlights a value that the trainer changed, for a few seconds; its own ticking is not
// highlighted (with --hold-still there is none), so only its legend is there before.
void ParkHighlights(CScenario& t, const std::string&) {
    if (!t.StartGameAndTrainer("--hold-still")) return;
    // Pixels are counted by this colour, so it has to agree with the one SimPark draws its
    // highlight and legend in.
    const COLORREF highlight = RGB(255, 222, 100);
    HWND park = t.game.Window();
    // The legend is drawn in the same colour, so its pixels are the baseline for both later
    // checks. With a legend of 150 pixels the highlight counts as shown from 351 on and as gone at
    // 150 or fewer.
    const int legend = CScenario::CountPixels(park, highlight);
    t.Check(legend > 0, "the legend of the highlight is drawn");
    t.trainer.Command(ID_PARK_ZERO_INTEREST);
    t.WaitForNews("Interest Rate Set to Zero");
    // The margin of 200 pixels asks for a clearly larger area, so that a few stray pixels don't
    // pass for a highlighted line.
    t.Check(CScenario::WaitFor(
                [&] { return CScenario::CountPixels(park, highlight) > legend + 200; }, 2000),
            "the changed loan line is highlighted");
    t.Screenshot("highlighted");
    // The limit of 8 seconds also covers the time the highlight stays up, so a longer highlight in
    // SimPark needs a longer wait here.
    t.Check(
        CScenario::WaitFor([&] { return CScenario::CountPixels(park, highlight) <= legend; }, 8000),
        "the highlight goes after a few seconds: " +
            std::to_string(CScenario::CountPixels(park, highlight)) + " pixels, legend " +
            std::to_string(legend));
}

// A write that the game refuses: the error box, and nothing posted.
void FailedWrite(CScenario& t, const std::string&) {
    if (!t.StartGameAndTrainer("--hold-still --fail-writes=park")) return;
    // The byte has to start at 2, as the later check for 2 shows a refused write only if there was
    // a fault to repair.
    t.CheckEqual(t.game.RelByte(sim::kParkFault), 2, "the park's fault byte before");
    t.trainer.Command(ID_PARK_FIX);
    HWND box = t.WaitForDialog("Error");
    if (!box) return;
    t.CheckText(CScenario::MessageBoxText(box), kFailedText, "error text");
    t.Screenshot("error");
    t.Click(box, IDOK);
    t.Check(CScenario::WaitFor([&] { return !IsWindow(box); }, 5000), "OK closes the box");
    t.CheckEqual(t.game.RelByte(sim::kParkFault), 2, "the fault byte is unchanged");
    // The startup message is still the latest news, so the failed command did not announce a
    // success.
    t.CheckText(t.game.News(), "Tarvix initialized", "nothing posted");
    t.Check(t.trainer.IsRunning(), "the trainer keeps running");
}

// Each menu opened by a real click on its title, and a picture of it. The window is 300 x 45
// and grows only by the rows a wrapping bar adds; with Wine's fonts in the prefix the bar is one
// row.
void MenuByClick(CScenario& t, const std::string&) {
    if (!t.StartGameAndTrainer("--hold-still")) return;
    RECT frame = {};
    GetWindowRect(t.trainer.Window(), &frame);
    const int added = MenuBarAddedHeight();
    t.CheckEqual(frame.right - frame.left, 300, "the main window's width");
    t.CheckEqual(added, 0, "pixels of menu rows beyond the first (Wine's fonts missing?)");
    // The height is compared only when the bar is a single row: extra rows make the window taller,
    // and the check above has already reported them.
    if (added == 0) t.CheckEqual(frame.bottom - frame.top, 45, "the main window's height");
    t.CheckMenuBarInside();
    // These names only label the pictures. Their order has to follow the titles on the bar,
    // because ClickMenuTitle goes by index; 0 is Park.
    const char* const menus[] = {"park", "peeps", "rides", "landscaping", "special", "help"};
    for (int i = 0; i < 6; ++i) {
        if (!t.ClickMenuTitle(i)) return;
        t.Screenshot(std::string("menu-") + menus[i]);
        t.Keys("Escape Escape");
        // The menu must be gone before the next title is clicked, or that click would meet a bar
        // still in menu mode.
        t.Check(CScenario::WaitFor([&] { return !t.MenuOpen(); }, 3000), "Escape closes the menu");
    }
}

}  // namespace

// Each row gives a name, a function and the text passed as its second argument. What the text
// means depends on the function: Layout and ParkRuns pass it to SimPark as options, so they need
// "--version=uk", whereas Startup and FreezeCash add "--version=" themselves and need only "uk".
// Functions that ignore the argument get an empty one.
const ScenarioEntry kScenarios[] = {
    {"layout-uk", Layout, "--version=uk"},
    {"layout-us", Layout, "--version=us"},
    {"layout-de", Layout, "--version=de"},
    {"layout-nl", Layout, "--version=nl"},
    {"layout-us-no-base", Layout, "--version=us --no-base-signature"},
    {"startup-uk", Startup, "uk"},
    {"startup-us", Startup, "us"},
    {"startup-de", Startup, "de"},
    {"startup-nl", Startup, "nl"},
    {"fallback-us", Fallback, ""},
    {"game-not-running", GameNotRunning, ""},
    {"about-box", AboutBox, ""},
    {"zero-interest-rate", ZeroInterestRate, ""},
    {"tram-huge", Tram, "huge"},
    {"tram-small", Tram, "small"},
    {"tram-arrives", TramArrives, ""},
    {"freeze-cash-uk", FreezeCash, "uk"},
    {"freeze-cash-us", FreezeCash, "us"},
    {"freeze-cash-left-frozen", FreezeCashLeftFrozen, ""},
    {"default-values-wrong-version", DefaultValuesWrongVersion, ""},
    {"tick-failure-box-in-front", TickFailureBoxInFront, ""},
    {"park-runs", ParkRuns, ""},
    {"park-holds-still", ParkRuns, "--hold-still"},
    {"park-highlights", ParkHighlights, ""},
    {"weather-sunny", Weather, "sunny"},
    {"weather-rainy", Weather, "rainy"},
    {"weather-stormy", Weather, "stormy"},
    {"weather-night", Weather, "night"},
    {"freeze-weather", FreezeWeather, ""},
    {"freeze-time", FreezeTime, ""},
    {"freeze-park-rating", FreezeParkRating, ""},
    {"advertisements", Advertisements, ""},
    {"open-close-park", OpenClosePark, ""},
    {"fix-park", FixPark, ""},
    {"reset-date", ResetDate, ""},
    {"renew-park-data", RenewParkData, ""},
    {"park-options", ParkOptions, ""},
    {"entry-fee", EntryFee, ""},
    {"shows-and-films-uk", ShowsAndFilms, "uk"},
    {"shows-and-films-us", ShowsAndFilms, "us"},
    {"shows-and-films-de", ShowsAndFilms, "de"},
    {"custom-message", CustomMessage, ""},
    {"clear-messages", ClearMessages, ""},
    {"failed-write", FailedWrite, ""},
    {"menu-by-click", MenuByClick, ""},
    {"one-warning-then-exit", OneWarningThenExit, ""},
    {"game-restarted", GameRestarted, ""},
    {"guest-options", GuestOptions, ""},
    {"guest-options-timer", GuestOptionsTimer, ""},
    {"guest-items", GuestItems, ""},
    {"guest-disasters", GuestDisasters, ""},
    {"guest-lunch-fast-staff", LunchTimeAndFastStaff, ""},
    {"guest-power-surge", PowerSurge, ""},
    {"guest-home-time", HomeTime, ""},
    {"guest-crowd", GuestCrowd, ""},
    {"paused-mow-grass", PausedMowGrass, ""},
    {"paused-edit-fails-midway", PausedEditFailsMidway, ""},
    {"crash-guard-av", CrashLetsGo, "av"},
    {"crash-guard-throw", CrashLetsGo, "throw"},
    {"crash-guard-none-av-stays-held", CrashLetsGo, "av --no-guard"},
    {"crash-guard-none-throw-stays-held", CrashLetsGo, "throw --no-guard"},
    {"platform-thread-wait", ThreadWaitStopsThread, ""},
    {"platform-protection-cut", RangesCutAtProtection, ""},
    {"platform-two-trainers-take-turns", TwoTrainersTakeTurns, ""},
    {"crash-guard-killed-while-holding", CrashLetsGo, "hang"},
    {"crash-guard-av-lingering", CrashLetsGo, "av-linger"},
    {"hold-ended-at-every-step", HoldEndedAtEveryStep, ""},
    {"hold-tree-killed-holder-first", HoldTreeKilled, "holder-first"},
    {"hold-tree-killed-children-first", HoldTreeKilled, "children-first"},
    {"hold-guardian-gone", HoldGuardianGone, ""},
    {"hold-stalled", HoldStalled, ""},
    {"hold-turn-kept", HoldTurnKept, ""},
    {"folder-window-ignored", FolderWindowIgnored, "helper"},
    {"folder-window-ignored-wine-explorer", FolderWindowIgnored, "wine-explorer"},
    {"landscaping-dialog", LandscapingDialog, ""},
    {"landscape-whole-map", WholeMapCommands, ""},
    {"special-build-mode", SpecialBuildMode, ""},
    {"ride-dialog", RideDialog, ""},
    {"ride-freeze", RideFreeze, ""},
    {"ride-all-box", RideAllBox, ""},
    {"ride-wide-commands", RideWideCommands, ""},
    {"keyboard-entry-fee", KeyboardEntryFee, ""},
    {"keyboard-entry-fee-paste", KeyboardEntryFeePaste, ""},
    {"keyboard-custom-message", KeyboardCustomMessage, ""},
    {"keyboard-custom-message-punctuation", KeyboardCustomMessagePunctuation, ""},
    {"keyboard-park-options", KeyboardParkOptions, ""},
    {"keyboard-version", KeyboardVersion, ""},
    {"keyboard-version-escape", KeyboardVersionEscape, ""},
    {"keyboard-default-values-kept", KeyboardDefaultValuesKept, ""},
    {"keyboard-about", KeyboardAbout, ""},
    {"keyboard-feature-dialogs", KeyboardFeatureDialogs, ""},
    {"keyboard-lists", KeyboardLists, ""},
    {"busy-counts-reverts", BusyCountsReverts, ""},
    {"busy-map", BusyMap, ""},
    {"busy-people", BusyPeople, ""},
    {"busy-park-and-rides", BusyParkAndRides, ""},
    // Each runs in the pass at the DPI its name gives (run.sh sets LogPixels for the pass).
    {"dpi-96", ScreenScale, "96"},
    {"dpi-120", ScreenScale, "120"},
    {"dpi-144", ScreenScale, "144"},
    {"dpi-192", ScreenScale, "192"},
    // Runs only when named (scripts/soak).
    {"soak", Soak, ""},
};
// Worked out from the array itself, so a new row needs no change here. It has to stand in this
// file, behind the table, because sizeof needs the array's full size.
const int kScenarioCount = static_cast<int>(sizeof(kScenarios) / sizeof(kScenarios[0]));

}  // namespace e2e
