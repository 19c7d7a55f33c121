#include "platform/win32/Win32ProcessPort.h"

#include <windows.h>

#include <cstring>

namespace {

HANDLE AsHandle(tarvix::ProcessHandle process) { return reinterpret_cast<HANDLE>(process); }

bool IsReadableProtection(DWORD protect) {
    if (protect & (PAGE_GUARD | PAGE_NOACCESS)) return false;
    return (protect & (PAGE_READONLY | PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READ |
                       PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY)) != 0;
}

// The shell's folder windows carry the folder's name as their title: a folder named as the game
// would be taken for it. Windows' classes, and Wine's explorer's (checked under Wine 8).
bool IsFolderWindow(HWND window) {
    char name[32] = {};
    GetClassNameA(window, name, sizeof(name));
    for (const char* folderClass : {"CabinetWClass", "ExploreWClass", "ExplorerWClass"}) {
        if (std::strcmp(name, folderClass) == 0) return true;
    }
    return false;
}

}  // namespace

tarvix::WindowHandle CWin32ProcessPort::FindTopLevelWindow(const char* title) {
    ++m_nCalls;
    HWND window = nullptr;
    // The top-level windows with that title, in z-order, until one is no folder window; the title
    // is matched as FindWindowA matches it.
    do {
        window = FindWindowExA(nullptr, window, nullptr, title);
    } while (window != nullptr && IsFolderWindow(window));
    return reinterpret_cast<tarvix::WindowHandle>(window);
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
    return ReadProcessMemory(AsHandle(process), reinterpret_cast<LPCVOID>(address), buffer, length,
                             nullptr) != FALSE;
}

bool CWin32ProcessPort::Write(tarvix::ProcessHandle process, std::uint32_t address,
                              const void* data, std::uint32_t length, std::uint32_t* pWritten) {
    ++m_nCalls;
    SIZE_T written = 0;
    bool ok = WriteProcessMemory(AsHandle(process), reinterpret_cast<LPVOID>(address), data, length,
                                 &written) != FALSE;
    // A failed write reports what the system says it copied, never more than was asked; Wine 8
    // refuses such a write as a whole and reports 0.
    if (pWritten != nullptr) {
        *pWritten = ok ? length : static_cast<std::uint32_t>(written < length ? written : length);
    }
    return ok;
}

std::vector<tarvix::MemoryRange> CWin32ProcessPort::ReadableRanges(tarvix::ProcessHandle process,
                                                                   std::uint32_t begin,
                                                                   std::uint32_t end) {
    std::vector<tarvix::MemoryRange> ranges;
    DWORD lastProtect = 0;
    std::uint64_t at = begin;
    while (at < end) {
        MEMORY_BASIC_INFORMATION info = {};
        ++m_nCalls;
        if (VirtualQueryEx(AsHandle(process), reinterpret_cast<LPCVOID>(at), &info, sizeof(info)) ==
            0) {
            break;
        }
        std::uint64_t regionEnd =
            reinterpret_cast<std::uintptr_t>(info.BaseAddress) + info.RegionSize;
        if (regionEnd <= at) break;
        if (info.State == MEM_COMMIT && IsReadableProtection(info.Protect)) {
            std::uint32_t from = static_cast<std::uint32_t>(at);
            std::uint32_t to = static_cast<std::uint32_t>(regionEnd < end ? regionEnd : end);
            // Joined only with a neighbour of the same protection: a write back never spans two
            // (one page that refuses writes must not take the bytes before it down with it).
            if (!ranges.empty() && ranges.back().end == from && lastProtect == info.Protect) {
                ranges.back().end = to;
            } else {
                ranges.push_back({from, to});
            }
            lastProtect = info.Protect;
        }
        at = regionEnd;
    }
    return ranges;
}

// Airtight or not at all: see CThreadHold. The game's handle has the suspend right when it was
// granted (the process then stops in one call); otherwise each thread is opened with its own.
bool CWin32ProcessPort::Hold(tarvix::ProcessHandle process) {
    ++m_nCalls;
    if (m_heldProcess != 0 || !m_hold.Hold(process)) return false;
    m_heldProcess = process;
    return true;
}

void CWin32ProcessPort::Release(tarvix::ProcessHandle process) {
    ++m_nCalls;
    if (process == 0 || process != m_heldProcess) return;
    m_hold.Release();
    m_heldProcess = 0;
}

void CWin32ProcessPort::Close(tarvix::ProcessHandle process) {
    ++m_nCalls;
    // Resuming needs the handle: a held game is let go before its handle goes.
    if (process != 0 && process == m_heldProcess) Release(process);
    CloseHandle(AsHandle(process));
}

bool CWin32ProcessPort::HasExited(tarvix::ProcessHandle process) {
    ++m_nCalls;
    DWORD exitCode = 0;
    if (!GetExitCodeProcess(AsHandle(process), &exitCode)) return true;
    if (exitCode != STILL_ACTIVE) return true;
    // A process may end with the code 259 itself. Its exit time tells: set once it has ended.
    // Both calls need only the query right the trainer opens the game with (waiting on the
    // handle would need SYNCHRONIZE).
    FILETIME created = {}, exited = {}, kernel = {}, user = {};
    if (!GetProcessTimes(AsHandle(process), &created, &exited, &kernel, &user)) return true;
    return exited.dwLowDateTime != 0 || exited.dwHighDateTime != 0;
}
