#include "platform/win32/Win32ProcessPort.h"

#include <windows.h>

namespace {

HANDLE AsHandle(tarvix::ProcessHandle process) { return reinterpret_cast<HANDLE>(process); }

bool IsReadableProtection(DWORD protect) {
    if (protect & (PAGE_GUARD | PAGE_NOACCESS)) return false;
    return (protect & (PAGE_READONLY | PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READ |
                       PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY)) != 0;
}

}  // namespace

tarvix::WindowHandle CWin32ProcessPort::FindTopLevelWindow(const char* title) {
    ++m_nCalls;
    return reinterpret_cast<tarvix::WindowHandle>(FindWindowA(nullptr, title));
}

std::uint32_t CWin32ProcessPort::WindowProcessId(tarvix::WindowHandle window) {
    ++m_nCalls;
    DWORD processId = 0;
    GetWindowThreadProcessId(reinterpret_cast<HWND>(window), &processId);
    return processId;
}

tarvix::ProcessHandle CWin32ProcessPort::OpenProcess(std::uint32_t access,
                                                     std::uint32_t processId) {
    ++m_nCalls;
    return reinterpret_cast<tarvix::ProcessHandle>(::OpenProcess(access, FALSE, processId));
}

bool CWin32ProcessPort::Read(tarvix::ProcessHandle process, std::uint32_t address, void* buffer,
                             std::uint32_t length) {
    ++m_nCalls;
    return ReadProcessMemory(AsHandle(process), reinterpret_cast<LPCVOID>(address), buffer,
                             length, nullptr) != FALSE;
}

bool CWin32ProcessPort::Write(tarvix::ProcessHandle process, std::uint32_t address,
                              const void* data, std::uint32_t length) {
    ++m_nCalls;
    return WriteProcessMemory(AsHandle(process), reinterpret_cast<LPVOID>(address), data, length,
                              nullptr) != FALSE;
}

std::vector<tarvix::MemoryRange> CWin32ProcessPort::ReadableRanges(tarvix::ProcessHandle process,
                                                                   std::uint32_t begin,
                                                                   std::uint32_t end) {
    std::vector<tarvix::MemoryRange> ranges;
    std::uint64_t at = begin;
    while (at < end) {
        MEMORY_BASIC_INFORMATION info = {};
        ++m_nCalls;
        if (VirtualQueryEx(AsHandle(process), reinterpret_cast<LPCVOID>(at), &info,
                           sizeof(info)) == 0) {
            break;
        }
        std::uint64_t regionEnd =
            reinterpret_cast<std::uintptr_t>(info.BaseAddress) + info.RegionSize;
        if (regionEnd <= at) break;
        if (info.State == MEM_COMMIT && IsReadableProtection(info.Protect)) {
            std::uint32_t from = static_cast<std::uint32_t>(at);
            std::uint32_t to = static_cast<std::uint32_t>(regionEnd < end ? regionEnd : end);
            if (!ranges.empty() && ranges.back().end == from) {
                ranges.back().end = to;
            } else {
                ranges.push_back({from, to});
            }
        }
        at = regionEnd;
    }
    return ranges;
}

void CWin32ProcessPort::Close(tarvix::ProcessHandle process) {
    ++m_nCalls;
    CloseHandle(AsHandle(process));
}

bool CWin32ProcessPort::HasExited(tarvix::ProcessHandle process) {
    ++m_nCalls;
    // The query right the trainer opens the game with is enough for this.
    DWORD exitCode = 0;
    if (!GetExitCodeProcess(AsHandle(process), &exitCode)) return true;
    return exitCode != STILL_ACTIVE;
}
