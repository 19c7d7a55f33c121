#pragma once
// What the game link needs of the platform's process and window services.
#include <cstdint>
#include <vector>

namespace tarvix {

using WindowHandle = std::uintptr_t;   // 0: no window
using ProcessHandle = std::uintptr_t;  // 0: no process

// Why the game could not be held; kNone: it is held.
enum class HoldFailure {
    kNone,
    kNoProcess,       // no process, or not one that can be told apart
    kOwnProcess,      // the trainer itself
    kGuardHasRun,     // the crash guard has let go: nothing is held again
    kNoGuardian,      // nothing outside the trainer could let the game go if the trainer ended
    kTooManyHolds,    // more holds in force than the program keeps records for
    kTooManyThreads,  // more threads than a hold keeps
    kThreadNotHeld,   // a thread could not be opened, told apart, counted or suspended
    kNotStopped,      // threads did not stop, or kept starting, within the hold's bound
    kNoThreads,       // a process with no thread to hold
    kRefused,         // the platform refuses to hold it
};
const char* HoldFailureName(HoldFailure failure);

// A readable stretch of another process's address space.
struct MemoryRange {
    std::uint32_t begin = 0;
    std::uint32_t end = 0;  // one past the last byte
};

class IProcessPort {
public:
    virtual ~IProcessPort() = default;

    // Top-level window whose title is exactly `title`, or 0.
    virtual WindowHandle FindTopLevelWindow(const char* title) = 0;
    virtual std::uint32_t WindowProcessId(WindowHandle window) = 0;
    virtual ProcessHandle OpenProcess(std::uint32_t access, std::uint32_t processId) = 0;
    // A read fails as a whole when any byte of the range cannot be read.
    virtual bool Read(ProcessHandle process, std::uint32_t address, void* buffer,
                      std::uint32_t length) = 0;
    // A write is false when any byte of the range could not be written. `pWritten`, when given,
    // receives how many bytes from `address` on were written: all of them on success; on a
    // failure the bytes before it that the platform says it wrote (a partial copy), and none
    // beyond them.
    virtual bool Write(ProcessHandle process, std::uint32_t address, const void* data,
                       std::uint32_t length, std::uint32_t* pWritten = nullptr) = 0;
    // The readable ranges within [begin, end), in ascending order. Each range has one memory
    // protection: where the protection changes, a range ends and the next begins.
    virtual std::vector<MemoryRange> ReadableRanges(ProcessHandle process, std::uint32_t begin,
                                                    std::uint32_t end) = 0;
    // Holds the process still, and lets it go again (CThreadHold, framework/ThreadHold.h, is
    // the way to do it; CGameHold, gamelink/GameMemory.h, the way to call it): when Hold answers
    // kNone every thread of the process, and only of that process, has stopped, and a thread it
    // starts meanwhile is held too; otherwise nothing is held. Hold also takes the game's turn
    // among trainers where it can be had within a bound, and holds without it where not. Each
    // Hold is matched by one Release, whatever it answered: it lets go and gives the turn back.
    // Holds do not nest here: the caller keeps the one count.
    virtual HoldFailure Hold(ProcessHandle process) = 0;
    virtual void Release(ProcessHandle process) = 0;
    // False once the hold in force has been given up on from outside (see HoldRecord::broken):
    // nothing more is written under it.
    virtual bool HoldIntact(ProcessHandle) { return true; }
    virtual void Close(ProcessHandle process) = 0;
    // True once the process behind the handle has ended (or the handle is no process's).
    virtual bool HasExited(ProcessHandle process) = 0;
};

}  // namespace tarvix
