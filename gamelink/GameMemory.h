#pragma once
// The trainer's only channel to the running game: attach, read and write by width, relocate.
#include <cstdint>
#include <vector>

#include "framework/ProcessPort.h"
#include "gamelink/GameAddress.h"
#include "gamelink/MemorySnapshot.h"

// Addresses below this are relative to GameDataBase; the rest are absolute.
constexpr std::uint32_t kFirstAbsoluteAddress = 0x500000;

// Operation, read and write on the game's memory, query for its region list and its threads,
// and SYNCHRONIZE to tell whether it has ended: the rights the trainer uses, rather than all
// access rights. Its threads are held one by one, each opened with rights of its own.
constexpr std::uint32_t kGameProcessAccess = 0x0008 | 0x0010 | 0x0020 | 0x0400 | 0x00100000;

extern const char* const kGameWindowTitle;
extern const char* const kGameNotRunningText;
extern const char* const kGameNotRunningCaption;
extern const char* const kCommandFailedText;
extern const char* const kCommandFailedCaption;

std::uint32_t RelocateGameAddress(std::uint32_t address);

class CGameMemory {
public:
    CGameMemory() = default;
    virtual ~CGameMemory();
    CGameMemory(const CGameMemory&) = delete;
    CGameMemory& operator=(const CGameMemory&) = delete;

    // Attaches when not attached, and attaches afresh when the game process behind the handle
    // has ended (a restarted game of the same build: the discovered addresses stay). Once the
    // program is quitting it tries and shows nothing more.
    bool EnsureAttached(bool warn);
    bool IsAttached() const { return m_bAttached; }
    // The program's one decision: true once any accessor has asked to quit.
    bool IsQuitting() const;
    std::int32_t IsInitialized() const { return m_bInitialized; }
    void SetInitialized(std::int32_t value) { m_bInitialized = value; }

    std::uint8_t ReadByte(std::uint32_t address);
    std::uint16_t ReadWord(std::uint32_t address);
    std::uint32_t ReadDword(std::uint32_t address);

    bool WriteByte(std::uint32_t address, std::uint8_t value);
    bool WriteWord(std::uint32_t address, std::uint16_t value);
    bool WriteDword(std::uint32_t address, std::uint32_t value);
    bool WriteBytes(std::uint32_t address, const void* data, std::uint32_t length);
    // The same, telling how many bytes from `address` on were written (see IProcessPort::Write).
    bool WriteBytes(std::uint32_t address, const void* data, std::uint32_t length,
                    std::uint32_t& written);
    // The readable ranges of [address, address + length), in game addresses, each of one memory
    // protection. The stretch lies on one side of kFirstAbsoluteAddress.
    std::vector<tarvix::MemoryRange> ProtectionRuns(std::uint32_t address, std::uint32_t length);

    // The same at absolute addresses, which are used as they are, never relocated.
    std::uint8_t ReadByte(AbsoluteAddress address);
    std::uint16_t ReadWord(AbsoluteAddress address);
    std::uint32_t ReadDword(AbsoluteAddress address);
    // One read of the whole block; false, with `buffer` zeroed, when any of it is unreadable.
    bool ReadBytes(AbsoluteAddress address, void* buffer, std::uint32_t length);
    bool WriteByte(AbsoluteAddress address, std::uint8_t value);
    bool WriteWord(AbsoluteAddress address, std::uint16_t value);
    bool WriteDword(AbsoluteAddress address, std::uint32_t value);
    bool WriteBytes(AbsoluteAddress address, const void* data, std::uint32_t length);

    // A copy of [address, address + length) in game addresses, each byte relocated by the usual
    // rule, taken in as few calls as the readable ranges allow. Unreadable bytes read as 0, and
    // each value reads as a single read of it would. At most kMaxSnapshotLength bytes.
    CMemorySnapshot ReadBlock(std::uint32_t address, std::uint32_t length);
    // The same into a snapshot made beforehand, so that nothing is allocated while the game is
    // held.
    void FillBlock(CMemorySnapshot& snapshot);

    // True when the game process behind this instance's handle has ended (or none is attached).
    bool HasGameExited();

    // A second handle to the game, owned by the caller; this instance is not touched.
    tarvix::ProcessHandle OpenGameProcess();
    tarvix::ProcessHandle OpenGameProcess(std::uint32_t& processId);

    void ReportCommandFailure(bool quit);

private:
    // At a process address, relocated already.
    bool ReadAt(std::uint32_t target, void* value, std::uint32_t width);
    bool WriteAt(std::uint32_t target, const void* data, std::uint32_t length);

    tarvix::ProcessHandle m_hProcess = 0;
    std::uint32_t m_processId = 0;  // the game's, as found when attached
    bool m_bAttached = false;
    std::int32_t m_bInitialized = 0;
    friend class CGameHold;
};

// Lets go of a hold made through `process` (a handle about to be closed).
void ReleaseHoldThrough(tarvix::ProcessHandle process);

// The game held for a scope, where the hold can be had: every write to a running game goes out
// held, since under Wine a write rewrites the aligned 8-byte words around its bytes and would
// put back what the game changed there meanwhile. Unheld, the writes go out all the same.
//
// A move-only lease, and the one count of holds: the first lease in force holds the game (through
// theGameMemory's handle where it is attached to the same game, so that a local accessor's end
// does not end the hold; else through its own accessor's) and takes the game's turn among
// trainers; a lease made while one is in force, through any accessor, nests in it and answers as
// the first did, without trying again. The last to end lets go, except inside a command
// (framework/CommandBracket.h): there the hold, or the failure to have it, lasts to the
// command's end, so that a command and its confirmation go out in one hold and a hold that
// cannot be had costs a command its bound once; it is let go before any message box or modal
// dialog opens.
class CGameHold {
public:
    CGameHold() = default;  // holds nothing
    explicit CGameHold(CGameMemory& memory, bool hold = true);
    ~CGameHold() { LetGo(); }
    CGameHold(CGameHold&& other) noexcept;
    CGameHold& operator=(CGameHold&& other) noexcept;
    CGameHold(const CGameHold&) = delete;
    CGameHold& operator=(const CGameHold&) = delete;

    bool IsHeld() const;
    // Why the game is not held (kNone while it is); kNoProcess for a lease that holds nothing.
    tarvix::HoldFailure Failure() const { return m_failure; }
    void LetGo();

    // Leases in force, and whether a command keeps the hold with none in force: for the tests.
    static int Depth();
    static bool IsKept();

private:
    bool m_bActive = false;
    tarvix::HoldFailure m_failure = tarvix::HoldFailure::kNoProcess;
};

extern CGameMemory theGameMemory;
