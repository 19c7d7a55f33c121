#include "framework/ThreadHold.h"

#include <atomic>

namespace tarvix {

namespace {

// The holds in force, for ReleaseAll. The trainer holds one process at a time; the rest leave
// room for the tests' fakes. A hold that finds no room fails and says so.
std::atomic<CThreadHold*> g_holds[CThreadHold::kMaxHolds] = {};
std::atomic<bool> g_guardHasRun{false};
std::atomic<void (*)(void*)> g_stepHook{nullptr};
std::atomic<void*> g_stepContext{nullptr};

}  // namespace

const char* HoldFailureName(HoldFailure failure) {
    switch (failure) {
        case HoldFailure::kNone: return "none";
        case HoldFailure::kNoProcess: return "no-process";
        case HoldFailure::kOwnProcess: return "own-process";
        case HoldFailure::kGuardHasRun: return "guard-has-run";
        case HoldFailure::kNoGuardian: return "no-guardian";
        case HoldFailure::kTooManyHolds: return "too-many-holds";
        case HoldFailure::kTooManyThreads: return "too-many-threads";
        case HoldFailure::kThreadNotHeld: return "thread-not-held";
        case HoldFailure::kNotStopped: return "not-stopped";
        case HoldFailure::kNoThreads: return "no-threads";
        case HoldFailure::kRefused: return "refused";
    }
    return "unknown";
}

void CThreadHold::Step() {
    void (*hook)(void*) = g_stepHook.load();
    if (hook != nullptr) hook(g_stepContext.load());
}

CThreadHold::~CThreadHold() {
    Release();
    ForgetThreads();
}

std::uint32_t CThreadHold::Remaining(std::uint32_t deadline) {
    const std::uint32_t now = m_control.Milliseconds();
    return static_cast<std::int32_t>(deadline - now) > 0 ? deadline - now : 0;
}

HoldFailure CThreadHold::Hold(ProcessHandle process) {
    if (process == 0) return HoldFailure::kNoProcess;
    if (IsHeld()) return HoldFailure::kRefused;
    if (GuardHasRun()) return HoldFailure::kGuardHasRun;
    const std::uint32_t processId = m_control.ProcessId(process);
    if (processId == 0) return HoldFailure::kNoProcess;
    // Never the trainer itself: its own threads would stop with the game's.
    if (processId == m_control.OwnProcessId()) return HoldFailure::kOwnProcess;
    if (processId != m_knownProcessId) {
        ForgetThreads();
        m_knownProcessId = processId;
    }
    m_control.BeforeHold();
    // The attempts end early enough that letting go of a failed one still fits in the bound.
    const std::uint32_t deadline = m_control.Milliseconds() + kHoldLimitMs - ReleaseReserve();
    m_nLastAttempts = 0;
    m_nLastPasses = 0;
    if (!Register()) return HoldFailure::kTooManyHolds;
    m_holderThreadId = m_control.OwnThreadId();
    for (;;) {
        m_process = process;
        ++m_nLastAttempts;
        int passes = 0;
        HoldFailure why = HoldFailure::kNotStopped;
        const Attempt attempt = TryHold(processId, deadline, passes, why);
        if (passes > m_nLastPasses) m_nLastPasses = passes;
        if (attempt == Attempt::kHeld) return HoldFailure::kNone;
        LetGoOfThreads();
        m_process = 0;
        // Let the game run a moment: a thread being started, or ending, is done with it then.
        if (attempt == Attempt::kRefused || Remaining(deadline) <= kRetryPauseMs) {
            ForgetEnded();
            Unregister();
            return why;
        }
        m_control.Pause(kRetryPauseMs);
    }
}

CThreadHold::Attempt CThreadHold::TryHold(std::uint32_t processId, std::uint32_t deadline,
                                          int& passes, HoldFailure& why) {
    m_nHeld = 0;
    m_record.broken.store(0);
    m_record.slotsUsed.store(0);
    m_record.sinceMs.store(m_control.Milliseconds());
    m_record.processId.store(processId);
    Step();
    passes = 0;
    const Attempt known = HoldKnown(deadline, why);
    if (known != Attempt::kHeld) return known;
    for (passes = 1; passes <= kMaxPasses; ++passes) {
        const std::size_t first = m_nHeld;
        const int added = HoldPass(processId, deadline, why);
        if (added < 0) return why == HoldFailure::kTooManyThreads ? Attempt::kRefused
                                                                   : Attempt::kRetry;
        if (!WaitForNew(first, deadline)) return Attempt::kRetry;
        if (m_nHeld == 0) {
            why = HoldFailure::kNoThreads;
            return Attempt::kRefused;  // no thread at all: no process to hold
        }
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
        if (added == 0) {
            why = HoldFailure::kThreadNotHeld;
            return Attempt::kRetry;
        }
    }
    return Attempt::kRetry;
}

std::uint32_t CThreadHold::ReleaseReserve() const {
    const std::size_t threads = m_nKnown > 0 ? m_nKnown : 1;
    const std::size_t measured = m_lastReleaseThreads > 0 ? m_lastReleaseThreads : 1;
    const std::uint64_t reserve = 1 + static_cast<std::uint64_t>(m_lastReleaseMs) * threads / measured;
    return reserve < kHoldLimitMs / 2 ? static_cast<std::uint32_t>(reserve) : kHoldLimitMs / 2;
}

CThreadHold::Attempt CThreadHold::HoldKnown(std::uint32_t deadline, HoldFailure& why) {
    for (std::size_t i = 0; i < m_nKnown; ++i) {
        if (Remaining(deadline) == 0) return Attempt::kRetry;
        if (m_known[i].ended) continue;
        if (SuspendInto(m_known[i]) == Suspended::kFailed) {
            why = HoldFailure::kThreadNotHeld;
            return Attempt::kRetry;
        }
    }
    return WaitForNew(0, deadline) ? Attempt::kHeld : Attempt::kRetry;
}

int CThreadHold::HoldPass(std::uint32_t processId, std::uint32_t deadline, HoldFailure& why) {
    // The threads started since the newest one known still there come after it in the listing.
    ThreadHandle from = 0;
    for (std::size_t i = m_nKnown; i > 0; --i) {
        if (!m_known[i - 1].ended) {
            from = m_known[i - 1].handle;
            break;
        }
    }
    int added = 0;
    ThreadHandle thread = m_control.NextThread(m_process, from);
    while (thread != 0) {
        if (thread == IThreadControl::kListingFailed) {
            why = HoldFailure::kThreadNotHeld;
            return -1;
        }
        bool kept = false;
        bool ok = true;
        const std::uint32_t id = m_control.ThreadId(thread);
        const std::uint32_t owner = m_control.ThreadOwner(thread);
        if (id == 0 || owner == 0) {
            ok = false;  // a thread that cannot be told apart cannot be held safely
            why = HoldFailure::kThreadNotHeld;
        } else if (Remaining(deadline) == 0) {
            ok = false;
            why = HoldFailure::kNotStopped;
        } else if (owner == processId && !IsKnown(id)) {
            if (m_nKnown >= kMaxThreads) {
                ok = false;
                why = HoldFailure::kTooManyThreads;
            } else {
                Known& known = m_known[m_nKnown++];
                known = {thread, id, false};
                kept = true;
                const Suspended suspended = SuspendInto(known);
                if (suspended == Suspended::kHeld) ++added;
                ok = suspended != Suspended::kFailed;
                if (!ok) why = HoldFailure::kThreadNotHeld;
            }
        }
        ThreadHandle next = ok ? m_control.NextThread(m_process, thread) : 0;
        if (!kept) m_control.CloseThread(thread);
        if (!ok) return -1;
        thread = next;
    }
    return added;
}

CThreadHold::Suspended CThreadHold::SuspendInto(Known& thread) {
    // Once a guard has let go, nothing is suspended again.
    if (GuardHasRun() || m_nHeld >= kMaxThreads) return Suspended::kFailed;
    const long count = m_control.SuspendCount(thread.handle);
    if (count == IThreadControl::kThreadEnded) {
        thread.ended = true;  // an ended thread cannot change the game's memory
        return Suspended::kEnded;
    }
    if (count < 0) return Suspended::kFailed;
    // Written down before the suspend is made: a release from the record alone can then tell
    // whether it was.
    HoldSlot& slot = m_record.slots[m_nHeld];
    slot.threadId.store(thread.id);
    slot.countBefore.store(static_cast<std::uint32_t>(count));
    slot.state.store(HoldSlot::kSuspending);
    m_held[m_nHeld] = thread.handle;
    m_record.slotsUsed.store(static_cast<std::uint32_t>(m_nHeld + 1));
    Step();
    const long before = m_control.SuspendThread(thread.handle);
    if (before < 0) {
        slot.state.store(HoldSlot::kFree);
        Step();
        if (before != IThreadControl::kThreadEnded) return Suspended::kFailed;
        thread.ended = true;
        return Suspended::kEnded;
    }
    slot.countBefore.store(static_cast<std::uint32_t>(before));
    Step();
    slot.state.store(HoldSlot::kSuspended);
    Step();
    // A thread suspended before ours (created suspended and not started yet, or stopped by the
    // game itself) cannot run while ours holds it, and a wait on a thread not started yet does
    // not return under Wine until it starts: it counts as stopped. Ours alone needs the wait.
    m_needsWait[m_nHeld] = before == 0;
    ++m_nHeld;
    return Suspended::kHeld;
}

bool CThreadHold::WaitForNew(std::size_t first, std::uint32_t deadline) {
    std::size_t count = 0;
    for (std::size_t i = first; i < m_nHeld; ++i) {
        if (m_needsWait[i]) m_waitList[count++] = m_held[i];
    }
    if (count == 0) return true;
    const std::uint32_t limit = Remaining(deadline);
    return limit > 0 &&
           m_control.WaitStopped(m_waitList, count, kWaitLimitMs, limit) == WaitResult::kStopped;
}

bool CThreadHold::IsKnown(std::uint32_t threadId) const {
    for (std::size_t i = 0; i < m_nKnown; ++i) {
        if (m_known[i].id == threadId) return true;
    }
    return false;
}

void CThreadHold::LetGoOfThreads() {
    // The guard that has run let go already, and its handles may still be in use: left alone.
    if (GuardHasRun()) return;
    UndoRecord(
        m_record,
        [this](std::uint32_t slot, std::uint32_t) {
            const long count = m_control.SuspendCount(m_held[slot]);
            return count < 0 ? kSuspendCountUnknown : count;
        },
        [this](std::uint32_t slot, std::uint32_t) { m_control.ResumeThread(m_held[slot]); },
        &CThreadHold::Step);
    m_nHeld = 0;
}

// After the game is let go: closing a handle is a call to the system like any other.
void CThreadHold::ForgetEnded() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_nKnown; ++i) {
        if (m_known[i].ended) {
            m_control.CloseThread(m_known[i].handle);
        } else {
            m_known[kept++] = m_known[i];
        }
    }
    for (std::size_t i = kept; i < m_nKnown; ++i) m_known[i] = {};
    m_nKnown = kept;
}

