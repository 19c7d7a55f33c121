#include "platform/win32/Win32ThreadControl.h"

#include <windows.h>
// After windows.h, whose types it uses.
#include <tlhelp32.h>

#include <cstddef>

// Between the first suspend and the last resume nothing here allocates memory of the trainer's:
// every step is a system call with its arguments on the stack or in buffers made beforehand.
// What the system allocates for them cannot be avoided: a handle per thread opened.

namespace {

HANDLE AsHandle(std::uintptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

constexpr long kStatusNoMoreEntries = static_cast<long>(0x8000001A);
constexpr long kStatusInfoLengthMismatch = static_cast<long>(0xC0000004);
constexpr int kSystemProcessInformation = 5;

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

// The head of ntdll's SYSTEM_PROCESS_INFORMATION, as far as the process id.
struct SystemProcessInformation {
    ULONG nextEntryOffset;
    ULONG numberOfThreads;
    LARGE_INTEGER workingSetPrivateSize;
    ULONG hardFaultCount;
    ULONG numberOfThreadsHighWatermark;
    ULONGLONG cycleTime;
    LARGE_INTEGER createTime;
    LARGE_INTEGER userTime;
    LARGE_INTEGER kernelTime;
    USHORT imageNameLength;
    USHORT imageNameMaximumLength;
    PWSTR imageNameBuffer;
    LONG basePriority;
    HANDLE uniqueProcessId;
};
static_assert(sizeof(void*) != 4 || offsetof(SystemProcessInformation, uniqueProcessId) == 0x44,
              "the 32-bit layout");

// Room for the system's process list at first; grown when a hold finds it too small.
constexpr unsigned long kFirstProcessListSize = 256 * 1024;

template <typename Call>
Call NtCall(HMODULE ntdll, const char* name) {
    // GetProcAddress gives a generic function pointer; the cast through void* names the real
    // signature.
    return ntdll == nullptr
               ? nullptr
               : reinterpret_cast<Call>(reinterpret_cast<void*>(GetProcAddress(ntdll, name)));
}

}  // namespace

unsigned long CWin32ThreadControl::ThreadAccess() {
    // THREAD_QUERY_INFORMATION beside THREAD_GET_CONTEXT: GetThreadContext asks for both under
    // WOW64 (and on older systems), where a 32-bit trainer runs on 64-bit Windows. SYNCHRONIZE
    // tells whether a thread has ended.
    return THREAD_SUSPEND_RESUME | THREAD_GET_CONTEXT | THREAD_QUERY_INFORMATION | SYNCHRONIZE;
}

CWin32ThreadControl::CWin32ThreadControl(bool useThreadWalk) {
    // Not in MinGW's import libraries reliably, and absent from old systems: looked up.
    HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    m_pQueryThread = NtCall<QueryThreadCall>(ntdll, "NtQueryInformationThread");
    if (useThreadWalk) m_pNextThread = NtCall<NextThreadCall>(ntdll, "NtGetNextThread");
    // Windows' NtGetNextThread passes over a thread it cannot open (one another user's process
    // started in the game, say), so the system's process list is asked to count the game's
    // threads; it costs about a millisecond there. Wine's walk fails on such a thread instead of
    // passing over it (its server's get_next_thread), and its process list costs 1.5 to 12 ms
    // there, longer than a frame: under Wine the walk alone is trusted, and a pass that finds
    // nothing new completes the hold.
    const bool wine = NtCall<void (*)()>(ntdll, "wine_get_version") != nullptr;
    if (!wine) m_pQuerySystem = NtCall<QuerySystemCall>(ntdll, "NtQuerySystemInformation");
    LARGE_INTEGER frequency = {};
    QueryPerformanceFrequency(&frequency);
    m_ticksPerMs = frequency.QuadPart / 1000 > 0 ? frequency.QuadPart / 1000 : 1;
    if (m_pQuerySystem != nullptr) {
        m_processListSize = kFirstProcessListSize;
        m_processList = new unsigned char[m_processListSize];
    }
}

CWin32ThreadControl::~CWin32ThreadControl() {
    CloseSnapshot();
    if (m_waiter != nullptr) {
        m_bQuit = true;
        SetEvent(m_waitRequest);
        // A waiter still inside a call that does not return is left to the end of the program.
        if (WaitForSingleObject(m_waiter, 100) == WAIT_OBJECT_0) {
            CloseHandle(m_waitRequest);
            CloseHandle(m_waitDone);
        }
        CloseHandle(m_waiter);
    }
    delete[] m_processList;
}

std::uint32_t CWin32ThreadControl::ProcessId(tarvix::ProcessHandle process) {
    return GetProcessId(AsHandle(process));
}

std::uint32_t CWin32ThreadControl::OwnProcessId() { return GetCurrentProcessId(); }

std::uint32_t CWin32ThreadControl::Milliseconds() {
    // Not GetTickCount: its steps of 10 to 16 ms are as long as the waits it bounds.
    LARGE_INTEGER now = {};
    QueryPerformanceCounter(&now);
    return static_cast<std::uint32_t>(now.QuadPart / m_ticksPerMs);
}

void CWin32ThreadControl::Pause(std::uint32_t ms) { Sleep(ms); }

tarvix::ThreadHandle CWin32ThreadControl::NextThread(tarvix::ProcessHandle process,
                                                     tarvix::ThreadHandle previous) {
    if (m_pNextThread == nullptr) return NextFromSnapshot(process, previous);
    void* next = nullptr;
    const long status =
        m_pNextThread(AsHandle(process), AsHandle(previous), ThreadAccess(), 0, 0, &next);
    if (status == kStatusNoMoreEntries) return 0;
    if (status < 0 || next == nullptr) return kListingFailed;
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
        if (m_snapshotProcessId == 0) return kListingFailed;
        HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
        if (snapshot == INVALID_HANDLE_VALUE) return kListingFailed;
        m_snapshot = snapshot;
        more = Thread32First(m_snapshot, &entry);
    } else {
        // Only the walk under way goes on.
        if (m_snapshot == nullptr || previous != m_lastFromSnapshot) return kListingFailed;
        more = Thread32Next(m_snapshot, &entry);
    }
    for (; more; more = Thread32Next(m_snapshot, &entry)) {
        if (entry.th32OwnerProcessID != m_snapshotProcessId) continue;
        HANDLE thread = OpenThread(ThreadAccess(), FALSE, entry.th32ThreadID);
        if (thread == nullptr) {
            // A thread that has ended since the snapshot is no thread any more, and needs no
            // holding; one that refuses to be opened cannot be held, and neither can the game.
            if (GetLastError() == ERROR_INVALID_PARAMETER) continue;
            CloseSnapshot();
            return kListingFailed;
        }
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

int CWin32ThreadControl::CountThreads(tarvix::ProcessHandle process) {
    if (m_bGrowProcessList) {
        // Only asked between holds: the last one found the list too small.
        m_bGrowProcessList = false;
        delete[] m_processList;
        m_processListSize *= 2;
        m_processList = new unsigned char[m_processListSize];
    }
    if (m_pQuerySystem == nullptr || m_processList == nullptr) return kCountUnknown;
    unsigned long needed = 0;
    const long status =
        m_pQuerySystem(kSystemProcessInformation, m_processList, m_processListSize, &needed);
    if (status == kStatusInfoLengthMismatch) {
        m_bGrowProcessList = true;
        return kCountFailed;
    }
    if (status < 0) return kCountFailed;
    const auto processId = static_cast<std::uintptr_t>(GetProcessId(AsHandle(process)));
    unsigned long at = 0;
    for (;;) {
        if (at + sizeof(SystemProcessInformation) > m_processListSize) return kCountFailed;
        const auto* info = reinterpret_cast<const SystemProcessInformation*>(m_processList + at);
        if (reinterpret_cast<std::uintptr_t>(info->uniqueProcessId) == processId) {
            return static_cast<int>(info->numberOfThreads);
        }
        if (info->nextEntryOffset == 0) return kCountFailed;  // the process has gone
        at += info->nextEntryOffset;
    }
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

bool CWin32ThreadControl::HasEnded(tarvix::ThreadHandle thread) {
    // A thread's handle is signalled once it has ended.
    return WaitForSingleObject(AsHandle(thread), 0) == WAIT_OBJECT_0;
}

long CWin32ThreadControl::SuspendThread(tarvix::ThreadHandle thread) {
    const DWORD before = ::SuspendThread(AsHandle(thread));
    if (before != static_cast<DWORD>(-1)) return static_cast<long>(before);
    // A thread that is ending refuses a suspend; the listing may still show one that has ended.
    return HasEnded(thread) ? kThreadEnded : kSuspendFailed;
}

void CWin32ThreadControl::ResumeThread(tarvix::ThreadHandle thread) {
    ::ResumeThread(AsHandle(thread));
}

void CWin32ThreadControl::CloseThread(tarvix::ThreadHandle thread) {
    if (thread == m_identity.handle) m_identity = {};
    CloseHandle(AsHandle(thread));
}

// A suspend returns before a thread busy in user mode has stopped (SuspendThread is
// asynchronous); its context can be had only once it has, on Windows and under Wine alike. Of a
// thread that was never suspended the context is had at once, so only a thread suspended by the
// hold is asked. A thread that ends meanwhile has stopped for good.
void CWin32ThreadControl::WaitAll() {
    bool allStopped = true;
    for (std::size_t i = 0; i < m_nWaitList && !m_bGiveUp; ++i) {
        CONTEXT context = {};
        context.ContextFlags = CONTEXT_CONTROL;
        if (!GetThreadContext(AsHandle(m_waitList[i]), &context) && !HasEnded(m_waitList[i])) {
            allStopped = false;
            break;
        }
    }
    m_bAllStopped = allStopped && !m_bGiveUp;
}

unsigned long __stdcall CWin32ThreadControl::WaiterMain(void* self) {
    auto* control = static_cast<CWin32ThreadControl*>(self);
    for (;;) {
        WaitForSingleObject(control->m_waitRequest, INFINITE);
        if (control->m_bQuit) return 0;
        control->WaitAll();
        SetEvent(control->m_waitDone);
    }
}

bool CWin32ThreadControl::StartWaiter() {
    if (m_waiter != nullptr) return true;
    m_waitRequest = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    m_waitDone = CreateEventA(nullptr, TRUE, TRUE, nullptr);
    if (m_waitRequest != nullptr && m_waitDone != nullptr) {
        m_waiter = CreateThread(nullptr, 64 * 1024, WaiterMain, this,
                                STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
    }
    return m_waiter != nullptr;
}

tarvix::WaitResult CWin32ThreadControl::WaitStopped(const tarvix::ThreadHandle* threads,
                                                    std::size_t count, std::uint32_t timeoutMs) {
    if (count > tarvix::kMaxHeldThreads || !StartWaiter()) return tarvix::WaitResult::kFailed;
    const std::uint32_t start = Milliseconds();
    if (m_bWaiterBusy) {
        // A wait given up on before returns once the game it waited on was let go.
        if (WaitForSingleObject(m_waitDone, timeoutMs) != WAIT_OBJECT_0) {
            return tarvix::WaitResult::kTimedOut;
        }
        m_bWaiterBusy = false;
    }
    const std::uint32_t spent = Milliseconds() - start;
    if (spent >= timeoutMs) return tarvix::WaitResult::kTimedOut;
    for (std::size_t i = 0; i < count; ++i) m_waitList[i] = threads[i];
    m_nWaitList = count;
    m_bGiveUp = false;
    m_bAllStopped = false;
    ResetEvent(m_waitDone);
    SetEvent(m_waitRequest);
    if (WaitForSingleObject(m_waitDone, timeoutMs - spent) != WAIT_OBJECT_0) {
        // The handles may be closed once the hold lets go: the waiter stops at the next one.
        m_bGiveUp = true;
        m_bWaiterBusy = true;
        return tarvix::WaitResult::kTimedOut;
    }
    return m_bAllStopped ? tarvix::WaitResult::kStopped : tarvix::WaitResult::kFailed;
}
