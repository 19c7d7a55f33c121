/*
 * Models a process's threads as one list that suspends, resumes and waits change in place, with a
 * thread's id doubling as its handle. Each suspend or wait first applies a pending thread end or
 * start, then acts on the list as it now stands. Each thread carries its total suspend count and
 * the game's share of it, while a separate sum tracks the trainer's suspends still in force. When
 * that sum is back at zero, threads held in their creation may start. The clock moves only when a
 * pause or a timed-out wait advances it.
 */
#include "fakes/FakeThreads.h"

#include <algorithm>

// The two threads get ids 1000 and 1001. Ids only count up from there, so 0 is free to mean "none"
// for a handle or a creator.
FakeThreads::FakeThreads() {
    AddGameThread();
    AddGameThread();
}

void FakeThreads::AddGameThread() { m_threads.push_back({m_nextId++, 0}); }

void FakeThreads::AddThreadTheGameSuspended() {
    Thread suspended{m_nextId++, 0};
    // Equal counts mean that the trainer holds nothing here. A hold raises only `suspends`, to 2,
    // and its release must bring it back to 1, not 0.
    suspended.suspends = suspended.ownSuspends = 1;
    suspended.stopped = true;
    m_threads.push_back(suspended);
}

void FakeThreads::AddForeignThread(std::uint32_t owner) {
    m_threads.push_back({m_nextId++, owner});
}

void FakeThreads::AddHiddenThread() {
    Thread hidden{m_nextId++, 0};
    hidden.hidden = true;
    m_threads.push_back(hidden);
}

FakeThreads::Thread* FakeThreads::Find(tarvix::ThreadHandle thread) {
    auto it = std::find_if(m_threads.begin(), m_threads.end(),
                           [thread](const Thread& t) { return t.id == thread; });
    // The pointer goes into the vector, so it is good only until a thread is added.
    return it == m_threads.end() ? nullptr : &*it;
}

// A thread suspended lazily still counts here until its `stopped` flag is set.
bool FakeThreads::AnyGameThreadRunning() const {
    return std::any_of(m_threads.begin(), m_threads.end(),
                       [this](const Thread& t) { return Runs(t); });
}

bool FakeThreads::AnyGameThreadFree() const {
    return std::any_of(m_threads.begin(), m_threads.end(),
                       [this](const Thread& t) { return Runs(t) && !Suspended(t); });
}

bool FakeThreads::AnyGameThreadStopping() const {
    if (NoneSuspended()) return false;
    return std::any_of(m_threads.begin(), m_threads.end(),
                       [this](const Thread& t) { return Runs(t) && Suspended(t); });
}

void FakeThreads::StopSuspended() {
    if (NoneSuspended()) return;
    for (Thread& thread : m_threads) {
        if (Suspended(thread)) thread.stopped = true;
    }
}

// An over-resume is remembered for good, so a later extra suspend cannot hide it.
bool FakeThreads::AllLetGo() const {
    return m_nTrainerSuspends == 0 && !m_bOverResumed &&
           std::all_of(m_threads.begin(), m_threads.end(), [](const Thread& t) {
               return t.suspends == t.ownSuspends && (t.ownSuspends > 0 || !t.stopped);
           });
}

// Each request is used up once. The end comes before the start, so if it takes the last running
// thread, the start stays pending for a later call.
void FakeThreads::MaybeChangeThreads() {
    if (m_bEndOnSuspend) {
        m_bEndOnSuspend = false;
        for (Thread& thread : m_threads) {
            if (IsGame(thread) && !thread.ended && !thread.hidden) {
                thread.ended = true;
                break;
            }
        }
    }
    if (!m_bStartOnSuspend || !AnyGameThreadRunning()) return;
    m_bStartOnSuspend = false;
    Thread started{m_nextId++, 0};
    if (m_startHow == Start::kByCreator) {
        for (const Thread& thread : m_threads) {
            // A thread already suspended cannot be the creator. If every running one is suspended,
            // `creator` stays 0 and no resume of another thread will release the new one.
            if (Runs(thread) && !Suspended(thread)) {
                started.creator = thread.id;
                break;
            }
        }
    }
    if (m_startHow == Start::kSuspended || m_startHow == Start::kByCreator) {
        // Made with CREATE_SUSPENDED: it has never run, and a wait on it blocks until it does.
        started.suspends = started.ownSuspends = 1;
        started.stopped = true;
        started.createdSuspended = true;
    }
    started.started = m_startHow == Start::kRunning;
    m_threads.push_back(started);
}

void FakeThreads::StartWaitingThreads() {
    for (Thread& thread : m_threads) {
        // A thread created suspended is left waiting while its count is above 0; the rest start.
        if (!thread.createdSuspended || thread.suspends == 0) thread.started = true;
    }
}

void FakeThreads::Pause(std::uint32_t ms) {
    m_nowMs += ms;
    if (NoneSuspended()) StartWaitingThreads();
}

std::uint32_t FakeThreads::ProcessId(tarvix::ProcessHandle process) {
    // Kept because ThreadOwner reports the game's threads under the id last returned here.
    m_gameProcessId = processIdOf ? processIdOf(process) : 0;
    return m_gameProcessId;
}

