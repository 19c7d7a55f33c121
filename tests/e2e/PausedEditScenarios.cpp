// Modify Park over SimPark's full map, the game held still while the trainer writes: the game
// goes on afterwards, and a page that refuses writes halfway stops the pass there. The layout is
// stated here from the game's side.
#include "tests/e2e/PausedEditScenarios.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "res/resource.h"

namespace e2e {

namespace {

constexpr std::uint32_t kTime = 0x2;
constexpr std::uint32_t kMapStore = 0x10;
constexpr std::uint32_t kFullMapElements = 196605;
// SimPark's own park lies below this slot and changes as it runs; the filled lawns above it
// change only by the trainer.
constexpr std::uint32_t kFirstQuietSlot = 0x4000;
// --fail-writes=map-middle: the page holding the element halfway through the store's 196,608
// slots.
constexpr std::uint32_t kMiddleElement = kMapStore + 8 * (196608 / 2);
constexpr const char* kFailedText = "Cannot Execute Command\nPlease Restart RCT and the Trainer";

HWND WaitForOptionsDialog(CScenario& t) {
    HWND found = nullptr;
    CScenario::WaitFor(
        [&] {
            found = FindTopLevel(t.trainer.Id(), [](HWND w) {
                char name[16] = {};
                GetClassNameA(w, name, sizeof(name));
                return std::strcmp(name, "#32770") == 0 && GetDlgItem(w, IDC_MOW_GRASS) != nullptr;
            });
            return found != nullptr;
        },
        5000);
    t.Check(found != nullptr, "the park options dialog opens");
    return found;
}

// Ticks Mow Grass alone; then Modify, or Cancel and the Modify Park command.
bool Mow(CScenario& t, bool fromTheMenu) {
    t.trainer.Command(ID_PARK_MODIFY_OPTIONS);
    HWND dialog = WaitForOptionsDialog(t);
    if (!dialog) return false;
    t.Click(dialog, IDC_MOW_GRASS);
    if (!t.Check(
            CScenario::WaitFor([&] { return CScenario::IsChecked(dialog, IDC_MOW_GRASS); }, 3000),
            "Mow Grass is ticked")) {
        return false;
    }
    t.Click(dialog, fromTheMenu ? IDCANCEL : IDOK);
    if (!t.Check(CScenario::WaitFor([&] { return !IsWindow(dialog); }, 5000),
                 "the dialog closes")) {
        return false;
    }
    if (fromTheMenu) t.trainer.Command(ID_PARK_MODIFY);
    return true;
}

std::vector<std::uint8_t> Store(CScenario& t) {
    return t.game.Bytes(t.game.Base() + kMapStore, 8 * kFullMapElements);
}

bool IsLand(const std::uint8_t* element) { return element[0] <= 0x01; }

bool ClockRuns(CScenario& t) {
    const std::uint16_t time = t.game.RelWord(kTime);
    return CScenario::WaitFor([&] { return t.game.RelWord(kTime) != time; }, 3000);
}

}  // namespace

void PausedMowGrass(CScenario& t, const std::string&) {
    if (!t.StartGameAndTrainer("--full-map")) return;
    std::vector<std::uint8_t> expected = Store(t);
    long lawns = 0;
    for (std::uint32_t slot = kFirstQuietSlot; slot < kFullMapElements; ++slot) {
        std::uint8_t* element = &expected[8 * slot];
        if (IsLand(element) && element[6] != 0) ++lawns;
        if (IsLand(element)) element[6] = 0;
    }
    t.Check(lawns > 150000, "the full map has lawns to mow: " + std::to_string(lawns));

    if (!Mow(t, false)) return;
    t.WaitForNews("Park Modified");
    const std::vector<std::uint8_t> after = Store(t);
    t.Check(std::equal(after.begin() + 8 * kFirstQuietSlot, after.end(),
                       expected.begin() + 8 * kFirstQuietSlot),
            "every lawn is mown and nothing else changed");
    t.Check(ClockRuns(t), "SimPark's clock goes on: the game was let go");
    t.Screenshot("mown");
}

void PausedEditFailsMidway(CScenario& t, const std::string&) {
    if (!t.StartGameAndTrainer("--full-map --fail-writes=map-middle")) return;
    const std::uint32_t store = t.game.Base() + kMapStore;
    const std::uint32_t pageBegin = (t.game.Base() + kMiddleElement) & ~0xFFFu;
    const std::vector<std::uint8_t> before = Store(t);

    if (!Mow(t, true)) return;
    HWND box = t.WaitForDialog("Error");
    if (!box) return;
    t.CheckText(CScenario::MessageBoxText(box), kFailedText, "the failure box's text");
    // The box is up and SimPark runs on: the game was let go before it was shown.
    t.Check(ClockRuns(t), "SimPark's clock goes on while the box is up");

    const std::vector<std::uint8_t> after = Store(t);
    long mownBefore = 0, unmownBefore = 0, changedAfter = 0;
    for (std::uint32_t slot = kFirstQuietSlot; slot < kFullMapElements; ++slot) {
        const std::uint8_t* was = &before[8 * slot];
        const std::uint8_t* now = &after[8 * slot];
        if (store + 8 * slot + 6 < pageBegin) {
            if (IsLand(was) && now[6] == 0) ++mownBefore;
            if (IsLand(was) && now[6] != 0) ++unmownBefore;
        } else if (std::memcmp(was, now, 8) != 0) {
            ++changedAfter;
        }
    }
    t.Check(mownBefore > 50000 && unmownBefore == 0,
            "the lawns before the refused page are mown: " + std::to_string(mownBefore) +
                ", left " + std::to_string(unmownBefore));
    t.CheckEqual(changedAfter, 0, "elements changed from the refused page on");
    t.Screenshot("error");

    t.Click(box, IDOK);
    t.Check(CScenario::WaitFor([&] { return !IsWindow(box); }, 5000), "OK closes the box");
    Sleep(500);
    t.Check(t.NoDialogOpen(), "the failure box is shown once");
    t.CheckText(t.game.News(), "Tarvix initialized", "nothing posted");
    t.Check(ClockRuns(t), "SimPark's clock still goes on");
    t.Check(t.trainer.IsRunning(), "the trainer keeps running");
}

}  // namespace e2e
