#pragma once
// Holding another process still: the system's steps (IThreadControl) and the one safe way to use
// them (CThreadHold), shared by the Win32 port and the test fakes.
//
// The process is suspended as a whole where the handle allows it (one call; a thread the
// process starts afterwards starts held), and thread by thread where it does not. Either way a
// hold is complete only once every thread of the process has been waited for until it has really
// stopped (a suspend returns before a thread busy in user mode has), and a fresh pass over the
// process's threads finds none that is not held: a thread that a not-yet-stopped one started is
// caught by that pass. Every thread's owner is checked, so that a thread id reused by another
// process, the trainer's own threads included, is never held.
//
// Nothing is allocated while holding: the held threads live in a fixed table. Every hold in
// force is listed process-wide, so that a crash of the trainer can let the game go
// (CThreadHold::ReleaseAll, from the crash guard).
#include <cstddef>
#include <cstdint>

#include "framework/ProcessPort.h"

namespace tarvix {

using ThreadHandle = std::uintptr_t;  // 0: no thread

class IThreadControl {
public:
    virtual ~IThreadControl() = default;

    virtual std::uint32_t ProcessId(ProcessHandle process) = 0;  // 0 when it cannot be told
    virtual std::uint32_t OwnProcessId() = 0;
    // Suspends every thread of the process at once; false when refused, and then nothing is.
    virtual bool SuspendProcess(ProcessHandle process) = 0;
    virtual void ResumeProcess(ProcessHandle process) = 0;
    // The process's thread after `previous` (0: its first), opened to be suspended, resumed,
    // waited for and asked its id and owner; 0 after the last. `previous` stays open.
    virtual ThreadHandle NextThread(ProcessHandle process, ThreadHandle previous) = 0;
    virtual std::uint32_t ThreadId(ThreadHandle thread) = 0;
    virtual std::uint32_t ThreadOwner(ThreadHandle thread) = 0;  // its process id; 0: unknown
    virtual bool SuspendThread(ThreadHandle thread) = 0;
    virtual void ResumeThread(ThreadHandle thread) = 0;
    // Returns once the suspended thread has really stopped; false when that cannot be told.
    virtual bool WaitStopped(ThreadHandle thread) = 0;
    virtual void CloseThread(ThreadHandle thread) = 0;
};

class CThreadHold {
public:
    // More threads than this and the process is not held at all.
    static constexpr std::size_t kMaxThreads = 1024;
    // Passes over the threads before a process that keeps starting threads is given up on.
    static constexpr int kMaxPasses = 8;

    explicit CThreadHold(IThreadControl& control) : m_control(control) {}
    ~CThreadHold() { Release(); }
    CThreadHold(const CThreadHold&) = delete;
    CThreadHold& operator=(const CThreadHold&) = delete;

    // False, with nothing held, when the process cannot be held (or is held already).
    bool Hold(ProcessHandle process);
    void Release();
    bool IsHeld() const { return m_process != 0; }
    bool IsProcessWide() const { return m_bProcessWide; }

    // Lets go of every hold in the program. For the crash guard: it allocates nothing and takes
    // no lock.
    static void ReleaseAll();

private:
    struct Held {
        ThreadHandle handle;
        std::uint32_t id;
        bool suspended;  // suspended thread by thread, so resumed so
    };

    // One pass over the process's threads: holds and waits for each one not held yet. The
    // number of threads newly held, or -1 when a thread could not be held.
    int HoldPass(std::uint32_t processId, bool processWide);
    bool IsKnown(std::uint32_t threadId) const;
    void LetGoOfThreads();
    void Register();
    void Unregister();

    IThreadControl& m_control;
    ProcessHandle m_process = 0;
    bool m_bProcessWide = false;
    std::size_t m_nHeld = 0;
    Held m_held[kMaxThreads] = {};
};

}  // namespace tarvix
