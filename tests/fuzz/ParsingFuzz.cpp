// What the user types and scrolls to, read back from the dialogs: the entry fee's text and the
// landscaping dialog's spin lists, fuzzed, against the values worked out here on their own.
#include <string>

#include "FuzzGame.h"
#include "framework/Controls.h"
#include "gamelink/GameMemory.h"
#include "landscape/LandscapeState.h"
#include "landscape/LandscapingDlg.h"
#include "park/EntryFeeDlg.h"
#include "res/resource.h"

namespace {

using namespace fuzz;

// The fee is a 16-bit word, low byte first. Both bytes count as one value in the checks below:
// they go out together or not at all.
constexpr std::uint32_t kFee = kBase + 0x3F1040;
// An address taken as it is, unlike the fee's, which is relative to kBase. The size is a single
// byte.
constexpr std::uint32_t kLandToolSize = 0x9A9800;

// The integer the platform's exchange reads: blanks around an optional sign and digits, in the
// range of an int; nothing else.
bool ParseInteger(const std::string& text, long long& value) {
    // Narrows [i, end) from both sides, so a blank between the sign and the digits, or between
    // digits, still fails in the digit loop.
    std::size_t i = 0, end = text.size();
    while (i < end && (text[i] == ' ' || text[i] == '\t')) ++i;
    while (end > i && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
    bool negative = false;
    // Compares the sign and steps past it in one go; a lone "-" then leaves nothing and is refused
    // by the next test.
    if (i < end && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i == end) return false;
    value = 0;
    for (; i < end; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
        // Stops one past the largest int, because "-2147483648" has to get through the loop.
        // Stopping here also keeps a long run of digits from overflowing: value is at most
        // 2147483648 before the next multiplication by ten.
        if (value > 2147483648LL) return false;
    }
    if (negative) value = -value;
    // Without a minus, 2147483648 passes the loop and is refused here.
    return value >= -2147483648LL && value <= 2147483647LL;
}

// Types the text, presses OK and compares the bytes written and the messages shown with what
// ParseInteger predicts. Text that is no integer and a negative fee must both leave the game
// unwritten, under every fault.
void EntryFee(const std::vector<std::uint8_t>& typed, const Faults& faults) {
    std::string text(typed.begin(), typed.end());
    FakeGame game;
    Session session(game);
    game.Map(kBase + 0x3F1000, 0x100, 0x77);
    ApplyAddressFaults(game, faults);
    long long value = 0;
    const bool integer = ParseInteger(text, value);
    // Below zero is refused; above the most is the most.
    const bool negative = integer && value < 0;
    if (integer && value > 10000) value = 10000;

    ApplyCallFaults(game, faults);
    session.RunTrainer([&] {
        CEntryFeeDlg dlg;
        session.Dialogs().Expect(IDD_ENTRY_FEE, [&](FakeDialogWindow& w) {
            w.Type(IDC_ENTRY_FEE, text);
            w.PressOk();
        });
        dlg.DoModal();
    });
    session.CheckCommand({{kFee, kFee + 2}});
    const std::vector<FakeGame::ByteWrite> own = OwnWrites(game);
    if (!integer || negative) {
        // The exchange's one message, unless the game had gone before it; nothing written.
        FUZZ_CHECK(own.empty());
        // A fault on a counted call can end the command before its message, so only the missing
        // write is checked then.
        if (faults.CallCounted()) return;
        // Has to come before the text comparison, which indexes the first message.
        FUZZ_CHECK(session.Boxes() == 1);
        FUZZ_CHECK(session.Shell().messages[0].text ==
                   (negative ? "Please enter a fee from 0 to 10000\n($0.00 to $1,000.00)."
                             : "Please enter an integer."));
        return;
    }
    // Fits, as the value is now 0 to 10000. Typing 20000 gives 10000, 0x2710, so the bytes
    // expected are 0x10 and then 0x27.
    const auto word = static_cast<std::uint16_t>(value);
    const std::vector<FakeGame::ByteWrite> expected = {
        {kFee, static_cast<std::uint8_t>(word)}, {kFee + 1, static_cast<std::uint8_t>(word >> 8)}};
    if (!faults.CallCounted() && faults.unwritable.Length() == 0) {
        FUZZ_CHECK(own == expected);
        FUZZ_CHECK(session.Boxes() == 0);
    } else {
        // Under a fault the fee may be missing, but half a fee is an error, and a missing one must
        // have been reported in one message.
        FUZZ_CHECK(own.empty() || own == expected);
        FUZZ_CHECK(own == expected || session.Boxes() == 1);
    }
}

// Scrolls the two lists as the input says, presses OK and checks that the size byte and
// g_nBaseHeightIndex end up at the last valid row of each list.
void SpinLists(Input& in, const Faults& faults) {
    const std::uint8_t inGame = in.Byte();
    const std::uint8_t baseRow = in.Byte() % 127;
    std::vector<std::pair<int, int>> scrolls;  // list, index
    while (scrolls.size() < 16) {
        std::uint8_t which = in.Byte();
        // A zero ends the scrolls; otherwise an odd byte picks the size list and an even one the
        // base heights.
        if (which == 0) break;
        scrolls.emplace_back(which & 1 ? IDC_LAND_SIZE_LIST : IDC_BASE_HEIGHT_LIST,
                             static_cast<std::int16_t>(in.Word()));
    }
    FakeGame game;
    Session session(game);
    // Maps the whole 4096-byte page around the size, from 0x9A9000.
    game.Map(kLandToolSize & ~0xFFFu, 0x1000);
    game.Poke(kLandToolSize, {inGame});
    ApplyAddressFaults(game, faults);
    g_nBaseHeightIndex = baseRow;

    // The lists as the dialog fills and shows them, 129 sizes and 127 base heights: a size beyond
    // the list is not shown.
    int landTop = inGame < 129 ? inGame : 0;
    int baseTop = baseRow;
    for (auto [list, index] : scrolls) {
        const int rows = list == IDC_LAND_SIZE_LIST ? 129 : 127;
        // An index outside the list must leave it where it was. Row 128 is the last size but is
        // out of range for the base heights.
        if (index < 0 || index >= rows) continue;
        (list == IDC_LAND_SIZE_LIST ? landTop : baseTop) = index;
    }

    ApplyCallFaults(game, faults);
    session.RunTrainer([&] {
        CLandscapingDlg dlg;
        session.Dialogs().Expect(IDD_LANDSCAPING, [&](FakeDialogWindow& w) {
            for (auto [list, index] : scrolls) {
                w.SendItemMessage(list, tarvix::kLbSetTopIndex, static_cast<std::uintptr_t>(index),
                                  0);
            }
            w.PressOk();
        });
        dlg.DoModal();
    });
    session.CheckCommand({{kLandToolSize, kLandToolSize + 1}});
    // Checked before the faults are looked at: no failure may leave the index outside the 127
    // rows.
    FUZZ_CHECK(g_nBaseHeightIndex < 127);
    // The size list starts from a byte read from the game, so with that read failing landTop no
    // longer predicts the result.
    if (faults.CallCounted() || faults.unreadable.Length() > 0) return;
    FUZZ_CHECK(g_nBaseHeightIndex == baseTop);
    const std::vector<FakeGame::ByteWrite> own = OwnWrites(game);
    // OK writes the size even when nothing was scrolled: a game value of 200 is shown as row 0 and
    // goes back as 0.
    const std::vector<FakeGame::ByteWrite> expected = {
        {kLandToolSize, static_cast<std::uint8_t>(landTop)}};
    if (faults.unwritable.Length() == 0) FUZZ_CHECK(own == expected);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input in(data, size);
    const std::uint8_t which = in.Byte();
    if (which & 1) {
        Faults faults = ReadFaults(in, {kLandToolSize, kLandToolSize + 1});
        // Goes on reading where ReadFaults stopped, so the fault bytes come before the scroll
        // bytes in the input.
        SpinLists(in, faults);
        return 0;
    }
    Faults faults = ReadFaults(in, {kFee, kFee + 2});
    std::vector<std::uint8_t> typed = in.Rest();
    if (typed.size() > 64) typed.resize(64);
    EntryFee(typed, faults);
    ResetLandscapeState();
    return 0;
}
