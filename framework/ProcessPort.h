#pragma once
// What the game link needs of the platform's process and window services.
#include <cstdint>
#include <vector>

namespace tarvix {

using WindowHandle = std::uintptr_t;   // 0: no window
using ProcessHandle = std::uintptr_t;  // 0: no process

// A readable stretch of another process's address space.
struct MemoryRange {
    std::uint32_t begin = 0;
    std::uint32_t end = 0;  // one past the last byte
};

class IProcessPort {
public:
    virtual ~IProcessPort() = default;

    // Top-level window whose title is exactly `title`, or 0.
    virtual WindowHandle FindTopLevelWindow(const char* title) = 0;
    virtual std::uint32_t WindowProcessId(WindowHandle window) = 0;
    virtual ProcessHandle OpenProcess(std::uint32_t access, std::uint32_t processId) = 0;
    // A read fails as a whole when any byte of the range cannot be read.
    virtual bool Read(ProcessHandle process, std::uint32_t address, void* buffer,
                      std::uint32_t length) = 0;
    // A write is false when any byte of the range could not be written. `pWritten`, when given,
    // receives how many bytes from `address` on were written: all of them on success; on a
    // failure the bytes before it that the platform says it wrote (a partial copy), and none
    // beyond them.
    virtual bool Write(ProcessHandle process, std::uint32_t address, const void* data,
                       std::uint32_t length, std::uint32_t* pWritten = nullptr) = 0;
    // The readable ranges within [begin, end), in ascending order. Each range has one memory
    // protection: where the protection changes, a range ends and the next begins.
    virtual std::vector<MemoryRange> ReadableRanges(ProcessHandle process, std::uint32_t begin,
                                                    std::uint32_t end) = 0;
    // Holds the process still, and lets it go again (CThreadHold, framework/ThreadHold.h, is
    // the way to do it): when Hold returns true every thread of the process, and only of that
    // process, has stopped, and a thread it starts meanwhile is held too. Hold is false when the
    // platform refuses, and then nothing is held; a held process is always released by Release.
    virtual bool Hold(ProcessHandle process) = 0;
    virtual void Release(ProcessHandle process) = 0;
    virtual void Close(ProcessHandle process) = 0;
    // True once the process behind the handle has ended (or the handle is no process's).
    virtual bool HasExited(ProcessHandle process) = 0;
};

}  // namespace tarvix
