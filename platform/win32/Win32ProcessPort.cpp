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

CWin32ProcessPort::~CWin32ProcessPort() {
    if (m_turn != nullptr) CloseHandle(m_turn);
}

std::uint32_t CWin32ProcessPort::ProcessIdOf(tarvix::ProcessHandle process) {
    if (process != m_idHandle || m_idOfHandle == 0) {
        m_idHandle = process;
        m_idOfHandle = GetProcessId(AsHandle(process));
    }
    return m_idOfHandle;
}

bool CWin32ProcessPort::TakeTurn(std::uint32_t processId) {
    if (processId != m_turnProcessId) {
        if (m_turn != nullptr) CloseHandle(m_turn);
        char name[64] = {};
        std::snprintf(name, sizeof(name), "Local\\TarvixTrainer.Game.%lu",
                      static_cast<unsigned long>(processId));
        m_turn = CreateMutexA(nullptr, FALSE, name);
        m_turnProcessId = m_turn != nullptr ? processId : 0;
    }
    if (m_turn == nullptr) return false;
    // Abandoned: the other trainer ended while it had its turn; its guardian lets the game go.
    const DWORD waited = WaitForSingleObject(m_turn, kTurnWaitMs);
    return waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
}

void CWin32ProcessPort::EndTurn() {
    if (m_turn != nullptr) ReleaseMutex(m_turn);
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
    // Held, the turn is taken already; unheld, this write takes one of its own.
    const bool unheld = m_nHoldDepth == 0 || ProcessIdOf(process) != m_heldProcessId;
    const bool turn = unheld && TakeTurn(ProcessIdOf(process));
    bool ok = WriteProcessMemory(AsHandle(process), reinterpret_cast<LPVOID>(address), data, length,
                                 &written) != FALSE;
    if (turn) EndTurn();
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

// Airtight or not at all: see CThreadHold. Each thread is opened with its own rights.
bool CWin32ProcessPort::Hold(tarvix::ProcessHandle process) {
    ++m_nCalls;
    const std::uint32_t processId = ProcessIdOf(process);
    if (processId == 0) return false;
    if (m_nHoldDepth > 0) {
        if (processId != m_heldProcessId) return false;
        ++m_nHoldDepth;
        return true;
    }
    RenewCrashGuard();
    if (!TakeTurn(processId)) return false;
    if (!m_hold.Hold(process)) {
        EndTurn();
        return false;
    }
    m_heldHandle = process;
    m_heldProcessId = processId;
    m_nHoldDepth = 1;
    return true;
}

void CWin32ProcessPort::Release(tarvix::ProcessHandle process) {
    ++m_nCalls;
    if (m_nHoldDepth == 0 || process == 0 || ProcessIdOf(process) != m_heldProcessId) return;
    if (--m_nHoldDepth > 0) return;
    m_hold.Release();
    EndTurn();
    m_heldHandle = 0;
    m_heldProcessId = 0;
}

void CWin32ProcessPort::Close(tarvix::ProcessHandle process) {
    ++m_nCalls;
    // The hold walks the game's threads through the handle it was made with: a held game is let
    // go before that handle goes.
    if (process != 0 && m_nHoldDepth > 0 && process == m_heldHandle) {
        m_nHoldDepth = 1;
        Release(process);
    }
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
