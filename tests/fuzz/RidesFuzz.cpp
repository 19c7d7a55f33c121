// The ride walks over fuzzed ride records: the three ride-wide commands and the freeze tick with
// a fuzzed freeze table, against ReferenceWideCommand and ReferenceFreezeTick below, which walk
// slot by slot, one value at a time.
#include <algorithm>
#include <functional>

#include "FuzzGame.h"
#include "gamelink/GameMemory.h"
#include "rides/RideFreezeTable.h"
#include "rides/RideOptionsDlg.h"

namespace {

using namespace fuzz;

// The reference walks write offsets such as 0x3FC550 without kBase, because CGameMemory adds the
// game's base itself; the fake game is addressed with kBase included.
constexpr std::uint32_t kRides = kBase + 0x3FC550;
constexpr std::uint32_t kRidesEnd = kRides + 0x260 * 255;

// The freeze table as the reference keeps it, one entry per slot.
struct Entry {
    std::uint16_t excitement, intensity, nausea, age;
    bool e, i, n, a;
    bool filled;  // a Modify stored the values; an entry no Modify filled writes nothing
};

// A failed write ends the walk, so slots before it keep their new values and later ones stay
// untouched. A slot that command 0 skips leaves ok true, and the walk goes on.
void ReferenceWideCommand(CGameMemory& m, int which) {
    for (std::uint32_t s = 0; s < 255; ++s) {
        const std::uint32_t r = 0x3FC550 + 0x260 * s;
        bool ok = true;
        if (which == 0 && m.ReadByte(r + 0x004) != 15) ok = m.WriteWord(r + 0x138, 0);
        if (which == 1) ok = m.WriteByte(r + 0x19A, 0);
        // The word at offset 0 is read anew for every slot, not cached before the loop.
        if (which == 2) ok = m.WriteWord(r + 0x180, m.ReadWord(0));
        if (!ok) return;
    }
}

void ReferenceFreezeTick(CGameMemory& m, const std::vector<Entry>& table) {
    for (std::uint32_t s = 0; s < 255; ++s) {
        const std::uint32_t r = 0x3FC550 + 0x260 * s;
        const Entry& e = table[s];
        if (!e.filled) continue;
        if (m.ReadByte(r + 0x004) != 15) {
            if (e.e && !m.WriteWord(r + 0x140, e.excitement)) return;
            if (e.i && !m.WriteWord(r + 0x142, e.intensity)) return;
            if (e.n && !m.WriteWord(r + 0x144, e.nausea)) return;
        }
        if (e.a) {
            const std::uint16_t d = m.ReadWord(0);
            if (!m.WriteWord(r + 0x180, static_cast<std::uint16_t>(d - 8 * e.age))) return;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input in(data, size);
    const int which = in.Byte() % 4;
    const std::uint16_t date = in.Word();
    const Range region{kRides, kRidesEnd};
    Faults faults = ReadFaults(in, region);
    // A few frozen slots, each with its values.
    std::vector<Entry> table(255, Entry{0, 0, 0, 0, false, false, false, false, false});
    for (int n = in.Byte() % 8; n > 0; --n) {
        Entry& e = table[in.Byte() % 255];
        const std::uint8_t flags = in.Byte();
        e = Entry{in.Word(),        in.Word(),        in.Word(),
                  in.Word(),        (flags & 1) != 0, (flags & 2) != 0,
                  (flags & 4) != 0, (flags & 8) != 0, (flags & 16) == 0};
    }
    // The records' bytes, repeated over the 255 slots when the input is shorter.
    std::vector<std::uint8_t> bytes = in.Rest();
    if (bytes.size() > 0x260 * 4) bytes.resize(0x260 * 4);

    const std::vector<std::uint8_t> records = Repeated(bytes, kRidesEnd - kRides, 0xFF);

    FakeGame game;
    FakeGame reference;
    for (FakeGame* g : {&game, &reference}) {
        g->Map(kBase, 0x10);
        g->Poke(kBase, {static_cast<std::uint8_t>(date), static_cast<std::uint8_t>(date >> 8)});
        g->Map(kRides, kRidesEnd - kRides);
        g->Poke(kRides, records);
        ApplyAddressFaults(*g, faults);
    }
    const std::vector<std::uint8_t> initial = game.Peek(region.begin, region.Length());

    Session session(game);
    for (int s = 0; s < 255; ++s) {
        RideFreezeEntry& e = RideFreezeTable[static_cast<std::size_t>(s)];
        e.excitement = table[s].excitement;
        e.intensity = table[s].intensity;
        e.nausea = table[s].nausea;
        e.age = table[s].age;
        e.freezeExcitement = table[s].e;
        e.freezeIntensity = table[s].i;
        e.freezeNausea = table[s].n;
        e.freezeAge = table[s].a;
        e.filled = table[s].filled;
    }
    session.RunReference(reference, [&] {
        CGameMemory memory;
        FUZZ_CHECK(memory.EnsureAttached(false));
        if (which < 3) ReferenceWideCommand(memory, which);
        if (which == 3) ReferenceFreezeTick(memory, table);
    });
    CRideOptionsDlg dlg;
    dlg.m_bFreezeActive = 1;
    ApplyCallFaults(game, faults);
    session.RunTrainer([&] {
        if (which == 0) dlg.MakeAllRidesFree();
        if (which == 1) dlg.SetTenMinuteInspections();
        if (which == 2) dlg.MakeAllRidesNew();
        if (which == 3) dlg.ApplyRideOptions();
    });

    session.CheckCommand({region});
    session.CheckReads({{kBase, kBase + 2}, region});
    CompareWithReference(game, reference, faults, region, initial);
    // The tick posts nothing; a failed one ends the freeze.
    if (which == 3) {
        FUZZ_CHECK(game.Peek(kNewsBegin + 13) == 0);
        if (session.Boxes() > 0) FUZZ_CHECK(dlg.m_bFreezeActive == 0);
    }
    return 0;
}
