#include "framework/ThreadHold.h"

namespace tarvix {

namespace {

// The holds in force, for ReleaseAll. The trainer holds one process at a time; a few slots
// leave room for the tests' fakes.
constexpr std::size_t kMaxHolds = 8;
CThreadHold* g_holds[kMaxHolds] = {};

}  // namespace

bool CThreadHold::Hold(ProcessHandle process) {
    if (process == 0 || IsHeld()) return false;
    const std::uint32_t processId = m_control.ProcessId(process);
    // Never the trainer itself: its own threads would stop with the game's.
    if (processId == 0 || processId == m_control.OwnProcessId()) return false;
    m_process = process;
    m_nHeld = 0;
    Register();
    m_bProcessWide = m_control.SuspendProcess(process);
    // Until a pass finds no thread that is not held yet: a thread that was still running
    // during the pass before may have started one.
    for (int pass = 0; pass < kMaxPasses; ++pass) {
        int added = HoldPass(processId, m_bProcessWide && pass == 0);
        if (added < 0) break;
        if (added == 0) {
            if (m_nHeld > 0) return true;
            break;  // no thread at all: no process to hold
        }
    }
    Release();
    return false;
}

int CThreadHold::HoldPass(std::uint32_t processId, bool processWide) {
    int added = 0;
    ThreadHandle thread = m_control.NextThread(m_process, 0);
    while (thread != 0) {
        const std::uint32_t id = m_control.ThreadId(thread);
        bool keep = false;
        bool ok = true;
        if (id != 0 && m_control.ThreadOwner(thread) == processId && !IsKnown(id)) {
            // A thread found after the process-wide suspend may have been started after it:
            // it is suspended on its own as well, which costs nothing where it was held already.
            ok = m_nHeld < kMaxThreads && (processWide || m_control.SuspendThread(thread));
            if (ok) {
                keep = !processWide;
                m_held[m_nHeld++] = {keep ? thread : 0, id, keep};
                ok = m_control.WaitStopped(thread);
                ++added;
            }
        }
        ThreadHandle next = ok ? m_control.NextThread(m_process, thread) : 0;
        if (!keep) m_control.CloseThread(thread);
        if (!ok) return -1;
        thread = next;
    }
    return added;
}

bool CThreadHold::IsKnown(std::uint32_t threadId) const {
    for (std::size_t i = 0; i < m_nHeld; ++i) {
        if (m_held[i].id == threadId) return true;
    }
    return false;
}

void CThreadHold::LetGoOfThreads() {
    while (m_nHeld > 0) {
        Held& held = m_held[--m_nHeld];
        if (!held.suspended) continue;
        m_control.ResumeThread(held.handle);
        m_control.CloseThread(held.handle);
    }
}

void CThreadHold::Release() {
    if (!IsHeld()) return;
    LetGoOfThreads();
    if (m_bProcessWide) m_control.ResumeProcess(m_process);
    m_bProcessWide = false;
    m_process = 0;
    Unregister();
}

void CThreadHold::ReleaseAll() {
    for (CThreadHold*& hold : g_holds) {
        if (hold != nullptr) hold->Release();
    }
}

void CThreadHold::Register() {
    for (CThreadHold*& hold : g_holds) {
        if (hold == nullptr) {
            hold = this;
            return;
        }
    }
}

void CThreadHold::Unregister() {
    for (CThreadHold*& hold : g_holds) {
        if (hold == this) hold = nullptr;
    }
}

}  // namespace tarvix
