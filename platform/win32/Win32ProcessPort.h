#pragma once
// The process port on Win32: windows by title, and another process's memory.
#include <cstdint>
#include <vector>

#include "framework/ProcessPort.h"
#include "framework/ThreadHold.h"
#include "platform/win32/GameTurn.h"
#include "platform/win32/Win32ThreadControl.h"

class CWin32ProcessPort : public tarvix::IProcessPort {
public:
    // `useThreadWalk` false: a hold finds the threads by snapshot (see CWin32ThreadControl).
    // The held threads are listed where the guardian sees them.
    explicit CWin32ProcessPort(bool useThreadWalk = true);
    ~CWin32ProcessPort() override;
    CWin32ProcessPort(const CWin32ProcessPort&) = delete;
    CWin32ProcessPort& operator=(const CWin32ProcessPort&) = delete;

    // Skips the shell's folder windows: a folder named as the game has the game's title.
    tarvix::WindowHandle FindTopLevelWindow(const char* title) override;
    std::uint32_t WindowProcessId(tarvix::WindowHandle window) override;
    tarvix::ProcessHandle OpenProcess(std::uint32_t access, std::uint32_t processId) override;
    bool Read(tarvix::ProcessHandle process, std::uint32_t address, void* buffer,
              std::uint32_t length) override;
    bool Write(tarvix::ProcessHandle process, std::uint32_t address, const void* data,
               std::uint32_t length, std::uint32_t* pWritten = nullptr) override;
    std::vector<tarvix::MemoryRange> ReadableRanges(tarvix::ProcessHandle process,
                                                    std::uint32_t begin,
                                                    std::uint32_t end) override;
    tarvix::HoldFailure Hold(tarvix::ProcessHandle process) override;
    void Release(tarvix::ProcessHandle process) override;
    bool HoldIntact(tarvix::ProcessHandle process) override;
    void Close(tarvix::ProcessHandle process) override;
    bool HasExited(tarvix::ProcessHandle process) override;

    // Cross-process system calls made so far, for the benchmarks.
    long CallCount() const { return m_nCalls; }
    // The attempts and thread passes the last hold took, for the benchmarks.
    int LastHoldAttempts() const { return m_hold.LastAttempts(); }
    int LastHoldPasses() const { return m_hold.LastPasses(); }

    // Two trainers on one game take turns: a hold, and a write made outside one, is made under a
    // mutex named for the game's process, so that one's write cannot fall between the other's
    // held read and its write-back. The turn is a courtesy, never a condition: past kTurnWaitMs
    // the hold, or the write, goes on without it. Open to the user's own processes only.
    static constexpr unsigned long kTurnWaitMs = 200;
    // How long a hold waits for a guardian being started to watch.
    static constexpr unsigned kGuardianWaitMs = 50;

private:
    std::uint32_t ProcessIdOf(tarvix::ProcessHandle process);

    long m_nCalls = 0;
    CWin32ThreadControl m_threadControl;
    // One process held at a time: the trainer holds only the game.
    tarvix::CThreadHold m_hold;
    tarvix::ProcessHandle m_heldHandle = 0;
    std::uint32_t m_heldProcessId = 0;
    bool m_bInHold = false;  // between a Hold and its Release, held or not
    // The process id of the handle asked last (a handle's value is reused once it is closed).
    tarvix::ProcessHandle m_idHandle = 0;
    std::uint32_t m_idOfHandle = 0;
    CGameTurn m_turn;
};
