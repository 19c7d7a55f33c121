#pragma once
// The process port on Win32: windows by title, and another process's memory.
#include <vector>

#include "framework/ProcessPort.h"
#include "framework/ThreadHold.h"
#include "platform/win32/Win32ThreadControl.h"

class CWin32ProcessPort : public tarvix::IProcessPort {
public:
    // `useThreadWalk` false: a hold finds the threads by snapshot (see CWin32ThreadControl).
    explicit CWin32ProcessPort(bool useThreadWalk = true)
        : m_threadControl(useThreadWalk), m_hold(m_threadControl) {}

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
    bool Hold(tarvix::ProcessHandle process) override;
    void Release(tarvix::ProcessHandle process) override;
    void Close(tarvix::ProcessHandle process) override;
    bool HasExited(tarvix::ProcessHandle process) override;

    // Cross-process system calls made so far, for the benchmarks.
    long CallCount() const { return m_nCalls; }

private:
    long m_nCalls = 0;
    CWin32ThreadControl m_threadControl;
    // One process held at a time: the trainer holds only the game.
    tarvix::CThreadHold m_hold;
    tarvix::ProcessHandle m_heldProcess = 0;
};
