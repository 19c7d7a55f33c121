#pragma once
// The thread steps of a hold on Win32: ntdll's process-wide suspend and thread walk where they
// exist, a toolhelp thread snapshot where NtGetNextThread does not.
#include "framework/ThreadHold.h"

class CWin32ThreadControl : public tarvix::IThreadControl {
public:
    // The rights each thread is opened with: suspend and resume, the context (to wait until
    // it has stopped), and its id and owner.
    static constexpr unsigned long kThreadAccess = 0x0002 | 0x0008 | 0x0800;

    // `useThreadWalk` false: threads always come from a snapshot (for the tests of that path).
    explicit CWin32ThreadControl(bool useThreadWalk = true);
    ~CWin32ThreadControl() override;
    CWin32ThreadControl(const CWin32ThreadControl&) = delete;
    CWin32ThreadControl& operator=(const CWin32ThreadControl&) = delete;

    // Whether ntdll gave the thread walk, or threads come from a snapshot.
    bool HasNextThread() const { return m_pNextThread != nullptr; }

    std::uint32_t ProcessId(tarvix::ProcessHandle process) override;
    std::uint32_t OwnProcessId() override;
    bool SuspendProcess(tarvix::ProcessHandle process) override;
    void ResumeProcess(tarvix::ProcessHandle process) override;
    tarvix::ThreadHandle NextThread(tarvix::ProcessHandle process,
                                    tarvix::ThreadHandle previous) override;
    std::uint32_t ThreadId(tarvix::ThreadHandle thread) override;
    std::uint32_t ThreadOwner(tarvix::ThreadHandle thread) override;
    bool SuspendThread(tarvix::ThreadHandle thread) override;
    void ResumeThread(tarvix::ThreadHandle thread) override;
    bool WaitStopped(tarvix::ThreadHandle thread) override;
    void CloseThread(tarvix::ThreadHandle thread) override;

private:
    using ProcessCall = long(__stdcall*)(void* process);
    using NextThreadCall = long(__stdcall*)(void* process, void* thread, unsigned long access,
                                            unsigned long attributes, unsigned long flags,
                                            void** next);
    using QueryThreadCall = long(__stdcall*)(void* thread, int what, void* info,
                                             unsigned long length, unsigned long* returned);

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

    ProcessCall m_pSuspendProcess = nullptr;
    ProcessCall m_pResumeProcess = nullptr;
    NextThreadCall m_pNextThread = nullptr;
    QueryThreadCall m_pQueryThread = nullptr;
    // The thread asked about last, until its handle is closed (a handle's value is reused then).
    ThreadIdentity m_identity;
    // The fallback's walk: a snapshot taken at a walk's start, and the thread returned last.
    void* m_snapshot = nullptr;
    std::uint32_t m_snapshotProcessId = 0;
    tarvix::ThreadHandle m_lastFromSnapshot = 0;
};
