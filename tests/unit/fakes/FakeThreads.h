#pragma once
// The fake game's threads as the platform shows them: suspended one by one or all at once, still
// running for a moment after a suspend returns, starting new threads, and listed beside threads
// of other processes that reuse an id.
#include <cstdint>
#include <functional>
#include <vector>

#include "framework/ThreadHold.h"

class FakeThreads : public tarvix::IThreadControl {
public:
    struct Thread {
        std::uint32_t id;
        std::uint32_t owner;  // 0: the game, whichever process it is now
        int suspends = 0;
        bool stopped = false;  // a suspended thread runs on until waited for or one more tick
        // Started by a thread that had not stopped yet: the process-wide suspend, already
        // made, does not hold it (as the platform need not).
        bool escapesProcessSuspend = false;
    };

    // The game's process id and whether a handle may suspend the process as a whole.
    std::function<std::uint32_t(tarvix::ProcessHandle)> processIdOf;
    std::function<bool(tarvix::ProcessHandle)> mayProcessSuspend;

    FakeThreads();

    void AddGameThread();
    // A thread of another process whose id the listing shows among the game's.
    void AddForeignThread(std::uint32_t owner);
    // At the trainer's next suspend or wait, a game thread that is still running starts a new
    // one, listed first, so that the pass under way does not meet it.
    void StartThreadOnNextSuspend() { m_bStartOnSuspend = true; }
    // Suspends and waits return as the platform's do, or (when false) a suspend stops a thread
    // at once.
    void StopLazily(bool lazy) { m_bLazy = lazy; }

    // True while any game thread runs: the game then changes its memory.
    bool AnyGameThreadRunning() const;
    // A game thread that is neither suspended nor stopped: it changes memory at any time.
    bool AnyGameThreadFree() const;
    // A suspended game thread that has not stopped yet: it changes memory once more, during the
    // next call, and then stops.
    bool AnyGameThreadStopping() const;
    void StopSuspended();
    // Every suspend the trainer made has been undone; no foreign thread was ever suspended.
    bool AllLetGo() const;
    bool TouchedForeignThread() const { return m_bTouchedForeign; }
    int OpenThreadHandles() const { return m_nOpen; }
    int ProcessSuspends() const { return m_nProcessSuspends; }
    const std::vector<Thread>& Threads() const { return m_threads; }

    // IThreadControl
    std::uint32_t ProcessId(tarvix::ProcessHandle process) override;
    std::uint32_t OwnProcessId() override { return kTrainerProcessId; }
    bool SuspendProcess(tarvix::ProcessHandle process) override;
    void ResumeProcess(tarvix::ProcessHandle process) override;
    tarvix::ThreadHandle NextThread(tarvix::ProcessHandle process,
                                    tarvix::ThreadHandle previous) override;
    std::uint32_t ThreadId(tarvix::ThreadHandle thread) override;
    std::uint32_t ThreadOwner(tarvix::ThreadHandle thread) override;
    bool SuspendThread(tarvix::ThreadHandle thread) override;
    void ResumeThread(tarvix::ThreadHandle thread) override;
    bool WaitStopped(tarvix::ThreadHandle thread) override;
    void CloseThread(tarvix::ThreadHandle thread) override;

    static constexpr std::uint32_t kTrainerProcessId = 77;

private:
    // A handle names a thread by its place in m_threads, offset so that 0 is never one.
    Thread* Find(tarvix::ThreadHandle thread);
    bool IsGame(const Thread& thread) const { return thread.owner == 0; }
    bool Runs(const Thread& thread) const;
    bool Suspended(const Thread& thread) const;
    void MaybeStartThread();

    // No thread suspended in any way: the fake game asks before every call, so this answers
    // without going through the threads.
    bool NoneSuspended() const { return m_nProcessSuspends == 0 && m_nThreadSuspends == 0; }

    std::vector<Thread> m_threads;
    std::uint32_t m_nextId = 1000;
    int m_nProcessSuspends = 0;  // the process-wide count, as the platform keeps it
    int m_nThreadSuspends = 0;   // the threads' own counts, summed
    bool m_bStartOnSuspend = false;
    bool m_bLazy = true;
    bool m_bTouchedForeign = false;
    int m_nOpen = 0;
    std::uint32_t m_gameProcessId = 0;  // as last asked
};
