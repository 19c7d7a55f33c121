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
// Bounded: no wait lasts longer than kWaitLimitMs, and a hold that cannot be completed within
// kHoldLimitMs, over a few attempts with the game let go between them, lets everything go and
// says so. Nothing is allocated while holding: the held threads live in a fixed table, whose
// states a guard may read from another thread, or from another process (HoldRecord), and undo
// exactly once.
#include <atomic>
#include <cstddef>
#include <cstdint>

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
    // NextThread's answer for a thread that the listing shows but cannot open.
    static constexpr ThreadHandle kListingFailed = ~ThreadHandle{0};

    // The process's thread after `previous` (0: its first), opened to be suspended, resumed,
    // waited for and asked its id and owner; 0 after the last. `previous` stays open. A listing
    // may also pass over a thread it cannot open without a word: CountThreads tells.
    virtual ThreadHandle NextThread(ProcessHandle process, ThreadHandle previous) = 0;
    // The live threads the system counts in the process, from a source other than NextThread.
    virtual int CountThreads(ProcessHandle process) = 0;
    virtual std::uint32_t ThreadId(ThreadHandle thread) = 0;
    virtual std::uint32_t ThreadOwner(ThreadHandle thread) = 0;  // its process id; 0: unknown
    // The thread's suspend count before this suspend, kThreadEnded or kSuspendFailed.
    virtual long SuspendThread(ThreadHandle thread) = 0;
    virtual void ResumeThread(ThreadHandle thread) = 0;
    // Returns once each of the suspended threads has really stopped (or ended), or kTimedOut
    // after about `timeoutMs`; a wait that cannot return in time is given up on, not left to
    // block the hold.
    virtual WaitResult WaitStopped(const ThreadHandle* threads, std::size_t count,
                                   std::uint32_t timeoutMs) = 0;
    virtual void CloseThread(ThreadHandle thread) = 0;
    // A clock in milliseconds, and a pause between attempts that lets the game run.
    virtual std::uint32_t Milliseconds() = 0;
    virtual void Pause(std::uint32_t ms) = 0;
};

// One held thread, as a guard sees it. A slot is suspended by the hold and undone by whoever
// first exchanges its state to kLetGo: the hold's own release, the crash guard, or a guardian
// outside the trainer. So each suspend is undone exactly once, whoever comes first.
struct HoldSlot {
    static constexpr std::uint32_t kLetGo = 0;       // not suspended by us (any more)
    static constexpr std::uint32_t kSuspending = 1;  // a suspend is under way
    static constexpr std::uint32_t kSuspended = 2;
    std::atomic<std::uint32_t> state{kLetGo};
    std::uint32_t threadId = 0;
};

constexpr std::size_t kMaxHeldThreads = 1024;

// A hold's record: plain data that may live in memory shared with a guardian process. Only
// lock-free atomics, so that the guardian can undo it with the same exchanges.
struct HoldRecord {
    std::atomic<std::uint32_t> processId{0};  // the held process; 0: no hold in force
    std::atomic<std::uint32_t> sinceMs{0};    // when the hold began, by the guardian's clock
    std::atomic<std::uint32_t> slotsUsed{0};
    HoldSlot slots[kMaxHeldThreads];
};

class CThreadHold {
public:
    // More threads than this and the process is not held at all.
    static constexpr std::size_t kMaxThreads = kMaxHeldThreads;
    // Passes over the threads in one attempt before a process that keeps starting threads is
    // given up on.
    static constexpr int kMaxPasses = 8;
    // The longest wait for threads to stop, and the longest a hold may take, attempts included.
    static constexpr std::uint32_t kWaitLimitMs = 10;
    static constexpr std::uint32_t kHoldLimitMs = 100;
    // The game runs this long between two attempts, so that what blocked one can finish.
    static constexpr std::uint32_t kRetryPauseMs = 2;

    // `record`: where the held threads are kept; shared with a guardian where there is one.
    explicit CThreadHold(IThreadControl& control, HoldRecord* record = nullptr)
        : m_control(control), m_record(record != nullptr ? *record : m_ownRecord) {}
    ~CThreadHold() { Release(); }
    CThreadHold(const CThreadHold&) = delete;
    CThreadHold& operator=(const CThreadHold&) = delete;

    // False, with nothing held, when the process cannot be held within kHoldLimitMs (or is held
    // already, or the crash guard has run).
    bool Hold(ProcessHandle process);
    // Idempotent; a guard that let the threads go first leaves it only the handles to close.
    void Release();
    bool IsHeld() const { return m_process != 0; }
    // Attempts and passes the last Hold took: for the benchmarks.
    int LastAttempts() const { return m_nLastAttempts; }
    int LastPasses() const { return m_nLastPasses; }

    // Lets go of every hold in the program, from any thread, and stops any from being made
    // again. For the crash guard: it allocates nothing and takes no lock.
    static void ReleaseAll();
    static bool GuardHasRun();
    // For the tests: holds may be made again.
    static void ResetGuardForTests();

    // Undoes every suspend a record lists, exactly once; `resume` is given each thread id won.
    // The crash guard and a guardian outside the trainer use it alike.
    template <typename Resume>
    static void LetGoOfRecord(HoldRecord& record, Resume&& resume) {
        const std::uint32_t used = record.slotsUsed.load();
        for (std::uint32_t i = 0; i < used && i < kMaxThreads; ++i) {
            HoldSlot& slot = record.slots[i];
            if (slot.state.exchange(HoldSlot::kLetGo) == HoldSlot::kSuspended) {
                resume(i, slot.threadId);
            }
        }
    }

private:
    enum class Attempt { kHeld, kRetry, kRefused };

    Attempt TryHold(std::uint32_t processId, std::uint32_t deadline, int& passes);
    // One pass over the process's threads: suspends each one not held yet. The number of
    // threads newly held, or -1 when a thread of the process could not be held.
    int HoldPass(std::uint32_t processId);
    // Suspends one thread into the next slot; false when it must fail the attempt.
    bool SuspendInto(ThreadHandle thread, std::uint32_t id, bool& kept);
    bool WaitForNew(std::size_t first, std::uint32_t deadline);
    bool IsKnown(std::uint32_t threadId) const;
    void LetGoOfThreads();
    void Register();
    void Unregister();
    std::uint32_t Remaining(std::uint32_t deadline);

    IThreadControl& m_control;
    HoldRecord m_ownRecord;
    HoldRecord& m_record;
    ProcessHandle m_process = 0;
    std::size_t m_nHeld = 0;
    ThreadHandle m_handles[kMaxThreads] = {};  // kept until the release: no id is reused
    bool m_needsWait[kMaxThreads] = {};
    ThreadHandle m_waitList[kMaxThreads] = {};
    int m_nLastAttempts = 0;
    int m_nLastPasses = 0;
};

}  // namespace tarvix
