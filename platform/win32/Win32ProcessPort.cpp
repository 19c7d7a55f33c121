#include "platform/win32/Win32ProcessPort.h"

#include <windows.h>

#include <cstdio>
#include <cstring>

#include "platform/win32/CrashGuard.h"
#include "platform/win32/HoldGuardian.h"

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

CWin32ProcessPort::CWin32ProcessPort(bool useThreadWalk)
    : m_threadControl(useThreadWalk), m_hold(m_threadControl, GuardedHoldRecord()) {}

CWin32ProcessPort::~CWin32ProcessPort() = default;

std::uint32_t CWin32ProcessPort::ProcessIdOf(tarvix::ProcessHandle process) {
    if (process != m_idHandle || m_idOfHandle == 0) {
        m_idHandle = process;
        m_idOfHandle = GetProcessId(AsHandle(process));
    }
    return m_idOfHandle;
}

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
    const bool inHold = m_bInHold && ProcessIdOf(process) == m_heldProcessId;
    // A hold a guardian has given up on writes nothing more: the game may run again by now.
    if (inHold && m_hold.IsHeld() && !m_hold.IsIntact()) {
        if (pWritten != nullptr) *pWritten = 0;
        return false;
    }
    // Inside a hold the turn is taken (or given up on) once; outside, this write takes its own.
    CGameTurn own;
    if (!inHold) own.Take(ProcessIdOf(process), kTurnWaitMs);
    bool ok = WriteProcessMemory(AsHandle(process), reinterpret_cast<LPVOID>(address), data, length,
                                 &written) != FALSE;
    own.GiveBack();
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

// Airtight or not at all: see CThreadHold. Each thread is opened with its own rights. The game
// is held only while a guardian outside the trainer watches: a hold that nobody could undo when
// the trainer is ended from outside would leave the game frozen for good, which is worse than a
// write to the running game.
tarvix::HoldFailure CWin32ProcessPort::Hold(tarvix::ProcessHandle process) {
    ++m_nCalls;
    if (m_bInHold) return tarvix::HoldFailure::kRefused;  // the caller keeps the one count
    const std::uint32_t processId = ProcessIdOf(process);
    if (processId == 0) return tarvix::HoldFailure::kNoProcess;
    m_bInHold = true;
    m_heldHandle = process;
    m_heldProcessId = processId;
    RenewCrashGuard();
    // A guardian being started is waited for a part of the hold's bound (the trainer's first
    // one longer), before anything is held.
    if (!EnsureHoldGuardian(kGuardianWaitMs)) return tarvix::HoldFailure::kNoGuardian;
    // Taken where it can be had; the hold goes on without it where not.
    m_turn.Take(processId, kTurnWaitMs);
    return m_hold.Hold(process);
}

void CWin32ProcessPort::Release(tarvix::ProcessHandle process) {
    ++m_nCalls;
    if (!m_bInHold || process == 0 || ProcessIdOf(process) != m_heldProcessId) return;
    m_hold.Release();
    m_turn.GiveBack();
    m_bInHold = false;
    m_heldHandle = 0;
    m_heldProcessId = 0;
}

bool CWin32ProcessPort::HoldIntact(tarvix::ProcessHandle) { return m_hold.IsIntact(); }

void CWin32ProcessPort::Close(tarvix::ProcessHandle process) {
    ++m_nCalls;
    // The hold walks the game's threads through the handle it was made with: a held game is let
    // go before that handle goes.
    if (process != 0 && m_bInHold && process == m_heldHandle) Release(process);
    if (process == m_idHandle) m_idHandle = 0;
    CloseHandle(AsHandle(process));
}

bool CWin32ProcessPort::HasExited(tarvix::ProcessHandle process) {
    ++m_nCalls;
    // The handle is signalled once the process has ended (SYNCHRONIZE; an exit code of 259 could
    // be a real one, and the exit time is undefined while the process runs).
    const DWORD waited = WaitForSingleObject(AsHandle(process), 0);
    if (waited == WAIT_OBJECT_0) return true;
    if (waited == WAIT_TIMEOUT) return false;
    // A handle opened without SYNCHRONIZE: the exit code is all there is.
    DWORD exitCode = 0;
    return !GetExitCodeProcess(AsHandle(process), &exitCode) || exitCode != STILL_ACTIVE;
}
