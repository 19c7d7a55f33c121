// The peep list walks over a fuzzed list of people, against the one-value-at-a-time walks of
// tests/unit/GuestReference.h.
#include <functional>

#include "FuzzGame.h"
#include "GuestReference.h"
#include "gamelink/GameMemory.h"
#include "guests/GuestOptionsDlg.h"

namespace {

using namespace fuzz;

constexpr std::uint32_t kHead = kBase + 0x3F1018;
constexpr std::uint32_t kRecords = kBase + 0x180014;
// Where a record's index, up to 65,535, can put it: past the relative range its address is taken
// as it is.
constexpr Range kRelativeSlots{kRecords, kBase + 0x500000};
constexpr Range kAbsoluteSlots{0x500000, 0x180014 + 256u * 0x10000};

struct Command {
    bool staff;
    std::function<void(CGuestOptionsDlg&, int)> run;
    std::function<reference::Act(int)> act;  // from the options
};

const Command kCommands[] = {
    {false,
     [](CGuestOptionsDlg& d, int o) {
         reference::Choose(d, o);
         d.ApplyGuestOptions();
     },
     reference::GuestOptions},
    {false, [](CGuestOptionsDlg& d, int) { d.GiveGuestsItem(1); },
     [](int) { return reference::GiveMaps(); }},
    {false, [](CGuestOptionsDlg& d, int) { d.GiveGuestsItem(2); },
     [](int) { return reference::GiveBalloons(); }},
    {true, [](CGuestOptionsDlg& d, int) { d.FastStaff(); },
     [](int) { return reference::FastStaff(); }},
    {false, [](CGuestOptionsDlg& d, int) { d.MakeGuestsHungry(); },
     [](int) { return reference::MakeHungry(); }},
    {false, [](CGuestOptionsDlg& d, int) { d.MakeGuestsLeave(); },
     [](int) { return reference::MakeLeave(); }},
    {false, [](CGuestOptionsDlg& d, int) { d.StartEpidemic(); },
     [](int) { return reference::StartEpidemic(); }},
    {false, [](CGuestOptionsDlg& d, int) { d.StartRiot(); },
     [](int) { return reference::StartRiot(); }},
    {false, [](CGuestOptionsDlg& d, int) { d.StartCombustion(); },
     [](int) { return reference::StartCombustion(); }},
    {false, [](CGuestOptionsDlg& d, int) { d.StopDisaster(); },
     [](int) { return reference::StopDisaster(); }},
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

    // The table's other slots are there, as in the game, each one no person and the list's end;
    // or, when the options' top bit says so, not there at all, so that every read of them fails
    // and gives 0, and a list that leaves the input's records runs on from the first one.
    const bool othersAbsent = (options & 0x8000) != 0;
    FakeGame game;
    FakeGame reference;
    // Before the slots are laid: the session maps the news item empty in the trainer's game, and
    // the reference's is mapped alike, so that a list that runs into it reads the same in both.
    Session session(game);
    reference.Map(kNewsBegin, kNewsEnd - kNewsBegin);
    for (FakeGame* g : {&game, &reference}) {
        if (!othersAbsent) {
            g->Map(kRelativeSlots.begin, kRelativeSlots.Length(), 0xFF);
            g->Map(kAbsoluteSlots.begin, kAbsoluteSlots.Length(), 0xFF);
        }
        g->Map(kHead, 2);
        g->Poke(kHead, {static_cast<std::uint8_t>(head), static_cast<std::uint8_t>(head >> 8)});
        g->Map(kRecords, mapped, othersAbsent ? 0x00 : 0xFF);
        g->Poke(kRecords, records);
        ApplyAddressFaults(*g, faults);
    }
    const std::vector<std::uint8_t> initial = game.Peek(region.begin, region.Length());

    session.RunReference(reference, [&] {
        CGameMemory memory;
        FUZZ_CHECK(memory.EnsureAttached(false));
        reference::PeepWalk(memory, command.staff, command.act(options));
    });
    CGuestOptionsDlg dlg;
    ApplyCallFaults(game, faults);
    session.RunTrainer([&] { command.run(dlg, options); });

    const std::vector<Range> records256 = {kRelativeSlots, kAbsoluteSlots};
    session.CheckCommand(records256);
    std::vector<Range> reads = records256;
    reads.push_back({kHead, kHead + 2});
    // The record that straddles the boundary is copied in one read per side; a value that starts
    // below it reads on, relocated, into the three bytes after the relative range, and the copy
    // reads those too.
    reads.push_back({kRelativeSlots.end, kRelativeSlots.end + 3});
    session.CheckReads(reads);
    CompareWithReference(game, reference, faults, region, initial);
    return 0;
}
