// The peep list walks over a fuzzed list of people, against the design's walk done one value at
// a time.
#include <functional>

#include "FuzzGame.h"
#include "gamelink/GameMemory.h"
#include "guests/GuestEvents.h"
#include "guests/GuestOptionsDlg.h"

namespace {

using namespace fuzz;

constexpr std::uint32_t kHead = kBase + 0x3F1018;
constexpr std::uint32_t kRecords = kBase + 0x180014;

enum Option {
    kHappy = 1 << 0,
    kEnergetic = 1 << 1,
    kNausea = 1 << 2,
    kHunger = 1 << 3,
    kThirst = 1 << 4,
    kBathroom = 1 << 5,
    kMacho = 1 << 6,
    kRich = 1 << 7,
    kPatient = 1 << 8,
};

// What a command does to one record; false when a write failed.
using Act = std::function<bool(CGameMemory&, std::uint32_t)>;

void ReferenceWalk(bool staff, const Act& act) {
    CGameMemory memory;
    FUZZ_CHECK(memory.EnsureAttached(false));
    std::uint16_t h = memory.ReadWord(0x3F1018);
    if (h == 0xFFFF) return;
    std::uint32_t a = 0x180014 + 256 * h;
    // The design attaches afresh per record only to notice a game that has gone; the reference
    // game stays.
    for (int counter = 1;;) {
        std::uint8_t k = memory.ReadByte(a + 0x2D);
        bool person = memory.ReadByte(a) == 1;
        bool guest = person && (k == 0 || !((k >= 1 && k <= 15) || k == 20));
        bool staffMember = person && k >= 1 && k <= 11;
        if ((staff ? staffMember : guest) && !act(memory, a)) return;
        std::uint16_t n = memory.ReadWord(a + 4);
        if (n == 0xFFFF) return;
        a = 0x180014 + 256 * n;
        if (++counter > 10000) return;
    }
}

bool ReferenceOptions(CGameMemory& m, std::uint32_t a, int o) {
    if ((o & kHappy) && !m.WriteWord(a + 0x3A, 0xFFFF)) return false;
    if ((o & kEnergetic) && !m.WriteWord(a + 0x38, 0xFEFE)) return false;
    if ((o & kNausea) && !m.WriteWord(a + 0x3C, 0)) return false;
    if ((o & kHunger) && !m.WriteByte(a + 0x3E, 0xFF)) return false;
    if ((o & kThirst) && !m.WriteByte(a + 0x3F, 0xFF)) return false;
    if ((o & kBathroom) && !m.WriteByte(a + 0x40, 0)) return false;
    if ((o & kMacho) && !(m.WriteByte(a + 0x43, 0xF0) && m.WriteByte(a + 0x44, 3))) return false;
    if ((o & kRich) && !m.WriteDword(a + 0xA0, 10000)) return false;
    if (o & kPatient) {
        std::uint8_t s = m.ReadByte(a + 0x2B);
        if (s == 6 || s == 8) {
            if (!(o & kHappy) && m.ReadByte(a + 0x3A) < 0x7F && !m.WriteWord(a + 0x3A, 0x7F7F)) {
                return false;
            }
            if (s == 6 && !m.WriteDword(a + 0x7A, 0)) return false;
        }
    }
    return true;
}

struct Command {
    bool staff;
    std::function<void(CGuestOptionsDlg&, int)> run;
    std::function<bool(CGameMemory&, std::uint32_t, int)> act;
};

const Command kCommands[] = {
    {false,
     [](CGuestOptionsDlg& d, int o) {
         d.m_bMakeHappy = (o & kHappy) ? 1 : 0;
         d.m_bMakeEnergetic = (o & kEnergetic) ? 1 : 0;
         d.m_bReduceNausea = (o & kNausea) ? 1 : 0;
         d.m_bReduceHunger = (o & kHunger) ? 1 : 0;
         d.m_bReduceThirst = (o & kThirst) ? 1 : 0;
         d.m_bReduceBathroom = (o & kBathroom) ? 1 : 0;
         d.m_bMakeMacho = (o & kMacho) ? 1 : 0;
         d.m_bMakeRich = (o & kRich) ? 1 : 0;
         d.m_bMakePatient = (o & kPatient) ? 1 : 0;
         d.ApplyGuestOptions();
     },
     ReferenceOptions},
    {false, [](CGuestOptionsDlg& d, int) { d.GiveGuestsItem(1); },
     [](CGameMemory& m, std::uint32_t a, int) {
         return m.WriteByte(a + 0xFC, m.ReadByte(a + 0xFC) | 4);
     }},
    {false, [](CGuestOptionsDlg& d, int) { d.GiveGuestsItem(2); },
     [](CGameMemory& m, std::uint32_t a, int) {
         std::uint8_t f = m.ReadByte(a + 0xFC);
         return m.WriteByte(a + 0xF6, static_cast<std::uint8_t>(RandomUpTo(32))) &&
                m.WriteByte(a + 0xFC, f | 1);
     }},
    {true, [](CGuestOptionsDlg& d, int) { d.FastStaff(); },
     [](CGameMemory& m, std::uint32_t a, int) { return m.WriteWord(a + 0x38, 0x00FF); }},
    {false, [](CGuestOptionsDlg& d, int) { d.MakeGuestsHungry(); },
     [](CGameMemory& m, std::uint32_t a, int) { return m.WriteWord(a + 0x3E, 0); }},
    {false, [](CGuestOptionsDlg& d, int) { d.MakeGuestsLeave(); },
     [](CGameMemory& m, std::uint32_t a, int) { return m.WriteByte(a + 0xC8, 1); }},
    {false, [](CGuestOptionsDlg& d, int) { d.StartEpidemic(); },
     [](CGameMemory& m, std::uint32_t a, int) {
         return m.WriteWord(a + 0x3C, 0xFFFF) && m.WriteByte(a + 0x40, 0xFF);
     }},
    {false, [](CGuestOptionsDlg& d, int) { d.StartRiot(); },
     [](CGameMemory& m, std::uint32_t a, int) {
         return m.WriteByte(a + 0xF3, 9) && m.WriteByte(a + 0xC9, 2);
     }},
    {false, [](CGuestOptionsDlg& d, int) { d.StartCombustion(); },
     [](CGameMemory& m, std::uint32_t a, int) { return m.WriteByte(a + 0xCA, 4); }},
    {false, [](CGuestOptionsDlg& d, int) { d.StopDisaster(); },
     [](CGameMemory& m, std::uint32_t a, int) {
         return m.WriteByte(a + 0xCA, 0) && m.WriteWord(a + 0x3C, 0) && m.WriteByte(a + 0x40, 0) &&
                m.WriteByte(a + 0xF3, 0) && m.WriteByte(a + 0xC9, 0);
     }},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input in(data, size);
    const Command& command = kCommands[in.Byte() % std::size(kCommands)];
    const int options = in.Word();
    const std::uint16_t head = in.Word();
    std::vector<std::uint8_t> records = in.Rest();
    if (records.size() > 256 * 64) records.resize(256 * 64);
    const auto mapped = static_cast<std::uint32_t>(records.size()) + 256;
    const Range region{kRecords, kRecords + mapped};
    Input faultBytes(data, size);  // the faults reuse the records' bytes
    for (int skip = 0; skip < 5; ++skip) faultBytes.Byte();
    Faults faults = ReadFaults(faultBytes, region);

    FakeGame game;
    FakeGame reference;
    for (FakeGame* g : {&game, &reference}) {
        g->Map(kHead, 2);
        g->Poke(kHead, {static_cast<std::uint8_t>(head), static_cast<std::uint8_t>(head >> 8)});
        g->Map(kRecords, mapped);
        g->Poke(kRecords, records);
        ApplyAddressFaults(*g, faults);
    }
    const std::vector<std::uint8_t> initial = game.Peek(region.begin, region.Length());

    Session session(game);
    session.RunReference(reference, [&] {
        ReferenceWalk(command.staff,
                      [&](CGameMemory& m, std::uint32_t a) { return command.act(m, a, options); });
    });
    CGuestOptionsDlg dlg;
    ApplyCallFaults(game, faults);
    session.RunTrainer([&] { command.run(dlg, options); });

    // A record's index reaches 65,535: past the relative range its address is taken as it is.
    const std::vector<Range> records256 = {{kRecords, kBase + 0x500000},
                                           {0x500000, 0x180014 + 256u * 0x10000}};
    session.CheckCommand(records256);
    std::vector<Range> reads = records256;
    reads.push_back({kHead, kHead + 2});
    session.CheckReads(reads);
    CompareWithReference(game, reference, faults, region, initial);
    return 0;
}
