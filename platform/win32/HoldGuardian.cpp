#include "platform/win32/HoldGuardian.h"

#if !defined(_WIN32_WINNT) || _WIN32_WINNT < 0x0600
#undef _WIN32_WINNT
#define _WIN32_WINNT 0x0600  // the process attribute lists
#endif
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/win32/UniqueHandle.h"
#include "platform/win32/UserOnlySecurity.h"

namespace {

constexpr const char* kGuardianOption = "--tarvix-hold-guardian";
constexpr const char* kLauncherOption = "--tarvix-hold-guardian-launch";
// How often the guardian looks at a hold in force; the trainer's end wakes it at once.
constexpr DWORD kLookEveryMs = 50;
// How long a guardian being started may take before it is given up on, and how long after a
// start that failed the next is tried.
constexpr DWORD kStartWaitMs = 3000;
constexpr DWORD kRetryStartAfterMs = 1000;
// How long the guardian waits for a trainer it ended to be gone (TerminateProcess only starts
// the end on Windows; under Wine it has ended on return).
constexpr DWORD kEndWaitMs = 5000;
// The rights the guardian has on the trainer: to see it end, to end it, and to give it a handle
// to itself (its liveness).
constexpr DWORD kTrainerAccess = SYNCHRONIZE | PROCESS_TERMINATE | PROCESS_DUP_HANDLE;

// The memory the trainer and its guardian share: the hold record, and the guardian's word that
// it watches.
struct SharedPage {
    tarvix::HoldRecord record;
    std::atomic<std::uint32_t> generation{0};   // the start the trainer asked for last
    std::atomic<std::uint32_t> watching{0};     // the start whose guardian watches now
    std::atomic<std::uint32_t> guardianInTrainer{0};  // its process handle, in the trainer
};

CUniqueHandle g_mapping;
SharedPage* g_page = nullptr;
CUniqueHandle g_guardian;  // the guardian watching, as the trainer sees it
std::uint32_t g_generation = 0;
DWORD g_lastFailedStartMs = 0;  // 0: none failed
DWORD g_startedMs = 0;
bool g_startPending = false;
// Until the trainer's first guardian watches or is given up on, a hold waits for it: the
// trainer's first writes come a moment after its start, sooner than a guardian is up (about
// 150 ms under Wine), and a bulk step that goes unheld writes run by run for seconds.
bool g_firstStart = true;

SharedPage* Page() {
    if (g_page != nullptr || g_mapping) return g_page;
    CUserOnlySecurity security;
    g_mapping.Reset(CreateFileMappingA(INVALID_HANDLE_VALUE, security.Attributes(), PAGE_READWRITE,
                                       0, sizeof(SharedPage), nullptr));
    if (!g_mapping) return nullptr;
    void* view = MapViewOfFile(g_mapping.Get(), FILE_MAP_ALL_ACCESS, 0, 0, sizeof(SharedPage));
    // Zeroed pages: an empty record, no hold in force.
    g_page = static_cast<SharedPage*>(view);
    return g_page;
}

// Starts `option` of this exe with exactly `handles` inherited (they must be inheritable), out
// of the caller's job where the job allows it.
bool StartWithHandles(const char* option, HANDLE* handles, std::size_t count,
                      std::uint32_t generation) {
    char exe[MAX_PATH] = {};
    if (GetModuleFileNameA(nullptr, exe, MAX_PATH) == 0) return false;
    char commandLine[MAX_PATH + 96] = {};
    std::snprintf(commandLine, sizeof(commandLine), "\"%s\" %s %lu %lu %lu", exe, option,
                  static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(handles[0])),
                  static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(handles[1])),
                  static_cast<unsigned long>(generation));
    alignas(8) static unsigned char listRoom[256];
    SIZE_T size = sizeof(listRoom);
    auto* list = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(listRoom);
    const bool listed =
        InitializeProcThreadAttributeList(list, 1, 0, &size) &&
        UpdateProcThreadAttribute(list, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, handles,
                                  count * sizeof(HANDLE), nullptr, nullptr);
    STARTUPINFOEXA startup = {};
    startup.StartupInfo.cb = sizeof(startup);
    startup.lpAttributeList = listed ? list : nullptr;
    const DWORD flags = CREATE_NO_WINDOW | DETACHED_PROCESS |
                        (listed ? EXTENDED_STARTUPINFO_PRESENT : 0);
    // A job that lets its processes break away: the guardian must outlive the job's end.
    PROCESS_INFORMATION started = {};
    bool ok = CreateProcessA(exe, commandLine, nullptr, nullptr, TRUE,
                             flags | CREATE_BREAKAWAY_FROM_JOB, nullptr, nullptr,
                             &startup.StartupInfo, &started) != FALSE;
    if (!ok && GetLastError() == ERROR_ACCESS_DENIED) {
        ok = CreateProcessA(exe, commandLine, nullptr, nullptr, TRUE, flags, nullptr, nullptr,
                            &startup.StartupInfo, &started) != FALSE;
    }
    if (listed) DeleteProcThreadAttributeList(list);
    // Nothing is waited for: the started process lives on its own.
    CUniqueHandle thread(started.hThread), process(started.hProcess);
    return ok;
}

