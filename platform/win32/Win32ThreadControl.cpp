#include "platform/win32/Win32ThreadControl.h"

#include <windows.h>
// After windows.h, whose types it uses.
#include <tlhelp32.h>

// Between a suspend and its resume nothing here allocates memory of the trainer's: every step is
// a system call with its arguments on the stack. What the system allocates for them cannot be
// avoided: a handle per thread opened (NtGetNextThread, OpenThread) and, in the fallback, the
// snapshot that CreateToolhelp32Snapshot makes of the system's threads.

namespace {

HANDLE AsHandle(std::uintptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

// ntdll's THREAD_BASIC_INFORMATION (class 0 of NtQueryInformationThread).
struct ThreadBasicInformation {
    LONG exitStatus;
    void* teb;
    HANDLE uniqueProcess;
    HANDLE uniqueThread;
    ULONG_PTR affinity;
    LONG priority;
    LONG basePriority;
};

template <typename Call>
Call NtCall(HMODULE ntdll, const char* name) {
    // GetProcAddress gives a generic function pointer; the cast through void* names the real
    // signature.
    return ntdll == nullptr
               ? nullptr
               : reinterpret_cast<Call>(reinterpret_cast<void*>(GetProcAddress(ntdll, name)));
}

}  // namespace

CWin32ThreadControl::CWin32ThreadControl(bool useThreadWalk) {
    // Not in MinGW's import libraries reliably, and absent from old systems: looked up.
    HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    m_pSuspendProcess = NtCall<ProcessCall>(ntdll, "NtSuspendProcess");
    m_pResumeProcess = NtCall<ProcessCall>(ntdll, "NtResumeProcess");
    if (m_pSuspendProcess == nullptr || m_pResumeProcess == nullptr) {
        m_pSuspendProcess = m_pResumeProcess = nullptr;
    }
    m_pQueryThread = NtCall<QueryThreadCall>(ntdll, "NtQueryInformationThread");
    if (useThreadWalk) m_pNextThread = NtCall<NextThreadCall>(ntdll, "NtGetNextThread");
}

CWin32ThreadControl::~CWin32ThreadControl() { CloseSnapshot(); }

std::uint32_t CWin32ThreadControl::ProcessId(tarvix::ProcessHandle process) {
    return GetProcessId(AsHandle(process));
}

std::uint32_t CWin32ThreadControl::OwnProcessId() { return GetCurrentProcessId(); }

bool CWin32ThreadControl::SuspendProcess(tarvix::ProcessHandle process) {
    // Refused (an NTSTATUS below 0) when the handle lacks PROCESS_SUSPEND_RESUME.
    return m_pSuspendProcess != nullptr && m_pSuspendProcess(AsHandle(process)) >= 0;
}

void CWin32ThreadControl::ResumeProcess(tarvix::ProcessHandle process) {
    if (m_pResumeProcess != nullptr) m_pResumeProcess(AsHandle(process));
}

tarvix::ThreadHandle CWin32ThreadControl::NextThread(tarvix::ProcessHandle process,
                                                     tarvix::ThreadHandle previous) {
    if (m_pNextThread == nullptr) return NextFromSnapshot(process, previous);
    void* next = nullptr;
    if (m_pNextThread(AsHandle(process), AsHandle(previous), kThreadAccess, 0, 0, &next) < 0) {
        return 0;  // STATUS_NO_MORE_ENTRIES after the last, or refused
    }
    return reinterpret_cast<tarvix::ThreadHandle>(next);
}

// The snapshot lists every thread of the system; a walk starts with a fresh one. An id in it may
// have been reused by another process since: CThreadHold checks each thread's owner.
tarvix::ThreadHandle CWin32ThreadControl::NextFromSnapshot(tarvix::ProcessHandle process,
                                                           tarvix::ThreadHandle previous) {
    THREADENTRY32 entry = {};
    entry.dwSize = sizeof(entry);
    BOOL more = FALSE;
    if (previous == 0) {
        CloseSnapshot();
        m_snapshotProcessId = GetProcessId(AsHandle(process));
        HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
        if (m_snapshotProcessId == 0 || snapshot == INVALID_HANDLE_VALUE) return 0;
        m_snapshot = snapshot;
        more = Thread32First(m_snapshot, &entry);
    } else {
        // Only the walk under way goes on.
        if (m_snapshot == nullptr || previous != m_lastFromSnapshot) return 0;
        more = Thread32Next(m_snapshot, &entry);
    }
    for (; more; more = Thread32Next(m_snapshot, &entry)) {
        if (entry.th32OwnerProcessID != m_snapshotProcessId) continue;
        // A thread that has ended since the snapshot cannot be opened, and needs no holding.
        HANDLE thread = OpenThread(kThreadAccess, FALSE, entry.th32ThreadID);
        if (thread == nullptr) continue;
        m_lastFromSnapshot = reinterpret_cast<tarvix::ThreadHandle>(thread);
        return m_lastFromSnapshot;
    }
    CloseSnapshot();
    return 0;
}

void CWin32ThreadControl::CloseSnapshot() {
    if (m_snapshot != nullptr) CloseHandle(m_snapshot);
    m_snapshot = nullptr;
    m_lastFromSnapshot = 0;
}

const CWin32ThreadControl::ThreadIdentity& CWin32ThreadControl::Identify(
    tarvix::ThreadHandle thread) {
    if (thread == m_identity.handle) return m_identity;
    m_identity = {thread, 0, 0};
    ThreadBasicInformation info = {};
    if (m_pQueryThread != nullptr) {
        if (m_pQueryThread(AsHandle(thread), 0, &info, sizeof(info), nullptr) >= 0) {
            m_identity.id =
                static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(info.uniqueThread));
            m_identity.owner =
                static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(info.uniqueProcess));
        }
    } else {
        m_identity.id = GetThreadId(AsHandle(thread));
        m_identity.owner = GetProcessIdOfThread(AsHandle(thread));
    }
    return m_identity;
}

std::uint32_t CWin32ThreadControl::ThreadId(tarvix::ThreadHandle thread) {
    return Identify(thread).id;
}

std::uint32_t CWin32ThreadControl::ThreadOwner(tarvix::ThreadHandle thread) {
    return Identify(thread).owner;
}

bool CWin32ThreadControl::SuspendThread(tarvix::ThreadHandle thread) {
    return ::SuspendThread(AsHandle(thread)) != static_cast<DWORD>(-1);
}

void CWin32ThreadControl::ResumeThread(tarvix::ThreadHandle thread) {
    ::ResumeThread(AsHandle(thread));
}

// A suspend returns before a thread busy in user mode has stopped; its context can be had only
// once it has, on Windows and under Wine alike.
bool CWin32ThreadControl::WaitStopped(tarvix::ThreadHandle thread) {
    CONTEXT context = {};
    context.ContextFlags = CONTEXT_CONTROL;
    return GetThreadContext(AsHandle(thread), &context) != FALSE;
}

void CWin32ThreadControl::CloseThread(tarvix::ThreadHandle thread) {
    if (thread == m_identity.handle) m_identity = {};
    CloseHandle(AsHandle(thread));
}
