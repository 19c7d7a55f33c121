#pragma once
// The thread steps of a hold on Win32: ntdll's thread walk where it exists (a toolhelp thread
// snapshot where NtGetNextThread does not), the system's count of a process's threads, and a
// wait for suspended threads that gives up in time.
#include <atomic>
#include <cstddef>

#include "framework/ThreadHold.h"
#include "platform/win32/UniqueHandle.h"

class CWin32ThreadControl : public tarvix::IThreadControl {
public:
    // `useThreadWalk` false: threads always come from a snapshot (for the tests of that path).
    explicit CWin32ThreadControl(bool useThreadWalk = true);
    ~CWin32ThreadControl() override;
    CWin32ThreadControl(const CWin32ThreadControl&) = delete;
    CWin32ThreadControl& operator=(const CWin32ThreadControl&) = delete;

    // The rights each thread is opened with (THREAD_SUSPEND_RESUME, THREAD_GET_CONTEXT,
    // THREAD_QUERY_INFORMATION, SYNCHRONIZE), spelt out in the .cpp.
    static unsigned long ThreadAccess();

    // Whether ntdll gave the thread walk, or threads come from a snapshot.
    bool HasNextThread() const { return m_pNextThread != nullptr; }

    std::uint32_t ProcessId(tarvix::ProcessHandle process) override;
    std::uint32_t OwnProcessId() override;
    std::uint32_t OwnThreadId() override;
    void BeforeHold() override;
    long SuspendCount(tarvix::ThreadHandle thread) override;
    void StopOwnThread(std::uint32_t threadId) override;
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
    std::uint32_t Milliseconds() override;
    void Pause(std::uint32_t ms) override;

private:
    using NextThreadCall = long(__stdcall*)(void* process, void* thread, unsigned long access,
                                            unsigned long attributes, unsigned long flags,
                                            void** next);
    using QueryThreadCall = long(__stdcall*)(void* thread, int what, void* info,
                                             unsigned long length, unsigned long* returned);
    using QuerySystemCall = long(__stdcall*)(int what, void* info, unsigned long length,
                                             unsigned long* returned);

    // A thread's id and owner come from one query: it is among the dearest steps of a hold.
    struct ThreadIdentity {
        tarvix::ThreadHandle handle = 0;
        std::uint32_t id = 0;
        std::uint32_t owner = 0;
    };
    const ThreadIdentity& Identify(tarvix::ThreadHandle thread);

    tarvix::ThreadHandle NextFromSnapshot(tarvix::ProcessHandle process,
                                          tarvix::ThreadHandle previous);
    void CloseSnapshot();
    static bool HasEnded(tarvix::ThreadHandle thread);

    // The waits run on a thread of the trainer's own, so that one that does not return (under
    // Wine, on a thread not started yet) is given up on rather than waited for. What the waiter
    // reads lives apart, owned by the control and the waiter together: the last to let go of it
    // frees it, so a waiter stuck in a call never reads freed memory.
    struct Waiter;
    static unsigned long __stdcall WaiterMain(void* waiter);
    static void WaitAll(Waiter& waiter);
    static void LetGoOfWaiter(Waiter* waiter);
    bool StartWaiter();
    bool WaiterIdle() const;
    // Handles closed while a wait given up on may still use them are closed once it is done.
    void CloseLater(tarvix::ThreadHandle thread);
    void ClosePending();

    NextThreadCall m_pNextThread = nullptr;
    QueryThreadCall m_pQueryThread = nullptr;
    QuerySystemCall m_pQuerySystem = nullptr;
    // The thread asked about last, until its handle is closed (a handle's value is reused then).
    ThreadIdentity m_identity;
    // The fallback's walk: a snapshot taken at a walk's start, and the thread returned last.
    CUniqueHandle m_snapshot;
    std::uint32_t m_snapshotProcessId = 0;
    tarvix::ThreadHandle m_lastFromSnapshot = 0;
    // The system's process list, made before a hold and grown after one it was too small for.
    unsigned char* m_processList = nullptr;
    unsigned long m_processListSize = 0;
    bool m_bGrowProcessList = false;

    Waiter* m_pWaiter = nullptr;
    CUniqueHandle m_waiterThread;
    bool m_bWaiterBusy = false;  // a wait given up on may still be under way
    tarvix::ThreadHandle m_pendingClose[tarvix::kMaxHeldThreads] = {};
    std::size_t m_nPendingClose = 0;
    long long m_ticksPerMs = 0;
};