// The trainer's side of a start: inheritable copies of the two handles, for the launcher only.
bool LaunchGuardian() {
    SharedPage* page = Page();
    if (page == nullptr) return false;
    HANDLE self = GetCurrentProcess();
    HANDLE mapping = nullptr, trainer = nullptr;
    const bool ok =
        DuplicateHandle(self, g_mapping.Get(), self, &mapping, 0, TRUE, DUPLICATE_SAME_ACCESS) &&
        DuplicateHandle(self, self, self, &trainer, kTrainerAccess, TRUE, 0);
    // Inheritable only for the launch: closed once the launcher has its own.
    CUniqueHandle ownedMapping(mapping), ownedTrainer(trainer);
    page->generation.store(++g_generation);
    HANDLE handles[2] = {mapping, trainer};
    return ok && StartWithHandles(kLauncherOption, handles, 2, g_generation);
}

bool GuardianWatches() {
    if (!g_guardian) {
        SharedPage* page = Page();
        if (page == nullptr || page->watching.load() != g_generation) return false;
        g_guardian.Reset(reinterpret_cast<HANDLE>(
            static_cast<std::uintptr_t>(page->guardianInTrainer.load())));
        if (!g_guardian) return false;
    }
    if (WaitForSingleObject(g_guardian.Get(), 0) == WAIT_TIMEOUT) return true;
    // Gone: a new one is started before the next hold.
    g_guardian.Reset();
    return false;
}

// By the guardian, once the trainer has ended: every suspend the record lists, by thread id.
void LetGo(tarvix::HoldRecord& record) {
    const std::uint32_t processId = record.processId.load();
    auto open = [processId](std::uint32_t id) {
        CUniqueHandle thread(OpenThread(THREAD_SUSPEND_RESUME | THREAD_QUERY_INFORMATION, FALSE, id));
        // A held thread cannot have ended; one whose id another process now has is not ours.
        if (thread && GetProcessIdOfThread(thread.Get()) != processId) thread.Reset();
        return thread;
    };
    using QueryThread = LONG(WINAPI*)(HANDLE, int, void*, ULONG, ULONG*);
    auto query = reinterpret_cast<QueryThread>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQueryInformationThread")));
    tarvix::UndoRecord(
        record,
        [&](std::uint32_t, std::uint32_t id) -> long {
            const CUniqueHandle thread = open(id);
            ULONG count = 0;
            constexpr int kThreadSuspendCount = 35;
            const bool known =
                thread && query != nullptr &&
                query(thread.Get(), kThreadSuspendCount, &count, sizeof(count), nullptr) >= 0;
            return known ? static_cast<long>(count) : tarvix::kSuspendCountUnknown;
        },
        [&](std::uint32_t, std::uint32_t id) {
            const CUniqueHandle thread = open(id);
            if (thread) ResumeThread(thread.Get());
        });
}

std::uint32_t Milliseconds() {
    // The clock CWin32ThreadControl stamps a hold with: the same in every process.
    LARGE_INTEGER frequency = {}, now = {};
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&now);
    const long long perMs = frequency.QuadPart / 1000 > 0 ? frequency.QuadPart / 1000 : 1;
    return static_cast<std::uint32_t>(now.QuadPart / perMs);
}