void CThreadHold::ForgetThreads() {
    if (IsHeld() || GuardHasRun()) return;
    for (std::size_t i = 0; i < m_nKnown; ++i) m_control.CloseThread(m_known[i].handle);
    for (std::size_t i = 0; i < m_nKnown; ++i) m_known[i] = {};
    m_nKnown = 0;
    m_knownProcessId = 0;
}

void CThreadHold::Release() {
    if (!IsHeld()) return;
    const std::uint32_t began = m_control.Milliseconds();
    m_lastReleaseThreads = m_nHeld;
    LetGoOfThreads();
    m_lastReleaseMs = m_control.Milliseconds() - began;
    m_process = 0;
    ForgetEnded();
    Unregister();
}

void CThreadHold::ReleaseAll() {
    g_guardHasRun.store(true);
    for (std::atomic<CThreadHold*>& entry : g_holds) {
        CThreadHold* hold = entry.load();
        if (hold == nullptr) continue;
        IThreadControl& control = hold->m_control;
        // The holder stands still before its record is undone, unless it is the one crashing.
        const std::uint32_t holder = hold->m_holderThreadId;
        if (holder != 0 && holder != control.OwnThreadId()) control.StopOwnThread(holder);
        UndoRecord(
            hold->m_record,
            [hold, &control](std::uint32_t slot, std::uint32_t) {
                const long count = control.SuspendCount(hold->m_held[slot]);
                return count < 0 ? kSuspendCountUnknown : count;
            },
            [hold, &control](std::uint32_t slot, std::uint32_t) {
                control.ResumeThread(hold->m_held[slot]);
            },
            &CThreadHold::Step);
    }
}

bool CThreadHold::GuardHasRun() { return g_guardHasRun.load(); }

void CThreadHold::ResetGuardForTests() { g_guardHasRun.store(false); }

void CThreadHold::SetStepHookForTests(void (*hook)(void*), void* context) {
    g_stepContext.store(context);
    g_stepHook.store(hook);
}

bool CThreadHold::Register() {
    for (std::atomic<CThreadHold*>& entry : g_holds) {
        CThreadHold* expected = nullptr;
        if (entry.load() == this || entry.compare_exchange_strong(expected, this)) return true;
    }
    return false;
}

void CThreadHold::Unregister() {
    m_holderThreadId = 0;
    for (std::atomic<CThreadHold*>& entry : g_holds) {
        CThreadHold* expected = this;
        entry.compare_exchange_strong(expected, nullptr);
    }
}

}  // namespace tarvix