// Passing 0 starts the listing, and an unknown handle ends it. Ended and foreign threads are still
// listed, and threads appended meanwhile turn up at the end. Each handle returned adds one to the
// open count, which CloseThread takes off.
tarvix::ThreadHandle FakeThreads::NextThread(tarvix::ProcessHandle, tarvix::ThreadHandle previous) {
    Called();
    std::size_t at = 0;
    if (previous != 0) {
        auto it = std::find_if(m_threads.begin(), m_threads.end(),
                               [previous](const Thread& t) { return t.id == previous; });
        if (it == m_threads.end()) return 0;
        at = static_cast<std::size_t>(it - m_threads.begin()) + 1;
    }
    while (at < m_threads.size() && m_threads[at].hidden) ++at;
    if (at >= m_threads.size()) return 0;
    ++m_nOpen;
    return m_threads[at].id;
}

// Hidden threads count but foreign ones do not: with two plain threads and one hidden, this gives
// 3 while the listing yields 2.
int FakeThreads::CountThreads(tarvix::ProcessHandle) {
    if (m_bCountUnknown) return kCountUnknown;
    return static_cast<int>(
        std::count_if(m_threads.begin(), m_threads.end(),
                      [this](const Thread& t) { return IsGame(t) && !t.ended; }));
}

int FakeThreads::LiveGameThreads() const {
    return static_cast<int>(std::count_if(m_threads.begin(), m_threads.end(), [this](const Thread& t) {
        return IsGame(t) && !t.ended;
    }));
}

std::uint32_t FakeThreads::ThreadId(tarvix::ThreadHandle thread) {
    ++m_nIdentityQueries;
    Thread* t = Find(thread);
    return t == nullptr ? 0 : t->id;
}

std::uint32_t FakeThreads::ThreadOwner(tarvix::ThreadHandle thread) {
    Thread* t = Find(thread);
    if (t == nullptr) return 0;
    return IsGame(*t) ? m_gameProcessId : t->owner;
}

long FakeThreads::SuspendCount(tarvix::ThreadHandle thread) {
    Called();
    Thread* t = Find(thread);
    // Read before the second callback, so whatever that does cannot alter the result.
    long count = t == nullptr ? kSuspendFailed : t->ended ? kThreadEnded : t->suspends;
    Called();
    return count;
}

long FakeThreads::SuspendThread(tarvix::ThreadHandle thread) {
    Called();
    const long before = Suspend(thread);
    Called();
    return before;
}

// Returns the count before the suspend, as the platform does. A failed or ended thread adds
// nothing to the trainer's sum and so needs no resume.
long FakeThreads::Suspend(tarvix::ThreadHandle thread) {
    MaybeChangeThreads();
    Thread* t = Find(thread);  // the list may have grown
    if (t == nullptr) return kSuspendFailed;
    if (!IsGame(*t)) m_bTouchedForeign = true;
    if (t->ended) return kThreadEnded;
    const long before = t->suspends;
    ++t->suspends;
    ++m_nTrainerSuspends;
    if (!m_bLazy) t->stopped = true;
    return before;
}

void FakeThreads::ResumeThread(tarvix::ThreadHandle thread) {
    Called();
    Resume(thread);
    Called();
}

void FakeThreads::Resume(tarvix::ThreadHandle thread) {
    Thread* t = Find(thread);
    if (t == nullptr || t->suspends == 0) return;
    --t->suspends;
    // Below the trainer's own suspends: the game's are undone.
    if (m_nTrainerSuspends == 0 || t->suspends < t->ownSuspends) m_bOverResumed = true;
    if (m_nTrainerSuspends > 0) --m_nTrainerSuspends;
    if (!Suspended(*t)) {
        t->stopped = false;
        if (t->createdSuspended) t->started = true;
        // A creator that runs again starts what it made.
        const std::uint32_t creator = t->id;
        for (Thread& child : m_threads) {
            // With the trainer also holding the child, its counts go from 2 and 1 to 1 and 0: it
            // stays suspended until the trainer's own resume. Without that hold, 1 and 1 become 0
            // and 0 and it starts at once.
            if (child.creator != creator || child.ownSuspends == 0) continue;
            child.creator = 0;
            --child.ownSuspends;
            if (child.suspends > 0) --child.suspends;
            if (!Suspended(child)) {
                child.stopped = false;
                child.started = true;
            }
        }
    }
    // The creator of a thread not started yet goes on once the game is let go.
    if (NoneSuspended()) StartWaitingThreads();
}

tarvix::WaitResult FakeThreads::WaitStopped(const tarvix::ThreadHandle* threads, std::size_t count,
                                            std::uint32_t stallMs, std::uint32_t timeoutMs) {
    Called();
    // A thread may thus start or end during a wait as well as during a suspend.
    MaybeChangeThreads();
    for (std::size_t i = 0; i < count; ++i) {
        Thread* t = Find(threads[i]);
        if (t == nullptr) return tarvix::WaitResult::kFailed;
        // Threads earlier in the array have already been marked stopped by then. The clock moves
        // by the smaller limit: a stall of 50 and a timeout of 200 add 50.
        if (!t->started) {
            // Blocks until the game is let go: the bounded wait gives up.
            m_nowMs += stallMs < timeoutMs ? stallMs : timeoutMs;
            return tarvix::WaitResult::kTimedOut;
        }
        // A thread that was never suspended passes the wait as well, as on the platforms.
        if (Suspended(*t)) t->stopped = true;
    }
    return tarvix::WaitResult::kStopped;
}

void FakeThreads::CloseThread(tarvix::ThreadHandle) { --m_nOpen; }
