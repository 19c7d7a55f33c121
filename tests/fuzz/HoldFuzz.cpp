// The paused edit itself against a game that runs: its clock moves inside the edited region
// between calls, its threads stop only a moment after a suspend, start new ones (running,
// suspended, or not started yet, whose wait blocks), end meanwhile, are listed beside another
// process's, or include one the listing cannot open, so that the game cannot be held. The writes
// are queued from the input, over unreadable and unwritable stretches and a platform that may
// write part of a call; the end state is compared with the same writes made one at a time.
#include <stdexcept>

#include "FuzzGame.h"
#include "gamelink/GameMemory.h"
#include "gamelink/PausedEdit.h"

namespace {

using namespace fuzz;

constexpr std::uint32_t kRegion = 0x1000;  // relative
constexpr std::uint32_t kLength = 0x2000;
// Writes may also fall a little past the region, where the copy does not reach.
constexpr std::uint32_t kReach = kLength + 0x40;
constexpr std::uint32_t kMapped = 0x4000;  // from kBase

struct Queued {
    std::uint32_t address;  // relative
    std::vector<std::uint8_t> bytes;
};

// The game's memory before the command: every byte its own value.
void LayGame(FakeGame& game) {
    std::vector<std::uint8_t> bytes(kMapped);
    for (std::uint32_t a = 0; a < kMapped; ++a) bytes[a] = static_cast<std::uint8_t>(a * 7 + 3);
    game.Map(kBase, kMapped);
    game.Poke(kBase, bytes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input in(data, size);
    const std::uint8_t threads = in.Byte();
    const std::uint8_t more = in.Byte();
    const std::uint32_t clock = kBase + kRegion + in.Word() % (kLength - 3);
    const Range region{kBase + kRegion, kBase + kRegion + kReach};
    Faults faults = ReadFaults(in, region);
    std::vector<Queued> writes;
    while (writes.size() < 256) {
        const std::uint8_t length = in.Byte() % 8;
        if (length == 0) break;
        Queued write{kRegion + in.Word() % (kReach - length), {}};
        for (std::uint8_t i = 0; i < length; ++i) write.bytes.push_back(in.Byte());
        writes.push_back(write);
    }

    FakeGame game;
    FakeGame reference;
    for (FakeGame* g : {&game, &reference}) {
        LayGame(*g);
        ApplyAddressFaults(*g, faults);
    }
    game.RunClock(clock);
    // A thread the listing cannot open, or a platform that refuses, and the game is not held.
    const bool holdable = (threads & 1) == 0 && !faults.refuseHold;
    if (threads & 1) game.Threads().AddHiddenThread();
    game.Threads().StopLazily((threads & 2) == 0);
    for (int n = (threads >> 2) & 3; n > 0; --n) game.Threads().AddGameThread();
    if (threads & 16) game.Threads().AddForeignThread(999);
    if (threads & 32) {
        using Start = FakeThreads::Start;
        const Start how[] = {Start::kRunning, Start::kSuspended, Start::kNotStarted,
                             Start::kRunning};
        game.Threads().StartThreadOnNextSuspend(how[(threads >> 6) & 3]);
    }
    if (more & 0x80) game.Threads().EndThreadOnNextSuspend();
    if (more & 0x40) game.Threads().CountUnknown(true);

    Session session(game);
    session.RunReference(reference, [&] {
        CGameMemory memory;
        FUZZ_CHECK(memory.EnsureAttached(false));
        for (const Queued& write : writes) {
            if (!memory.WriteBytes(write.address, write.bytes.data(),
                                   static_cast<std::uint32_t>(write.bytes.size())))
                break;
        }
    });
    bool threw = false;
    session.RunTrainer([&] {
        CGameMemory memory;
        FUZZ_CHECK(memory.EnsureAttached(false));
        // The nth call made while held throws, as a fault of the trainer's would.
        if (more & 1) game.ThrowOnHeldCall(1 + (more >> 1) % 8);
        try {
            CPausedEdit edit(memory, kRegion, kLength);
            for (const Queued& write : writes) {
                edit.Add(write.address, write.bytes.data(),
                         static_cast<std::uint32_t>(write.bytes.size()));
            }
            edit.Commit();
        } catch (const std::runtime_error&) {
            threw = true;
        }
    });

    // Never left held, whatever happened; and nothing written outside the edit's reach.
    FUZZ_CHECK(!game.IsHeld());
    FUZZ_CHECK(game.Threads().AllLetGo());
    // The handles of the game's live threads are kept for the next hold, and no more.
    FUZZ_CHECK(game.Threads().OpenThreadHandles() <= game.Threads().LiveGameThreads());
    FUZZ_CHECK(!game.Threads().TouchedForeignThread());
    session.CheckCommand({region});
    if (threw) return 0;

    // No change the game made is undone: the clock's bytes that no write touched hold the
    // game's latest value. Unheld, a write beside the clock may put it back, as Wine's do.
    bool touched[4] = {};
    for (const Queued& write : writes) {
        for (std::uint32_t i = 0; i < write.bytes.size(); ++i) {
            const std::uint32_t at = kBase + write.address + i;
            if (at >= clock && at < clock + 4) touched[at - clock] = true;
        }
    }
    const std::uint32_t ticks = game.GameTicks();
    for (std::uint32_t i = 0; i < 4 && holdable; ++i) {
        if (!touched[i])
            FUZZ_CHECK(game.Peek(clock + i) == static_cast<std::uint8_t>(ticks >> 8 * i));
    }
    // Everywhere else, what the writes made one at a time leave.
    const std::vector<std::uint8_t> ours = game.Peek(region.begin, region.Length());
    const std::vector<std::uint8_t> theirs = reference.Peek(region.begin, region.Length());
    for (std::uint32_t i = 0; i < region.Length(); ++i) {
        const std::uint32_t at = region.begin + i;
        if (at >= clock && at < clock + 4) continue;
        if (ours[i] != theirs[i]) std::fprintf(stderr, "byte at %x\n", at);
        FUZZ_CHECK(ours[i] == theirs[i]);
    }
    return 0;
}
