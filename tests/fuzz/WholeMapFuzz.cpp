// The whole-map commands and the special build mode's last-items walks over a fuzzed
// map-element store, against the one-value-at-a-time walks of tests/unit/LandscapeReference.h.
#include <functional>

#include "FuzzGame.h"
#include "LandscapeReference.h"
#include "gamelink/GameMemory.h"
#include "landscape/LandscapeState.h"
#include "landscape/LandscapingDlg.h"

namespace {

using namespace fuzz;

// Offset 0x10 from kBase; a slot is 8 bytes, so 0x180000 bytes make the 196,608.
constexpr std::uint32_t kStore = kBase + 0x10;
constexpr std::uint32_t kStoreEnd = kBase + 0x180010;  // 196,608 slots

// Pairs a dialog command with the reference walk that must leave the same bytes behind.
struct Command {
    std::function<void(CLandscapingDlg&)> run;
    // The reference, given the start of the last items.
    std::function<void(CGameMemory&, std::uint32_t)> walk;
};

// At file scope because the table's lambdas capture nothing; it is set back to 0xFF for each input
// so that one run cannot affect the next.
std::uint8_t g_met = 0xFF;

// The order matters: the first three entries are the ones that run without the special build mode,
// and the test below tells them by index. A new command of that kind belongs among them, with the
// bound raised.
const Command kCommands[] = {
    {[](CLandscapingDlg& d) { d.OwnAllLand(); },
     [](CGameMemory& m, std::uint32_t) { reference::OwnAllLand(m); }},
    {[](CLandscapingDlg& d) { d.RemovePropertyBoundary(); },
     [](CGameMemory& m, std::uint32_t) { reference::RemovePropertyBoundary(m); }},
    {[](CLandscapingDlg& d) { d.ZeroAllClearances(); },
     [](CGameMemory& m, std::uint32_t s) { reference::ZeroAllClearances(m, s); }},
    {[](CLandscapingDlg& d) { d.ExecuteStackScenery(); },
     [](CGameMemory& m, std::uint32_t s) { reference::LastItems(m, s, reference::Heights(1)); }},
    {[](CLandscapingDlg& d) { d.MoveSceneryToBaseHeight(); },
     [](CGameMemory& m, std::uint32_t s) {
         // Turns the list's row into a height: row 0 gives 2, row 126 gives 254. The index is read
         // when the walk runs, so it must be set before that.
         reference::LastItems(m, s, reference::Heights(2, 2 * (g_nBaseHeightIndex + 1)));
     }},
    {[](CLandscapingDlg& d) { d.ExecuteSinkScenery(); },
     [](CGameMemory& m, std::uint32_t s) { reference::LastItems(m, s, reference::Heights(3)); }},
    {[](CLandscapingDlg& d) { d.ExecuteBuildThru(); },
     [](CGameMemory& m, std::uint32_t s) { reference::LastItems(m, s, reference::Heights(0)); }},
    {[](CLandscapingDlg& d) { d.ExecuteBuildRoads(); },
     [](CGameMemory& m, std::uint32_t s) { reference::LastItems(m, s, reference::BuildRoads()); }},
    {[](CLandscapingDlg& d) { d.MakeDoubleWidePaths(); },
     [](CGameMemory& m, std::uint32_t s) {
         reference::LastItems(m, s, reference::DoubleWidePaths());
     }},
    {[](CLandscapingDlg& d) { d.MakeIndestructableTrack(); },
     [](CGameMemory& m, std::uint32_t s) {
         reference::LastItems(m, s, reference::IndestructibleTrack());
     }},
    {[](CLandscapingDlg& d) { d.RotateRideEntranceExit(1, 3); },
     [](CGameMemory& m, std::uint32_t s) {
         reference::LastItems(m, s, reference::Rotate(1, 0x12, g_met));
     }},
    {[](CLandscapingDlg& d) { d.RotateRideEntranceExit(0, 0); },
     [](CGameMemory& m, std::uint32_t s) {
         reference::LastItems(m, s, reference::Rotate(0, 0x13, g_met));
     }},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input in(data, size);
    const std::size_t which = in.Byte() % std::size(kCommands);
    const Command& command = kCommands[which];
    // The last items begin at an element of the fuzzed part, or the mode is off.
    const std::uint8_t startSlot = in.Byte();
    const std::uint8_t baseRow = in.Byte() % 127;
    std::vector<std::uint8_t> elements = in.Rest();
    // At most 2048 elements of 8 bytes. The 64 bytes added below map eight more slots after them,
    // which belong to the compared region too.
    if (elements.size() > 8 * 2048) elements.resize(8 * 2048);
    const auto mapped = static_cast<std::uint32_t>(elements.size()) + 64;
    const Range region{kStore, kStore + mapped};
    // A second reader over the same data: ReadFaults needs the region, whose size is known only
    // once Rest has taken the elements. The faults therefore share bytes with the elements. The
    // three bytes skipped are the command, the start slot and the base row, so a further header
    // byte would have to be skipped here as well.
    Input faultBytes(data, size);
    for (int skip = 0; skip < 3; ++skip) faultBytes.Byte();
    Faults faults = ReadFaults(faultBytes, region);

    FakeGame game;
    FakeGame reference;
    // Both games get the same contents and address faults; the call faults further down go to the
    // trainer's game alone.
    for (FakeGame* g : {&game, &reference}) {
        g->Map(kBase, 0x10);
        g->Map(kStore, mapped);
        g->Poke(kStore, elements);
        ApplyAddressFaults(*g, faults);
    }
    const std::vector<std::uint8_t> initial = game.Peek(region.begin, region.Length());

    Session session(game);
    // An offset from kBase, with 0 for the mode being off. Slot 1 gives 0x10, the store's first
    // element, and slot 255 gives 0x800.
    const std::uint32_t start = startSlot == 0 ? 0 : 0x10 + 8u * (startSlot - 1);
    // The trainer takes the start from this global, while the reference is handed the same value
    // as an argument.
    g_nBuildModeStart = start;
    g_nBaseHeightIndex = baseRow;
    g_met = 0xFF;
    // The last-items walks do nothing without the mode; nor does the reference then.
    const bool runsWithoutMode = which < 3;
    session.RunReference(reference, [&] {
        CGameMemory memory;
        FUZZ_CHECK(memory.EnsureAttached(false));
        // With the mode off, the reference of a last-items command writes nothing, so the
        // comparison also shows that the trainer left the store alone.
        if (runsWithoutMode || start != 0) command.walk(memory, start);
    });
    CLandscapingDlg dlg;
    ApplyCallFaults(game, faults);
    session.RunTrainer([&] { command.run(dlg); });

    // Writes may fall anywhere in the full store, mapped or not; reads may also touch the 16 bytes
    // before it.
    session.CheckCommand({{kStore, kStoreEnd}});
    session.CheckReads({{kBase, kStoreEnd}});
    CompareWithReference(game, reference, faults, region, initial);
    // A last-items command without the mode must say so in exactly one message, whatever the
    // faults.
    if (!runsWithoutMode && start == 0) FUZZ_CHECK(session.Boxes() == 1);
    return 0;
}
