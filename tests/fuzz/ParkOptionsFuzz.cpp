// The park options walk over a fuzzed map-element store, against the one-value-at-a-time walk
// of tests/unit/ParkOptionsReference.h.
#include "FuzzGame.h"
#include "ParkOptionsReference.h"
#include "gamelink/GameMemory.h"
#include "park/ParkOptionsDlg.h"

namespace {

using namespace fuzz;

constexpr std::uint32_t kStore = kBase + 0x10;
constexpr std::uint32_t kStoreEnd = kBase + 0x180010;  // 196,608 slots
using reference::kMow;
using reference::kTrash;
using reference::kWater;
constexpr int kTimer = 8;

// The store's first elements as the input gives them; the rest of the store is not there and
// reads as 0, so the walk ends after them at the latest. (The walk's bound at the store's end
// is the full-map unit tests' part.)
void LayStore(FakeGame& game, const std::vector<std::uint8_t>& elements, std::uint32_t mapped) {
    game.Map(kBase, 0x10);
    game.Map(kStore, mapped);
    game.Poke(kStore, elements);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input in(data, size);
    Faults faults = ReadFaults(in, {kStore, kStore + 4096});
    const int options = in.Byte();
    std::vector<std::uint8_t> elements = in.Rest();
    if (elements.size() > 8 * 4096) elements.resize(8 * 4096);
    const auto mapped = static_cast<std::uint32_t>(elements.size()) + 64;
    const Range region{kStore, kStore + mapped};

    FakeGame game;
    FakeGame reference;
    LayStore(game, elements, mapped);
    LayStore(reference, elements, mapped);
    ApplyAddressFaults(game, faults);
    ApplyAddressFaults(reference, faults);
    const std::vector<std::uint8_t> initial = game.Peek(region.begin, region.Length());

    Session session(game);
    CParkOptionsDlg dlg;
    dlg.m_bEmptyTrashcans = (options & kTrash) ? 1 : 0;
    dlg.m_bMowGrass = (options & kMow) ? 1 : 0;
    dlg.m_bWaterGardens = (options & kWater) ? 1 : 0;
    dlg.m_bSetOnTimer = (options & kTimer) ? 1 : 0;
    session.RunReference(reference, [&] {
        CGameMemory memory;
        FUZZ_CHECK(memory.EnsureAttached(false));
        reference::ParkOptions(memory, options);
    });
    ApplyCallFaults(game, faults);
    session.RunTrainer([&] { dlg.ApplyParkOptions(); });

    session.CheckCommand({{kStore, kStoreEnd}});
    session.CheckReads({{kBase, kStoreEnd}});
    CompareWithReference(game, reference, faults, region, initial);
    // Held, the store goes out in a few calls: the walk does not run call by call.
    if (!faults.refuseHold && !faults.CallCounted() && faults.unwritable.Length() == 0) {
        FUZZ_CHECK(game.CrossProcessCalls() <= 24);
    }
    return 0;
}
