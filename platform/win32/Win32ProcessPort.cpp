#include "platform/win32/Win32ProcessPort.h"

#include <windows.h>
#include <tlhelp32.h>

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
                              const void* data, std::uint32_t length, std::uint32_t* pWritten) {
    ++m_nCalls;
    SIZE_T written = 0;
    bool ok = WriteProcessMemory(AsHandle(process), reinterpret_cast<LPVOID>(address), data,
                                 length, &written) != FALSE;
    if (pWritten != nullptr) *pWritten = ok ? length : static_cast<std::uint32_t>(written);
    return ok;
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

// Documented calls only: each thread of the process from a thread snapshot, opened with the one
// right that suspending needs, so the process handle needs no right beyond its usual ones.
bool CWin32ProcessPort::Hold(tarvix::ProcessHandle process) {
    ++m_nCalls;
    if (m_heldThreads.count(process) != 0) return false;
    DWORD processId = GetProcessId(AsHandle(process));
    if (processId == 0) return false;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return false;
    std::vector<void*> held;
    bool ok = true;
    THREADENTRY32 entry = {};
    entry.dwSize = sizeof(entry);
    for (BOOL more = Thread32First(snapshot, &entry); more && ok;
         more = Thread32Next(snapshot, &entry)) {
        if (entry.th32OwnerProcessID != processId) continue;
        HANDLE thread = OpenThread(THREAD_SUSPEND_RESUME, FALSE, entry.th32ThreadID);
        if (thread == nullptr) {
            // A thread that ended since the snapshot needs no holding; any other refusal does.
            ok = GetLastError() == ERROR_INVALID_PARAMETER;
            continue;
        }
        if (SuspendThread(thread) == static_cast<DWORD>(-1)) {
            CloseHandle(thread);
            ok = false;
            break;
        }
        held.push_back(thread);
    }
    CloseHandle(snapshot);
    if (!ok || held.empty()) {
        for (void* thread : held) {
            ResumeThread(thread);
            CloseHandle(thread);
        }
        return false;
    }
    m_heldThreads[process] = std::move(held);
    return true;
}

void CWin32ProcessPort::Release(tarvix::ProcessHandle process) {
    ++m_nCalls;
    auto it = m_heldThreads.find(process);
    if (it == m_heldThreads.end()) return;
    for (void* thread : it->second) {
        ResumeThread(thread);
        CloseHandle(thread);
    }
    m_heldThreads.erase(it);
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
