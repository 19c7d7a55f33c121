#pragma once
// Holding another process still: the system's steps (IThreadControl) and the one safe way to use
// them (CThreadHold), shared by the Win32 port and the test fakes.
//
// Every thread of the process is suspended by its own suspend and waited for until it has really
// stopped (a suspend returns before a thread busy in user mode has, and a wait on a thread that
// was never suspended proves nothing). Passes over the process's threads repeat until none is
// new: a thread started by one that had not stopped yet is caught by the next pass, and a game
// that keeps starting threads is held all the same, since its spawner stops too. The system's
// own count of the process's threads is checked against the threads held, so that a thread the
// listing passed over (one it could not open) makes the hold fail rather than run on unseen.
// Every thread's owner is checked, so that a thread id reused by another process, the trainer's
// own threads included, is never held.
//
// The process-wide suspend (NtSuspendProcess) takes no part: whether it holds a thread started
// after it is not documented, and its resume lowers every thread's count, so a thread the game
// created suspended meanwhile would start. Thread by thread, each count goes back to what it was.
//
// The game's threads are known from one hold to the next: their handles are kept (so no thread
// id is reused meanwhile), nothing is asked twice of a thread already known, and a pass lists
// only the threads after the newest one known (the platforms list a process's threads in the
// order they were started). A thread that has ended is forgotten after the hold.
//
// Every suspend is written down in a HoldRecord before it is made, so that a release from the
// record alone undoes exactly the suspends in force (framework/HoldRecord.h).
//
// Bounded: no wait lasts longer than kWaitLimitMs, and a hold that cannot be completed within
// kHoldLimitMs, over a few attempts with the game let go between them, lets everything go and
// says why. Nothing is allocated while holding: the threads live in fixed tables.
#include <cstddef>
#include <cstdint>

#include "framework/HoldRecord.h"
#include "framework/ProcessPort.h"

namespace tarvix {

using ThreadHandle = std::uintptr_t;  // 0: no thread

enum class WaitResult { kStopped, kTimedOut, kFailed };

class IThreadControl {
public:
    // SuspendThread's answers besides the count the thread had before.
    static constexpr long kSuspendFailed = -1;
    static constexpr long kThreadEnded = -2;  // an ended thread needs no holding
    // CountThreads' answers besides a count.
    static constexpr int kCountUnknown = -1;  // the platform cannot tell
    static constexpr int kCountFailed = -2;   // it can, but not this time

    virtual ~IThreadControl() = default;

    virtual std::uint32_t ProcessId(ProcessHandle process) = 0;  // 0 when it cannot be told
    virtual std::uint32_t OwnProcessId() = 0;
    // The calling thread's id.
    virtual std::uint32_t OwnThreadId() = 0;
    // NextThread's answer for a thread that the listing shows but cannot open.
    static constexpr ThreadHandle kListingFailed = ~ThreadHandle{0};

    // Before each hold, before any thread is suspended: what a hold needs made (buffers grown).
    virtual void BeforeHold() {}
    // The process's thread after `previous` (0: its first), opened to be suspended, resumed,
    // waited for and asked its id, owner and count; 0 after the last. `previous` stays open. A
    // listing may also pass over a thread it cannot open without a word: CountThreads tells.
    virtual ThreadHandle NextThread(ProcessHandle process, ThreadHandle previous) = 0;
    // The live threads the system counts in the process, from a source other than NextThread.
    virtual int CountThreads(ProcessHandle process) = 0;
    virtual std::uint32_t ThreadId(ThreadHandle thread) = 0;
    virtual std::uint32_t ThreadOwner(ThreadHandle thread) = 0;  // its process id; 0: unknown
    // The thread's suspend count as it is, changing nothing: kThreadEnded, or kSuspendFailed when
    // it cannot be told.
    virtual long SuspendCount(ThreadHandle thread) = 0;
    // The thread's suspend count before this suspend, kThreadEnded or kSuspendFailed.
    virtual long SuspendThread(ThreadHandle thread) = 0;
    virtual void ResumeThread(ThreadHandle thread) = 0;
    // Returns once each of the suspended threads has really stopped (or ended), or kTimedOut
    // when one of them has not within `stallMs` of the one before it, or not all within
    // `timeoutMs`; a wait that cannot return in time is given up on, not left to block the hold.
    virtual WaitResult WaitStopped(const ThreadHandle* threads, std::size_t count,
                                   std::uint32_t stallMs, std::uint32_t timeoutMs) = 0;
    virtual void CloseThread(ThreadHandle thread) = 0;
    // Stops a thread of the trainer's own for good, waiting a bounded time until it has (the
    // crash guard's: the holder then cannot run beside its release).
    virtual void StopOwnThread(std::uint32_t threadId) = 0;
    // A clock in milliseconds, and a pause between attempts that lets the game run.
    virtual std::uint32_t Milliseconds() = 0;
    virtual void Pause(std::uint32_t ms) = 0;
};

class CThreadHold {
public:
    // More threads than this and the process is not held at all.
    static constexpr std::size_t kMaxThreads = kMaxHeldThreads;
    // Passes over the threads in one attempt before a process that keeps starting threads is
    // given up on.
    static constexpr int kMaxPasses = 8;
    // The longest wait for one thread to stop, and the longest a hold may take, attempts and
    // the release of a failed one included.
    static constexpr std::uint32_t kWaitLimitMs = 10;
    static constexpr std::uint32_t kHoldLimitMs = 100;
    // The game runs this long between two attempts, so that what blocked one can finish.
    static constexpr std::uint32_t kRetryPauseMs = 2;
    // Holds in force at once, over every CThreadHold of the program.
    static constexpr std::size_t kMaxHolds = 8;

