#pragma once
// What every fuzz target shares: a fuzz input read as a game and the ways it fails, the
// trainer's process-wide state as at start, and the checks that every command must pass.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "fakes/FakeDialogHost.h"
#include "fakes/FakeGame.h"
#include "fakes/FakeShell.h"
#include "framework/Platform.h"

// A broken check is a crash, so that the fuzzer keeps the input.
#define FUZZ_CHECK(cond)                                                                         \
    do {                                                                                         \
        if (!(cond)) {                                                                           \
            std::fprintf(stderr, "fuzz check failed: %s at %s:%d\n", #cond, __FILE__, __LINE__); \
            std::abort();                                                                        \
        }                                                                                        \
    } while (0)

// For the references and the checks: their loops are not the code under test, and coverage
// feedback from them would only slow the runs.
#define FUZZ_NO_COVERAGE __attribute__((no_sanitize("coverage")))

namespace fuzz {

// Where the targets put the game's data area.
constexpr std::uint32_t kBase = 0x01000000;
// The news queue's first item and the start of the next: where the confirmations go.
constexpr std::uint32_t kNewsBegin = kBase + 0x4643AC;
constexpr std::uint32_t kNewsEnd = kBase + 0x4644C0;

struct Range {
    std::uint32_t begin = 0;
    std::uint32_t end = 0;
    constexpr bool Holds(std::uint32_t address) const { return address >= begin && address < end; }
    constexpr std::uint32_t Length() const { return end - begin; }
};

// Reads the input front to back; past its end every value is 0.
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    std::uint8_t Byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }
    std::uint16_t Word() { return static_cast<std::uint16_t>(Byte() | Byte() << 8); }
    std::uint32_t Dword() { return Word() | static_cast<std::uint32_t>(Word()) << 16; }
    std::vector<std::uint8_t> Rest() {
        std::vector<std::uint8_t> rest(m_data + m_pos, m_data + m_size);
        m_pos = m_size;
        return rest;
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};

// How the game lets the command down. Address faults lie inside the command's region and are
// given to the reference game too; the call-counted ones only to the trainer's.
struct Faults {
    bool refuseHold = false;
    bool partialWrites = false;
    int failNthWrite = 0;  // 0: none
    int vanishAfter = -1;  // calls; -1: never
    Range unreadable;
    Range unwritable;
    bool CallCounted() const { return failNthWrite > 0 || vanishAfter >= 0; }
};

// Eleven bytes of the input: a flag byte, the nth write, the calls before vanishing, and the
// two ranges as offsets and lengths into `region`.
Faults ReadFaults(Input& in, Range region);
void ApplyAddressFaults(FakeGame& game, const Faults& faults);
void ApplyCallFaults(FakeGame& game, const Faults& faults);

// `length` bytes of `bytes` laid again and again, or of `fill` when there are none: a short input
// covers a whole table.
std::vector<std::uint8_t> Repeated(const std::vector<std::uint8_t>& bytes, std::size_t length,
                                   std::uint8_t fill);

// Big blocks deleted so far may be handed out again (KeptBlocks.cpp); each run starts with it.
void StartRun();

// Installs the fakes and puts the trainer's process-wide state back as at start, with discovery
// done for a data area at kBase and the UK build's other rows; theGameMemory attached to `game`.
class Session {
public:
    explicit Session(FakeGame& game);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Runs the trainer's command, watching each box it shows. After the reference: a quit that
    // the command asks for would keep the reference from attaching.
    template <class F>
    void RunTrainer(F command) {
        tarvix::InstallShellPort(&m_shell);
        m_shell.messages.clear();
        m_shell.randomState = 1;
        m_shell.onMessage = [this](const FakeShell::Message&) {
            if (m_callsAtFirstBox < 0) m_callsAtFirstBox = static_cast<int>(m_game.Calls().size());
            m_bHeldAtABox = m_bHeldAtABox || m_game.IsHeld();
        };
        command();
        m_shell.onMessage = nullptr;
    }
    // Runs the reference with `reference` as the process port, before the trainer's command;
    // the trainer's game comes back. The reference's reads are not logged: no check looks at
    // them, and its walks read one value a call.
    template <class F>
    void RunReference(FakeGame& reference, F walk) {
        reference.LogReads(false);
        m_shell.randomState = 1;
        UsePort(reference);
        walk();
        UsePort(m_game);
    }

    // At most one box, shown with the game let go; no write after it; the game let go at the
    // end; every write that reached the game inside `allowed` or the news item.
    void CheckCommand(const std::vector<Range>& allowed) const;
    // The same for the reads: every read call inside `allowed` or the news item.
    void CheckReads(const std::vector<Range>& allowed) const;
    int Boxes() const { return static_cast<int>(m_shell.messages.size()); }
    FakeShell& Shell() { return m_shell; }
    FakeDialogHost& Dialogs() { return m_dialogs; }

private:
    void UsePort(FakeGame& game);

    FakeGame& m_game;
    FakeShell m_shell;
    FakeDialogHost m_dialogs;
    int m_callsAtFirstBox = -1;
    bool m_bHeldAtABox = false;
};

// The bytes of the writes that succeeded, outside the news item, in order.
std::vector<FakeGame::ByteWrite> OwnWrites(const FakeGame& game);
// The bytes that reached the game outside the news item, in order: those of the writes that
// succeeded and the part of a failed one that a partial copy made.
std::vector<FakeGame::ByteWrite> LandedWrites(const FakeGame& game);

// The trainer's game against the reference's, after the same command over `region`, which held
// `initial` before. Without call-counted faults: the same bytes in the same order when holding
// was refused, and the same region in either case. With them: when holding was refused what
// reached the game is where the reference's sequence starts; when held, every changed byte
// holds a value that the reference's writes put there (a failed one's partial copy included).
void CompareWithReference(const FakeGame& trainer, const FakeGame& reference, const Faults& faults,
                          Range region, const std::vector<std::uint8_t>& initial);

}  // namespace fuzz