void Watch(SharedPage& page, HANDLE trainer, std::uint32_t generation) {
    // One guardian at a time: one started for an earlier request, late, leaves it to the last.
    if (page.generation.load() != generation) return;
    HANDLE inTrainer = nullptr;
    if (DuplicateHandle(GetCurrentProcess(), GetCurrentProcess(), trainer, &inTrainer, SYNCHRONIZE,
                        FALSE, 0)) {
        page.guardianInTrainer.store(
            static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(inTrainer)));
        page.watching.store(generation);
    }
    tarvix::HoldRecord& record = page.record;
    for (;;) {
        if (WaitForSingleObject(trainer, kLookEveryMs) != WAIT_TIMEOUT) break;  // ended, however
        if (record.processId.load() == 0) continue;
        const std::uint32_t since = record.sinceMs.load();
        if (Milliseconds() - since <= kGuardianHangLimitMs || record.processId.load() == 0) {
            continue;
        }
        // Stalled while it holds: it writes nothing more, it is ended, and only once it has
        // ended is the game let go.
        record.broken.store(1);
        TerminateProcess(trainer, kEndedByGuardianExitCode);
        if (WaitForSingleObject(trainer, kEndWaitMs) == WAIT_OBJECT_0) break;
    }
    if (page.watching.load() == generation) LetGo(record);
}

unsigned long NumberArgument(const char*& at) {
    char* end = nullptr;
    const unsigned long value = std::strtoul(at, &end, 10);
    at = end;
    return value;
}

HANDLE HandleArgument(const char*& at) {
    return reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(NumberArgument(at)));
}

}  // namespace

tarvix::HoldRecord* GuardedHoldRecord() {
    SharedPage* page = Page();
    return page != nullptr ? &page->record : nullptr;
}

void StartHoldGuardian() {
    if (GuardianWatches() || g_startPending) return;
    g_startPending = LaunchGuardian();
    g_startedMs = GetTickCount();
    if (!g_startPending) g_lastFailedStartMs = g_startedMs | 1;
}

bool EnsureHoldGuardian(unsigned waitMs) {
    if (GuardianWatches()) return true;
    if (g_startPending && GetTickCount() - g_startedMs > kStartWaitMs) {
        // Started long ago and never watching: given up on, and tried again later.
        g_startPending = false;
        g_firstStart = false;
        g_lastFailedStartMs = GetTickCount() | 1;
    }
    if (!g_startPending) {
        // A start that failed is not tried again at every write.
        if (g_lastFailedStartMs != 0 && GetTickCount() - g_lastFailedStartMs < kRetryStartAfterMs) {
            return false;
        }
        StartHoldGuardian();
        if (!g_startPending) return false;
    }
    // A start under way: waited for a moment here, and by the holds after this one; the first
    // start until it watches or is given up on.
    const DWORD began = GetTickCount();
    while (!GuardianWatches()) {
        const DWORD now = GetTickCount();
        if (g_firstStart && now - g_startedMs >= kStartWaitMs) {
            g_startPending = false;
            g_firstStart = false;
            g_lastFailedStartMs = now | 1;
            return false;
        }
        if (!g_firstStart && now - began >= waitMs) return false;
        Sleep(2);
    }
    g_startPending = false;
    g_firstStart = false;
    g_lastFailedStartMs = 0;
    return true;
}

bool WaitForHoldGuardian(unsigned waitMs) {
    const DWORD began = GetTickCount();
    for (;;) {
        if (EnsureHoldGuardian(20)) return true;
        if (GetTickCount() - began >= waitMs) return false;
    }
}

bool RunHoldGuardianIfAsked(const char* commandLine) {
    if (commandLine == nullptr) return false;
    const char* launch = std::strstr(commandLine, kLauncherOption);
    const char* guard = launch == nullptr ? std::strstr(commandLine, kGuardianOption) : nullptr;
    if (launch == nullptr && guard == nullptr) return false;
    const char* at = launch != nullptr ? launch + std::strlen(kLauncherOption)
                                       : guard + std::strlen(kGuardianOption);
    HANDLE handles[2] = {};
    handles[0] = HandleArgument(at);
    handles[1] = HandleArgument(at);
    const auto generation = static_cast<std::uint32_t>(NumberArgument(at));
    if (launch != nullptr) {
        // The launcher: starts the guardian with the two handles and ends, so that the
        // guardian's parent is no process of the trainer's.
        StartWithHandles(kGuardianOption, handles, 2, generation);
        return true;
    }
    void* view = MapViewOfFile(handles[0], FILE_MAP_ALL_ACCESS, 0, 0, sizeof(SharedPage));
    if (view == nullptr || handles[1] == nullptr) return true;
    auto& page = *static_cast<SharedPage*>(view);
    Watch(page, handles[1], generation);
    return true;
}
