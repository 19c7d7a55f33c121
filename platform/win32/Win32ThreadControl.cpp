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

// What the waiter thread reads: the batch it is given and its answer. Two owners, the control
// and the waiter thread; the last to let go frees it.
struct CWin32ThreadControl::Waiter {
    CUniqueHandle request{CreateEventA(nullptr, FALSE, FALSE, nullptr)};  // a batch is ready
    CUniqueHandle done{CreateEventA(nullptr, TRUE, TRUE, nullptr)};       // the waiter is idle
    std::atomic<int> owners{2};
    std::atomic<bool> giveUp{false};
    std::atomic<bool> quit{false};
    std::atomic<bool> allStopped{false};
    std::atomic<std::uint32_t> progress{0};  // threads seen stopped, over every batch
    tarvix::ThreadHandle list[tarvix::kMaxHeldThreads] = {};
    std::size_t count = 0;
};

void CWin32ThreadControl::LetGoOfWaiter(Waiter* waiter) {
    if (waiter == nullptr || waiter->owners.fetch_sub(1) != 1) return;
    delete waiter;
}

CWin32ThreadControl::~CWin32ThreadControl() {
    CloseSnapshot();
    if (m_pWaiter != nullptr) {
        m_pWaiter->giveUp = true;
        m_pWaiter->quit = true;
        SetEvent(m_pWaiter->request.Get());
        // A waiter still inside a call that does not return keeps what it reads, and the
        // handles it may pass to the system, to the end of the program.
        if (WaitForSingleObject(m_waiterThread.Get(), 100) == WAIT_OBJECT_0) ClosePending();
        LetGoOfWaiter(m_pWaiter);
    } else {
        ClosePending();
    }
    delete[] m_processList;
}

std::uint32_t CWin32ThreadControl::ProcessId(tarvix::ProcessHandle process) {
    return GetProcessId(AsHandle(process));
}

std::uint32_t CWin32ThreadControl::OwnProcessId() { return GetCurrentProcessId(); }

std::uint32_t CWin32ThreadControl::OwnThreadId() { return GetCurrentThreadId(); }

// Whatever a hold needs is made here, before any of the game's threads is suspended: nothing is
// allocated, and no thread started, while it is held.
void CWin32ThreadControl::BeforeHold() {
    if (m_bGrowProcessList) {
        m_bGrowProcessList = false;
        delete[] m_processList;
        m_processListSize *= 2;
        m_processList = new unsigned char[m_processListSize];
    }
    StartWaiter();
    if (WaiterIdle()) ClosePending();
}

// ThreadSuspendCount (35) of NtQueryInformationThread: Windows 8.1 on, and Wine (checked under
// Wine 8). Without it the hold cannot write down a count to undo by, and is refused.
long CWin32ThreadControl::SuspendCount(tarvix::ThreadHandle thread) {
    constexpr int kThreadSuspendCount = 35;
    if (m_pQueryThread == nullptr) return kSuspendFailed;
    ULONG count = 0;
    if (m_pQueryThread(AsHandle(thread), kThreadSuspendCount, &count, sizeof(count), nullptr) >= 0) {
        return static_cast<long>(count);
    }
    return HasEnded(thread) ? kThreadEnded : kSuspendFailed;
}

// The crash guard's: the holding thread is stopped before the record is undone, and waited for
// (GetThreadContext returns once it has), so that it cannot suspend anything meanwhile.
void CWin32ThreadControl::StopOwnThread(std::uint32_t threadId) {
    const CUniqueHandle thread(OpenThread(
        THREAD_SUSPEND_RESUME | THREAD_GET_CONTEXT | THREAD_QUERY_INFORMATION, FALSE, threadId));
    if (thread && ::SuspendThread(thread.Get()) != static_cast<DWORD>(-1)) {
        CONTEXT context = {};
        context.ContextFlags = CONTEXT_CONTROL;
        GetThreadContext(thread.Get(), &context);
    }
}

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
        m_snapshot.Reset(snapshot);
        more = Thread32First(m_snapshot.Get(), &entry);
    } else {
        // Only the walk under way goes on.
        if (!m_snapshot || previous != m_lastFromSnapshot) return kListingFailed;
        more = Thread32Next(m_snapshot.Get(), &entry);
    }
    for (; more; more = Thread32Next(m_snapshot.Get(), &entry)) {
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
    m_snapshot.Reset();
    m_lastFromSnapshot = 0;
}