    // `record`: where the held threads are written down; shared with a guardian where there is
    // one.
    explicit CThreadHold(IThreadControl& control, HoldRecord* record = nullptr)
        : m_control(control), m_record(record != nullptr ? *record : m_ownRecord) {}
    ~CThreadHold();
    CThreadHold(const CThreadHold&) = delete;
    CThreadHold& operator=(const CThreadHold&) = delete;

    // HoldFailure::kNone once every thread of the process has stopped; otherwise why not, with
    // nothing held. Returns within kHoldLimitMs, however it ends.
    HoldFailure Hold(ProcessHandle process);
    // Idempotent; a guard that let the threads go first leaves it only the handles to close.
    void Release();
    bool IsHeld() const { return m_process != 0; }
    // False once a guardian has given up on this hold: nothing more may be written under it.
    bool IsIntact() const { return IsHeld() && m_record.broken.load() == 0; }
    // Attempts and passes the last Hold took: for the benchmarks.
    int LastAttempts() const { return m_nLastAttempts; }
    int LastPasses() const { return m_nLastPasses; }
    // Closes the handles of the threads known, when not held.
    void ForgetThreads();

    // Lets go of every hold in the program, from any thread, and stops any from being made
    // again; the thread of a hold under way is stopped first. For the crash guard: it allocates
    // nothing and takes no lock.
    static void ReleaseAll();
    static bool GuardHasRun();
    // For the tests: holds may be made again; `hook` runs after each store to a record.
    static void ResetGuardForTests();
    static void SetStepHookForTests(void (*hook)(void*), void* context);

private:
    enum class Attempt { kHeld, kRetry, kRefused };
    enum class Suspended { kHeld, kEnded, kFailed };
    struct Known {
        ThreadHandle handle = 0;
        std::uint32_t id = 0;
        bool ended = false;
    };

    Attempt TryHold(std::uint32_t processId, std::uint32_t deadline, int& passes,
                    HoldFailure& why);
    // The time an attempt leaves for letting go of what it held, from the last release's cost.
    std::uint32_t ReleaseReserve() const;
    // The known threads, each suspended through its kept handle.
    Attempt HoldKnown(std::uint32_t deadline, HoldFailure& why);
    // One pass over the threads listed after the newest known: suspends each new one. The number
    // newly held, or -1 when a thread of the process could not be held.
    int HoldPass(std::uint32_t processId, std::uint32_t deadline, HoldFailure& why);
    Suspended SuspendInto(Known& thread);
    bool WaitForNew(std::size_t first, std::uint32_t deadline);
    bool IsKnown(std::uint32_t threadId) const;
    void LetGoOfThreads();
    void ForgetEnded();
    bool Register();
    void Unregister();
    std::uint32_t Remaining(std::uint32_t deadline);
    static void Step();

    IThreadControl& m_control;
    HoldRecord m_ownRecord;
    HoldRecord& m_record;
    ProcessHandle m_process = 0;
    std::uint32_t m_holderThreadId = 0;
    // The threads held now, by slot: the handles are the known threads'.
    std::size_t m_nHeld = 0;
    ThreadHandle m_held[kMaxThreads] = {};
    bool m_needsWait[kMaxThreads] = {};
    ThreadHandle m_waitList[kMaxThreads] = {};
    // The process's threads as known from the holds before, in the order listed.
    std::uint32_t m_knownProcessId = 0;
    std::size_t m_nKnown = 0;
    Known m_known[kMaxThreads] = {};
    int m_nLastAttempts = 0;
    int m_nLastPasses = 0;
    // The last release: how long it took, for how many threads.
    std::uint32_t m_lastReleaseMs = 0;
    std::size_t m_lastReleaseThreads = 0;
};

}  // namespace tarvix
