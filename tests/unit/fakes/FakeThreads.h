#pragma once
// The fake game's threads as the platforms show them at their worst: a suspend returns before
// the thread has stopped, a wait succeeds on a thread that was never suspended, a wait on a
// thread not started yet blocks until the game is let go (a bounded wait that times out), the
// listing passes over a thread it cannot open and appends threads started meanwhile, and threads
// of other processes reuse an id.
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
        int ownSuspends = 0;   // the game's own: created suspended
        bool stopped = false;  // a suspended thread runs on until waited for or one more tick
        // false: not running yet. Created suspended, it starts once its count is 0; else its
        // creator is held inside the call that starts it, until the game is let go.
        bool started = true;
        bool createdSuspended = false;
        std::uint32_t creator = 0;  // kByCreator: the thread that resumes it when it runs
        bool hidden = false;   // the listing cannot open it, so passes over it
        bool ended = false;
    };

    // The game's process id.
    std::function<std::uint32_t(tarvix::ProcessHandle)> processIdOf;
    // Called before and after each call the hold makes: a test stops the holder there.
    std::function<void()> onCall;

    FakeThreads();

    void AddGameThread();
    // A thread the game has suspended itself: it must stay suspended after any hold.
    void AddThreadTheGameSuspended();
    // A thread of another process whose id the listing shows among the game's.
    void AddForeignThread(std::uint32_t owner);
    // A thread of the game that the listing cannot open; the system's count includes it.
    void AddHiddenThread();
    // At the trainer's next suspend or wait, a game thread that is still running starts a new
    // one, appended to the listing, as the platform does.
    // kByCreator: made suspended by a running game thread, which resumes it once it runs again
    // (Wine's CreateThread makes every thread so).
    enum class Start { kRunning, kSuspended, kNotStarted, kByCreator };
    void StartThreadOnNextSuspend(Start how = Start::kRunning) {
        m_bStartOnSuspend = true;
        m_startHow = how;
    }
    // The first game thread ends at the trainer's next suspend, while the listing still shows it.
    void EndThreadOnNextSuspend() { m_bEndOnSuspend = true; }
    // Suspends and waits return as the platform's do, or (when false) a suspend stops a thread
    // at once.
    void StopLazily(bool lazy) { m_bLazy = lazy; }
    // The platform cannot count the process's threads.
    void CountUnknown(bool unknown) { m_bCountUnknown = unknown; }

    // True while any game thread runs: the game then changes its memory.
    bool AnyGameThreadRunning() const;
    // A game thread that is neither suspended nor stopped: it changes memory at any time.
    bool AnyGameThreadFree() const;
    // A suspended game thread that has not stopped yet: it changes memory once more, during the
    // next call, and then stops.
    bool AnyGameThreadStopping() const;
    void StopSuspended();
    // Every suspend the trainer made has been undone (a thread created suspended keeps the
    // game's own); no foreign thread was ever suspended.
    bool AllLetGo() const;
    bool TouchedForeignThread() const { return m_bTouchedForeign; }
    int OpenThreadHandles() const { return m_nOpen; }
    int LiveGameThreads() const;
    // How often a thread's id was asked.
    int IdentityQueries() const { return m_nIdentityQueries; }
    const std::vector<Thread>& Threads() const { return m_threads; }
    std::uint32_t Now() const { return m_nowMs; }

    // IThreadControl
    std::uint32_t ProcessId(tarvix::ProcessHandle process) override;
    std::uint32_t OwnProcessId() override { return kTrainerProcessId; }
    std::uint32_t OwnThreadId() override { return m_ownThreadId; }
    // The trainer's thread that calls now (another than the holder's, for a crash elsewhere).
    void CallFromThread(std::uint32_t threadId) { m_ownThreadId = threadId; }
    long SuspendCount(tarvix::ThreadHandle thread) override;
    void StopOwnThread(std::uint32_t threadId) override { m_stoppedOwnThread = threadId; }
    std::uint32_t StoppedOwnThread() const { return m_stoppedOwnThread; }
    tarvix::ThreadHandle NextThread(tarvix::ProcessHandle process,
                                    tarvix::ThreadHandle previous) override;
    int CountThreads(tarvix::ProcessHandle process) override;
    std::uint32_t ThreadId(tarvix::ThreadHandle thread) override;
    std::uint32_t ThreadOwner(tarvix::ThreadHandle thread) override;
    long SuspendThread(tarvix::ThreadHandle thread) override;
    void ResumeThread(tarvix::ThreadHandle thread) override;
    tarvix::WaitResult WaitStopped(const tarvix::ThreadHandle* threads, std::size_t count,
                                   std::uint32_t stallMs, std::uint32_t timeoutMs) override;
    void CloseThread(tarvix::ThreadHandle thread) override;
    std::uint32_t Milliseconds() override { return m_nowMs; }
    void Pause(std::uint32_t ms) override;

    static constexpr std::uint32_t kTrainerProcessId = 77;
    static constexpr std::uint32_t kTrainerThreadId = 78;

private:
    // A handle names a thread by its id.
    Thread* Find(tarvix::ThreadHandle thread);
    bool IsGame(const Thread& thread) const { return thread.owner == 0; }
    bool Runs(const Thread& thread) const {
        return IsGame(thread) && !thread.ended && thread.started && !thread.stopped;
    }
    bool Suspended(const Thread& thread) const { return thread.suspends > 0; }
    void MaybeChangeThreads();
    long Suspend(tarvix::ThreadHandle thread);
    void Resume(tarvix::ThreadHandle thread);
    // Threads whose creator was held inside the call start once no thread of the game is
    // suspended by the trainer.
    void StartWaitingThreads();

    bool NoneSuspended() const { return m_nTrainerSuspends == 0; }

    std::vector<Thread> m_threads;
    std::uint32_t m_nextId = 1000;
    int m_nTrainerSuspends = 0;  // the trainer's suspends still in force, summed
    bool m_bStartOnSuspend = false;
    Start m_startHow = Start::kRunning;
    bool m_bEndOnSuspend = false;
    bool m_bLazy = true;
    bool m_bCountUnknown = false;
    bool m_bTouchedForeign = false;
    bool m_bOverResumed = false;
    int m_nOpen = 0;
    std::uint32_t m_nowMs = 1000;
    std::uint32_t m_gameProcessId = 0;  // as last asked
    std::uint32_t m_stoppedOwnThread = 0;
    std::uint32_t m_ownThreadId = kTrainerThreadId;
    int m_nIdentityQueries = 0;
    void Called() const {
        if (onCall) onCall();
    }
};