int CWin32ThreadControl::CountThreads(tarvix::ProcessHandle process) {
    if (m_pQuerySystem == nullptr || m_processList == nullptr) return kCountUnknown;
    unsigned long needed = 0;
    const long status =
        m_pQuerySystem(kSystemProcessInformation, m_processList, m_processListSize, &needed);
    if (status == kStatusInfoLengthMismatch) {
        m_bGrowProcessList = true;  // grown before the next hold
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
    if (WaiterIdle()) {
        CloseHandle(AsHandle(thread));
    } else {
        CloseLater(thread);
    }
}

bool CWin32ThreadControl::WaiterIdle() const {
    return !m_bWaiterBusy || WaitForSingleObject(m_pWaiter->done.Get(), 0) == WAIT_OBJECT_0;
}

void CWin32ThreadControl::CloseLater(tarvix::ThreadHandle thread) {
    // A full list: the handle is kept open for good rather than closed under the waiter.
    if (m_nPendingClose < tarvix::kMaxHeldThreads) m_pendingClose[m_nPendingClose++] = thread;
}

void CWin32ThreadControl::ClosePending() {
    while (m_nPendingClose > 0) CloseHandle(AsHandle(m_pendingClose[--m_nPendingClose]));
}

// A suspend returns before a thread busy in user mode has stopped (SuspendThread is
// asynchronous); its context can be had only once it has, on Windows and under Wine alike. Of a
// thread that was never suspended the context is had at once, so only a thread suspended by the
// hold is asked. A thread that ends meanwhile has stopped for good.
void CWin32ThreadControl::WaitAll(Waiter& waiter) {
    bool allStopped = true;
    for (std::size_t i = 0; i < waiter.count && !waiter.giveUp; ++i) {
        CONTEXT context = {};
        context.ContextFlags = CONTEXT_CONTROL;
        if (!GetThreadContext(AsHandle(waiter.list[i]), &context) && !HasEnded(waiter.list[i])) {
            allStopped = false;
            break;
        }
        waiter.progress.fetch_add(1);
    }
    waiter.allStopped = allStopped && !waiter.giveUp;
}

unsigned long __stdcall CWin32ThreadControl::WaiterMain(void* p) {
    auto* waiter = static_cast<Waiter*>(p);
    for (;;) {
        WaitForSingleObject(waiter->request.Get(), INFINITE);
        if (waiter->quit) break;
        WaitAll(*waiter);
        SetEvent(waiter->done.Get());
    }
    LetGoOfWaiter(waiter);
    return 0;
}

bool CWin32ThreadControl::StartWaiter() {
    if (m_pWaiter != nullptr) return static_cast<bool>(m_waiterThread);
    m_pWaiter = new Waiter;
    if (m_pWaiter->request && m_pWaiter->done) {
        m_waiterThread.Reset(CreateThread(nullptr, 64 * 1024, WaiterMain, m_pWaiter,
                                          STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr));
    }
    // No waiter thread: the control is the only owner.
    if (!m_waiterThread) m_pWaiter->owners = 1;
    return static_cast<bool>(m_waiterThread);
}

tarvix::WaitResult CWin32ThreadControl::WaitStopped(const tarvix::ThreadHandle* threads,
                                                    std::size_t count, std::uint32_t stallMs,
                                                    std::uint32_t timeoutMs) {
    // The waiter is started before the hold; none here means none could be.
    if (count > tarvix::kMaxHeldThreads || m_pWaiter == nullptr || !m_waiterThread) {
        return tarvix::WaitResult::kFailed;
    }
    Waiter& waiter = *m_pWaiter;
    const std::uint32_t start = Milliseconds();
    if (m_bWaiterBusy) {
        // A wait given up on before returns once the game it waited on was let go.
        if (WaitForSingleObject(waiter.done.Get(), timeoutMs) != WAIT_OBJECT_0) {
            return tarvix::WaitResult::kTimedOut;
        }
        m_bWaiterBusy = false;
    }
    const std::uint32_t spent = Milliseconds() - start;
    if (spent >= timeoutMs) return tarvix::WaitResult::kTimedOut;
    for (std::size_t i = 0; i < count; ++i) waiter.list[i] = threads[i];
    waiter.count = count;
    waiter.giveUp = false;
    waiter.allStopped = false;
    ResetEvent(waiter.done.Get());
    SetEvent(waiter.request.Get());
    // Looked at every stallMs: a wait that moves on from thread to thread goes on, up to
    // timeoutMs; one stuck on a thread is given up on.
    bool done = false;
    std::uint32_t seen = waiter.progress.load();
    for (;;) {
        const std::uint32_t now = Milliseconds() - start;
        if (now >= timeoutMs) break;
        const std::uint32_t slice = stallMs < timeoutMs - now ? stallMs : timeoutMs - now;
        if (WaitForSingleObject(waiter.done.Get(), slice) == WAIT_OBJECT_0) {
            done = true;
            break;
        }
        const std::uint32_t progress = waiter.progress.load();
        if (progress == seen) break;
        seen = progress;
    }
    if (!done) {
        // The waiter stops at the next thread; until it is done, no handle it may use is closed.
        waiter.giveUp = true;
        m_bWaiterBusy = true;
        return tarvix::WaitResult::kTimedOut;
    }
    return waiter.allStopped ? tarvix::WaitResult::kStopped : tarvix::WaitResult::kFailed;
}
