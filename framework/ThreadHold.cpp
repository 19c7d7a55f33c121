#include "framework/ThreadHold.h"

namespace tarvix {

namespace {

// The holds in force, for ReleaseAll. The trainer holds one process at a time; a few slots
// leave room for the tests' fakes.
constexpr std::size_t kMaxHolds = 8;
std::atomic<CThreadHold*> g_holds[kMaxHolds] = {};
std::atomic<bool> g_guardHasRun{false};

}  // namespace

std::uint32_t CThreadHold::Remaining(std::uint32_t deadline) {
    const std::uint32_t now = m_control.Milliseconds();
    return static_cast<std::int32_t>(deadline - now) > 0 ? deadline - now : 0;
}

bool CThreadHold::Hold(ProcessHandle process) {
    if (process == 0 || IsHeld() || GuardHasRun()) return false;
    const std::uint32_t processId = m_control.ProcessId(process);
    // Never the trainer itself: its own threads would stop with the game's.
    if (processId == 0 || processId == m_control.OwnProcessId()) return false;
    const std::uint32_t deadline = m_control.Milliseconds() + kHoldLimitMs;
    m_nLastAttempts = 0;
    m_nLastPasses = 0;
    for (;;) {
        m_process = process;
        Register();
        ++m_nLastAttempts;
        int passes = 0;
        const Attempt attempt = TryHold(processId, deadline, passes);
        if (passes > m_nLastPasses) m_nLastPasses = passes;
        if (attempt == Attempt::kHeld) return true;
        Release();
        // Let the game run a moment: a thread being started, or ending, is done with it then.
        if (attempt == Attempt::kRefused || Remaining(deadline) <= kRetryPauseMs) return false;
        m_control.Pause(kRetryPauseMs);
    }
}

CThreadHold::Attempt CThreadHold::TryHold(std::uint32_t processId, std::uint32_t deadline,
                                          int& passes) {
    m_nHeld = 0;
    m_record.slotsUsed.store(0);
    m_record.sinceMs.store(m_control.Milliseconds());
    m_record.processId.store(processId);
    for (passes = 1; passes <= kMaxPasses; ++passes) {
        const std::size_t first = m_nHeld;
        const int added = HoldPass(processId);
        if (added < 0 || !WaitForNew(first, deadline)) return Attempt::kRetry;
        if (m_nHeld == 0) return Attempt::kRefused;  // no thread at all: no process to hold
        // Every thread held has stopped, so none of them starts another now. A system count
        // above the threads held means a thread not held: new since the pass, or one the
        // listing could not open. None above it, and every live thread is held.
        const int counted = m_control.CountThreads(m_process);
        if (counted == IThreadControl::kCountFailed) return Attempt::kRetry;
        const bool noneUnseen = counted >= 0 && static_cast<std::size_t>(counted) <= m_nHeld;
        if (noneUnseen || (counted == IThreadControl::kCountUnknown && added == 0)) {
            return Attempt::kHeld;
        }
        // A pass that finds nothing new while the count says there is more: a thread that
        // cannot be seen, and so cannot be held.
        if (added == 0) return Attempt::kRetry;
    }
    return Attempt::kRetry;
}

int CThreadHold::HoldPass(std::uint32_t processId) {
    int added = 0;
    ThreadHandle thread = m_control.NextThread(m_process, 0);
    while (thread != 0) {
        if (thread == IThreadControl::kListingFailed) return -1;
        bool kept = false;
        bool ok = true;
        const std::uint32_t id = m_control.ThreadId(thread);
        const std::uint32_t owner = m_control.ThreadOwner(thread);
        if (id == 0 || owner == 0) {
            ok = false;  // a thread that cannot be told apart cannot be held safely
        } else if (owner == processId && !IsKnown(id)) {
            ok = SuspendInto(thread, id, kept);
            if (kept) ++added;
        }
        ThreadHandle next = ok ? m_control.NextThread(m_process, thread) : 0;
        if (!kept) m_control.CloseThread(thread);
        if (!ok) return -1;
        thread = next;
    }
    return added;
}

bool CThreadHold::SuspendInto(ThreadHandle thread, std::uint32_t id, bool& kept) {
    if (m_nHeld >= kMaxThreads) return false;
    HoldSlot& slot = m_record.slots[m_nHeld];
    // The handle first: a guard that wins the slot resumes through it.
    m_handles[m_nHeld] = thread;
    slot.threadId = id;
    slot.state.store(HoldSlot::kSuspending);
    m_record.slotsUsed.store(static_cast<std::uint32_t>(m_nHeld + 1));
    // Once a guard has let go, nothing is suspended again.
    if (GuardHasRun()) {
        slot.state.store(HoldSlot::kLetGo);
        return false;
    }
    const long before = m_control.SuspendThread(thread);
    if (before < 0) {
        slot.state.store(HoldSlot::kLetGo);
        // An ended thread cannot change the game's memory: it needs no hold.
        return before == IThreadControl::kThreadEnded;
    }
    std::uint32_t expected = HoldSlot::kSuspending;
    if (!slot.state.compare_exchange_strong(expected, HoldSlot::kSuspended)) {
        // A guard let go meanwhile and did not see this suspend: it is undone here.
        m_control.ResumeThread(thread);
        return false;
    }
    // A thread suspended before ours (created suspended and not started yet, or stopped by the
    // game itself) cannot run while ours holds it, and a wait on a thread not started yet does
    // not return under Wine until it starts: it counts as stopped. Ours alone needs the wait.
    m_needsWait[m_nHeld] = before == 0;
    ++m_nHeld;
    kept = true;
    return true;
}

bool CThreadHold::WaitForNew(std::size_t first, std::uint32_t deadline) {
    std::size_t count = 0;
    for (std::size_t i = first; i < m_nHeld; ++i) {
        if (m_needsWait[i]) m_waitList[count++] = m_handles[i];
    }
    if (count == 0) return true;
    std::uint32_t limit = Remaining(deadline);
    if (limit > kWaitLimitMs) limit = kWaitLimitMs;
    return limit > 0 && m_control.WaitStopped(m_waitList, count, limit) == WaitResult::kStopped;
}

bool CThreadHold::IsKnown(std::uint32_t threadId) const {
    for (std::size_t i = 0; i < m_nHeld; ++i) {
        if (m_record.slots[i].threadId == threadId) return true;
    }
    return false;
}

void CThreadHold::LetGoOfThreads() {
    LetGoOfRecord(m_record, [this](std::uint32_t slot, std::uint32_t) {
        m_control.ResumeThread(m_handles[slot]);
    });
    m_record.processId.store(0);
    // A guard that won a slot may still be resuming through its handle: the handles are left
    // open then, as the program is ending anyway.
    const bool closeHandles = !GuardHasRun();
    while (m_nHeld > 0) {
        --m_nHeld;
        if (closeHandles) m_control.CloseThread(m_handles[m_nHeld]);
        m_handles[m_nHeld] = 0;
    }
    m_record.slotsUsed.store(0);
}

void CThreadHold::Release() {
    if (!IsHeld()) return;
    LetGoOfThreads();
    m_process = 0;
    Unregister();
}

void CThreadHold::ReleaseAll() {
    g_guardHasRun.store(true);
    for (std::atomic<CThreadHold*>& entry : g_holds) {
        CThreadHold* hold = entry.load();
        if (hold == nullptr) continue;
        LetGoOfRecord(hold->m_record, [hold](std::uint32_t slot, std::uint32_t) {
            hold->m_control.ResumeThread(hold->m_handles[slot]);
        });
    }
}

bool CThreadHold::GuardHasRun() { return g_guardHasRun.load(); }

void CThreadHold::ResetGuardForTests() { g_guardHasRun.store(false); }

void CThreadHold::Register() {
    for (std::atomic<CThreadHold*>& entry : g_holds) {
        CThreadHold* expected = nullptr;
        if (entry.load() == this || entry.compare_exchange_strong(expected, this)) return;
    }
}

void CThreadHold::Unregister() {
    for (std::atomic<CThreadHold*>& entry : g_holds) {
        CThreadHold* expected = this;
        entry.compare_exchange_strong(expected, nullptr);
    }
}

}  // namespace tarvix
