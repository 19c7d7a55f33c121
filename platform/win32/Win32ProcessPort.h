#pragma once
// The process port on Win32: windows by title, and another process's memory.
#include <map>
#include <vector>

#include "framework/ProcessPort.h"

class CWin32ProcessPort : public tarvix::IProcessPort {
public:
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
    // The thread handles suspended by Hold, per held process.
    std::map<tarvix::ProcessHandle, std::vector<void*>> m_heldThreads;
};
