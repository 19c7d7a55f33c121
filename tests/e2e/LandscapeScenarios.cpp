// The Landscaping menu against SimPark, with its map view on screen. The map store and its
// elements are stated here from the game's side: relative addresses add the build's data base.
#include "tests/e2e/LandscapeScenarios.h"

#include <cstring>
#include <string>
#include <vector>

#include "res/resource.h"
#include "tests/e2e/GameSide.h"

namespace e2e {

namespace {

// Runs the Landscaping commands from the trainer's menu and compares SimPark's memory with results
// worked out here. The map store is a run of 8-byte elements: byte 0 is the type, byte 2 the base
// height, byte 3 the clearance, and byte 7 of land holds ownership and boundary. A scenario sends
// a command, waits for its news line and only then reads the memory. Expected values build on the
// state left by earlier commands, so the order of the steps matters.
constexpr std::uint32_t kMapStore = 0x10;
constexpr std::uint32_t kStoreRead = 0x10000;      // more than SimPark's map uses
constexpr std::uint32_t kLandToolSize = 0x9A9800;  // absolute
constexpr const char* kModeOffText =
    "Unable to execute this command!\nYou did not select \"Begin Special Build Mode\"\nor you "
    "have saved the game.";
constexpr int kBuilt = 6;  // elements one build in SimPark places

using Bytes = std::vector<std::uint8_t>;

// The dialog belongs to another process, so a hung one must not block the run: the call gives up
// after two seconds. The result then stays 0, which reads like a real answer of 0.
LRESULT Send(HWND dialog, int id, UINT message, WPARAM wParam = 0) {
    DWORD_PTR result = 0;
    SendMessageTimeoutA(GetDlgItem(dialog, id), message, wParam, 0, SMTO_ABORTIFHUNG, 2000,
                        &result);
    return static_cast<LRESULT>(result);
}

// Each call reads the game again, so a snapshot taken before a command stays unchanged for
// comparison. Offset e in it is the game address Base() + 0x10 + e.
Bytes Store(CScenario& t) { return t.game.Bytes(t.game.Base() + kMapStore, kStoreRead); }

bool IsLand(std::uint8_t type) { return type <= 1; }

// The first free slot: two zero dwords.
std::uint32_t FreeSlot(const Bytes& store) {
    // The bound keeps the 8-byte copy inside the snapshot, whatever its size.
    for (std::uint32_t e = 0; e + 8 <= store.size(); e += 8) {
        std::uint32_t words[2];
        std::memcpy(words, &store[e], 8);
        if (words[0] == 0 && words[1] == 0) return e;
    }
    // 0 also stands for a store with no free slot, which the size check in WholeMapCommands then
    // reports.
    return 0;
}

}  // namespace

void LandscapingDialog(CScenario& t, const std::string&) {
    if (!t.StartGameAndTrainer("--hold-still --map-view")) return;
    // Read before the dialog opens, because the size list must start at the row whose index equals
    // this value.
    const int sizeBefore = t.game.Byte(kLandToolSize);
    t.trainer.Command(ID_LAND_MODIFY_OPTIONS);
    HWND dialog = WaitForDialogWith(t, IDC_BASE_HEIGHT_LIST);
    if (!dialog) return;
    t.CheckEqual(Send(dialog, IDC_BASE_HEIGHT_LIST, LB_GETCOUNT), 127, "base height rows");
    t.CheckEqual(Send(dialog, IDC_LAND_SIZE_LIST, LB_GETCOUNT), 129, "land size rows");
    t.CheckEqual(Send(dialog, IDC_BASE_HEIGHT_LIST, LB_GETTOPINDEX), 6, "row 6 reads 0 feet");
    t.CheckEqual(Send(dialog, IDC_LAND_SIZE_LIST, LB_GETTOPINDEX), sizeBefore,
                 "the game's land tool size");
    // The row at the top of a list is the chosen one, so scrolling is choosing. Rows 6 and 16 read
    // 0 and 50 feet, which makes a row 5 feet.
    Send(dialog, IDC_BASE_HEIGHT_LIST, LB_SETTOPINDEX, 16);  // 50 feet
    Send(dialog, IDC_LAND_SIZE_LIST, LB_SETTOPINDEX, 5);
    t.Screenshot("dialog");
    t.Click(dialog, IDOK);
    t.Check(CScenario::WaitFor([&] { return !IsWindow(dialog); }, 5000), "Modify closes it");
    t.WaitForNews("Landscaping Options Modified");
    t.CheckEqual(t.game.Byte(kLandToolSize), 5, "the land tool size written");

    // Cancel writes nothing; the dialog shows the chosen rows again.
    t.trainer.Command(ID_LAND_MODIFY_OPTIONS);
    dialog = WaitForDialogWith(t, IDC_BASE_HEIGHT_LIST);
    if (!dialog) return;
    t.CheckEqual(Send(dialog, IDC_BASE_HEIGHT_LIST, LB_GETTOPINDEX), 16, "the height row kept");
    t.CheckEqual(Send(dialog, IDC_LAND_SIZE_LIST, LB_GETTOPINDEX), 5, "the size read back");
    // Row 9 differs from the stored 5, so a write on Cancel would show.
    Send(dialog, IDC_LAND_SIZE_LIST, LB_SETTOPINDEX, 9);
    t.Click(dialog, IDCANCEL);
    t.Check(CScenario::WaitFor([&] { return !IsWindow(dialog); }, 5000), "Cancel closes it");
    // Cancel has no news line to wait for, so a stray write gets time to land before the check.
    Sleep(300);
    t.CheckEqual(t.game.Byte(kLandToolSize), 5, "Cancel writes nothing");
}

void WholeMapCommands(CScenario& t, const std::string&) {
    if (!t.StartGameAndTrainer("--hold-still --map-view")) return;
    t.Screenshot("before");
    // These 16 bytes end where the store begins, so they reveal a write that runs below it.
    const Bytes clock = t.game.Bytes(t.game.Base(), 16);
    Bytes store = Store(t);
    const std::uint32_t end = FreeSlot(store);
    // The offset is in bytes: more than 1024 elements of 8 bytes.
    t.Check(end > 8 * 1024, "SimPark's map has its tiles");

    // Remove Property Boundary: land from the second slot on loses its boundary bits.
    Bytes expected = store;
    int fenced = 0;
    for (std::uint32_t e = 8; e < end; e += 8) {
        // The high half of the byte is kept and the low half cleared: 0x25 becomes 0x20. A byte
        // such as 0x35 stays as it is, because 0x30 is not among the four accepted values.
        const std::uint8_t o = store[e + 7];
        const std::uint8_t flags = o & 0xF0;
        if (IsLand(store[e]) && (o & 0x0F) != 0 &&
            (flags == 0x00 || flags == 0x10 || flags == 0x20 || flags == 0x80)) {
            expected[e + 7] = flags;
            ++fenced;
        }
    }
    // Without enough fenced land the comparison below could pass with nothing changed.
    t.Check(fenced > 100, "SimPark's park has a boundary");
    t.trainer.Command(ID_LAND_REMOVE_BOUNDARY);
    t.WaitForNews("Property Boundary Removed");
    store = Store(t);
    t.Check(store == expected, "only the boundary bits of land changed");
    t.Screenshot("boundary-removed");

    // Own All Land: land not next to a path becomes the park's.
    for (std::uint32_t e = 8; e < end; e += 8) {
        // Take land at 80, a path at 88 and land at 96. If byte 1 of the path has 0x80 set, the
        // walk jumps to 96 and that land is judged by its own next element. If not, the walk stops
        // at the path, which skips the land at 96 too. The land at 80 stays unowned either way.
        const std::uint8_t next = store[e + 8];
        if (IsLand(store[e])) {
            if (next < 0x04 || next > 0x07) {
                expected[e + 7] = 0x20;
            } else if (store[e + 9] & 0x80) {
                e += 8;
            }
        } else if (store[e] >= 0x04 && store[e] <= 0x07 && IsLand(next)) {
            e += 8;
        }
    }
    t.trainer.Command(ID_LAND_OWN_ALL);
    t.WaitForNews("All Land Owned");
    store = Store(t);
    t.Check(store == expected, "land owned as the rule says");
    t.Screenshot("land-owned");

    // Zero ALL Clearances, the mode off: every element but land and removed ones.
    for (std::uint32_t e = 0; e < end; e += 8) {
        // This walk starts at slot 0, unlike the two before it. A base of 0xFF marks a removed
        // element.
        if (!IsLand(store[e]) && store[e + 2] != 0xFF) expected[e + 3] = 0;
    }
    t.trainer.Command(ID_LAND_ZERO_CLEARANCES);
    t.WaitForNews("All Clearances Set to Zero");
    t.Check(Store(t) == expected, "clearances zero");
    t.Check(t.game.Bytes(t.game.Base(), 16) == clock, "the date and time below the store stay");
    t.Screenshot("clearances-zero");
}

void SpecialBuildMode(CScenario& t, const std::string&) {
    if (!t.StartGameAndTrainer("--hold-still --map-view")) return;
    // With the mode off an Execute command refuses.
    t.trainer.Command(ID_BUILD_THRU);
    HWND box = t.WaitForDialog("Error");
    if (!box) return;
    t.CheckText(CScenario::MessageBoxText(box), kModeOffText, "the mode-off text");
    t.Screenshot("mode-off");
    t.Click(box, IDOK);
    t.Check(CScenario::WaitFor([&] { return !IsWindow(box); }, 5000), "OK closes the box");

    t.trainer.Command(ID_BUILD_BEGIN);
    t.WaitForNews("Begin Building");
    // Taken after the mode begins and before the build, so start is the slot where the first item
    // must appear and everything below it must stay the same.
    const Bytes before = Store(t);
    const std::uint32_t start = FreeSlot(before);
    // The player builds.
    PostMessageA(t.game.Window(), WM_CHAR, 'b', 0);
    // Reads the live game on each call, so it can be polled; i counts from the first built item.
    auto element = [&](int i) {
        return t.game.Bytes(t.game.Base() + kMapStore + start + 8 * static_cast<std::uint32_t>(i),
                            8);
    };
    if (!t.Check(CScenario::WaitFor([&] { return element(0)[0] != 0; }, 5000),
                 "SimPark builds at the first free slot")) {
        return;
    }
    t.Screenshot("built");
    // The items as built are the reference for the heights and flags expected later.
    std::vector<Bytes> built;
    for (int i = 0; i < kBuilt; ++i) built.push_back(element(i));
    auto heights = [&](const char* what, const std::vector<int>& bases,
                       const std::vector<int>& clearances) {
        for (int i = 0; i < kBuilt; ++i) {
            const Bytes e = element(i);
            t.CheckEqual(e[2], bases[i], std::string(what) + ": base of item " + std::to_string(i));
            t.CheckEqual(e[3], clearances[i],
                         std::string(what) + ": clearance of item " + std::to_string(i));
        }
    };
    // own is an item's height, clearance less base. An item from 14 to 20 has 6: stacked it spans
    // 20 to 26, sunk 2 to 8, moved 14 to 20.
    std::vector<int> own(kBuilt), base(kBuilt);
    for (int i = 0; i < kBuilt; ++i) {
        base[i] = built[i][2];
        own[i] = built[i][3] - built[i][2];
    }

    // Stack: each item on top of itself.
    t.trainer.Command(ID_BUILD_STACK_SCENERY);
    t.WaitForNews("Scenery Stacked");
    std::vector<int> b(kBuilt), c(kBuilt);
    for (int i = 0; i < kBuilt; ++i) b[i] = base[i] + own[i], c[i] = b[i] + own[i];
    heights("stack", b, c);
    t.Screenshot("stacked");

    t.trainer.Command(ID_BUILD_SINK_SCENERY);
    t.WaitForNews("Scenery Sunk to Bottom of Map");
    for (int i = 0; i < kBuilt; ++i) b[i] = 2, c[i] = 2 + own[i];
    heights("sink", b, c);

    // The base height of row 6: 14 units.
    t.trainer.Command(ID_BUILD_BASE_HEIGHT);
    t.WaitForNews("Scenery Moved to set Height");
    for (int i = 0; i < kBuilt; ++i) b[i] = 14, c[i] = 14 + own[i];
    heights("move", b, c);

    // The path (item 2) sits on the land before it.
    int land = -1;
    // Searches backwards from the slot before the build for the nearest land. The offset is
    // unsigned, so e >= 8 must hold before e - 8 is used. If no land is found, land stays -1,
    // which no byte can equal.
    for (std::uint32_t e = start; e >= 8 && land < 0; e -= 8) {
        if (IsLand(before[e - 8])) land = before[e - 8 + 2];
    }
    t.trainer.Command(ID_BUILD_DOUBLE_WIDE_PATHS);
    t.WaitForNews("Single Paths Converted");
    t.CheckEqual(element(2)[2], land, "the path on its land");
    t.CheckEqual(element(2)[3], land + 8, "the path's clearance");
    t.CheckEqual(element(0)[2], 14, "scenery keeps its height");

    t.trainer.Command(ID_BUILD_ROADS);
    t.WaitForNews("Double Paths Converted To Roads");
    t.CheckEqual(element(2)[0], 0x06, "the path's type");
    t.CheckEqual(element(2)[4], 0x40, "the path is a road");

    t.trainer.Command(ID_BUILD_INDESTRUCTIBLE_TRACK);
    t.WaitForNews("Track Now Indestructable");
    // Only bit 0x40 is added; the other flags must be as built.
    t.CheckEqual(element(3)[1], built[3][1] | 0x40, "the track's flags");

    // Each direction turns its kind only: entrances are item 4, exits item 5.
    const struct {
        int id, item;
        std::uint8_t type;
        const char* news;
    } turns[] = {
        {ID_ENTRANCE_NORTH, 4, 0x13, "Entrance Rotated"},
        {ID_ENTRANCE_EAST, 4, 0x10, nullptr},
        {ID_ENTRANCE_SOUTH, 4, 0x11, nullptr},
        {ID_ENTRANCE_WEST, 4, 0x12, nullptr},
        {ID_EXIT_NORTH, 5, 0x13, "Exit Rotated"},
        {ID_EXIT_WEST, 5, 0x12, nullptr},
        {ID_EXIT_SOUTH, 5, 0x11, nullptr},
        {ID_EXIT_EAST, 5, 0x10, nullptr},
    };
    // Only the first turn of each kind waits for news; the others rely on the polled type byte.
    // Successive targets within a kind differ, so a command that does nothing is noticed.
    for (const auto& turn : turns) {
        const std::uint8_t other = element(turn.item == 4 ? 5 : 4)[0];
        t.trainer.Command(turn.id);
        if (turn.news) t.WaitForNews(turn.news);
        t.Check(CScenario::WaitFor([&] { return element(turn.item)[0] == turn.type; }, 5000),
                "item " + std::to_string(turn.item) + " turned to " + Hex(turn.type));
        t.CheckEqual(element(turn.item == 4 ? 5 : 4)[0], other, "the other kind stays");
    }
    t.Screenshot("reshaped");

    // With the mode on, Zero ALL Clearances works on the last items only.
    t.trainer.Command(ID_LAND_ZERO_CLEARANCES);
    t.WaitForNews("All Clearances Set to Zero");
    for (int i = 0; i < kBuilt; ++i) {
        t.CheckEqual(element(i)[3], 0, "zero clearances: item " + std::to_string(i));
    }
    // Compares only the bytes below start, since the built items have changed by design.
    t.Check(std::equal(before.begin(), before.begin() + start, Store(t).begin()),
            "the map before the last items is untouched");
    // A second build; Build Thru reaches both.
    PostMessageA(t.game.Window(), WM_CHAR, 'b', 0);
    t.Check(CScenario::WaitFor([&] { return element(kBuilt)[0] != 0; }, 5000),
            "SimPark builds again after the first items");

    t.trainer.Command(ID_BUILD_THRU);
    t.WaitForNews("You Can Now Build Thru The Last Items");
    // Items 6 to 11 are the second build, still counted from the first start. Items 0 to 5 were
    // already zero, so the later six show how far the command reaches.
    for (int i = 0; i < 2 * kBuilt; ++i) {
        t.CheckEqual(element(i)[3], 0, "build thru: clearance of item " + std::to_string(i));
    }
    t.Check(Store(t).size() == before.size() &&
                std::equal(before.begin(), before.begin() + start, Store(t).begin()),
            "the map before the last items is untouched");

    t.trainer.Command(ID_BUILD_END);
    t.WaitForNews("Special Build Mode Ended");
    // With the mode ended, an Execute command must bring up the error box again, as it did before
    // the mode began.
    t.trainer.Command(ID_BUILD_STACK_SCENERY);
    box = t.WaitForDialog("Error");
    if (box) t.Click(box, IDOK);
    t.Screenshot("ended");
}

}  // namespace e2e
