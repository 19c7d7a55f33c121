/*
 * Keeps a list of simulated threads and moves them between running, suspended and stopped. A
 * thread is held by its own suspend count or by the process-wide one; with lazy stopping a suspend
 * only raises a count, and WaitStopped or StopSuspended then sets `stopped`. A resume clears that
 * flag once neither count holds the thread. A handle is the thread's id, so it stays good when a
 * thread is inserted, whereas a Thread pointer does not.
 */
#include "fakes/FakeThreads.h"

#include <algorithm>

FakeThreads::FakeThreads() {
    AddGameThread();
    AddGameThread();
}

void FakeThreads::AddGameThread() { m_threads.push_back({m_nextId++, 0}); }

void FakeThreads::AddForeignThread(std::uint32_t owner) {
    m_threads.push_back({m_nextId++, owner});
}

FakeThreads::Thread* FakeThreads::Find(tarvix::ThreadHandle thread) {
    auto it = std::find_if(m_threads.begin(), m_threads.end(),
                           [thread](const Thread& t) { return t.id == thread; });
    return it == m_threads.end() ? nullptr : &*it;
}

bool FakeThreads::Runs(const Thread& thread) const { return IsGame(thread) && !thread.stopped; }

bool FakeThreads::AnyGameThreadRunning() const {
    return std::any_of(m_threads.begin(), m_threads.end(),
                       [this](const Thread& t) { return Runs(t); });
}

// The process-wide count holds only game threads that do not escape it; a thread's own count holds
// any thread, foreign ones included.
bool FakeThreads::Suspended(const Thread& thread) const {
    bool byProcess = IsGame(thread) && m_nProcessSuspends > 0 && !thread.escapesProcessSuspend;
    return thread.suspends > 0 || byProcess;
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

bool FakeThreads::AllLetGo() const {
    return m_nProcessSuspends == 0 &&
           std::all_of(m_threads.begin(), m_threads.end(),
                       [](const Thread& t) { return t.suspends == 0 && !t.stopped; });
}

// Fires once per request, and waits for a later call if no game thread is running. With threads
// 1000 and 1001 the new one is 1002 and the list becomes 1002, 1000, 1001: a pass that stands at
// 1000 goes on to 1001 and meets 1002 only when it starts over.
void FakeThreads::MaybeStartThread() {
    if (!m_bStartOnSuspend || !AnyGameThreadRunning()) return;
    m_bStartOnSuspend = false;
    Thread started{m_nextId++, 0};
    started.escapesProcessSuspend = m_nProcessSuspends > 0;
    m_threads.insert(m_threads.begin(), started);
}

std::uint32_t FakeThreads::ProcessId(tarvix::ProcessHandle process) {
    m_gameProcessId = processIdOf ? processIdOf(process) : 0;
    return m_gameProcessId;
}

bool FakeThreads::SuspendProcess(tarvix::ProcessHandle process) {
    if (!mayProcessSuspend || !mayProcessSuspend(process)) return false;
    ++m_nProcessSuspends;
    if (!m_bLazy) StopSuspended();
    return true;
}

void FakeThreads::ResumeProcess(tarvix::ProcessHandle) {
    if (m_nProcessSuspends == 0) return;
    --m_nProcessSuspends;
    // A thread that also has a suspend of its own, or a process suspend still outstanding, stays
    // stopped here.
    for (Thread& thread : m_threads) {
        if (!Suspended(thread)) thread.stopped = false;
    }
}

// Starts over when `previous` is 0, and gives 0 at the end or for an unknown handle. Each handle
// given out counts as open until CloseThread.
tarvix::ThreadHandle FakeThreads::NextThread(tarvix::ProcessHandle, tarvix::ThreadHandle previous) {
    std::size_t at = 0;
    if (previous != 0) {
        auto it = std::find_if(m_threads.begin(), m_threads.end(),
                               [previous](const Thread& t) { return t.id == previous; });
        if (it == m_threads.end()) return 0;
        at = static_cast<std::size_t>(it - m_threads.begin()) + 1;
    }
    if (at >= m_threads.size()) return 0;
    ++m_nOpen;
    return m_threads[at].id;
}

std::uint32_t FakeThreads::ThreadId(tarvix::ThreadHandle thread) {
    Thread* t = Find(thread);
    return t == nullptr ? 0 : t->id;
}

std::uint32_t FakeThreads::ThreadOwner(tarvix::ThreadHandle thread) {
    Thread* t = Find(thread);
    if (t == nullptr) return 0;
    // Game threads store owner 0, so they report the id from the latest ProcessId call, which has
    // to come first.
    return IsGame(*t) ? m_gameProcessId : t->owner;
}

bool FakeThreads::SuspendThread(tarvix::ThreadHandle thread) {
    Thread* t = Find(thread);
    if (t == nullptr) return false;
    if (!IsGame(*t)) m_bTouchedForeign = true;
    // Comes before the counts go up, so that the thread being suspended can still be the running
    // one that starts another.
    MaybeStartThread();
    t = Find(thread);  // the list may have grown
    ++t->suspends;
    ++m_nThreadSuspends;
    if (!m_bLazy) t->stopped = true;
    return true;
}

void FakeThreads::ResumeThread(tarvix::ThreadHandle thread) {
    Thread* t = Find(thread);
    if (t == nullptr || t->suspends == 0) return;
    --t->suspends;
    --m_nThreadSuspends;
    if (!Suspended(*t)) t->stopped = false;
}

bool FakeThreads::WaitStopped(tarvix::ThreadHandle thread) {
    MaybeStartThread();
    Thread* t = Find(thread);
    if (t == nullptr || !Suspended(*t)) return false;
    t->stopped = true;
    return true;
}

void FakeThreads::CloseThread(tarvix::ThreadHandle) { --m_nOpen; }
