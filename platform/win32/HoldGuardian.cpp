#include "platform/win32/HoldGuardian.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr const char* kGuardianOption = "--tarvix-hold-guardian";
// How often the guardian looks at a hold in force; the trainer's end wakes it at once.
constexpr DWORD kLookEveryMs = 50;

tarvix::HoldRecord* g_record = nullptr;

// The clock CWin32ThreadControl stamps a hold with: the same in every process.
std::uint32_t Milliseconds() {
    LARGE_INTEGER frequency = {}, now = {};
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&now);
    const long long perMs = frequency.QuadPart / 1000 > 0 ? frequency.QuadPart / 1000 : 1;
    return static_cast<std::uint32_t>(now.QuadPart / perMs);
}

void LetGo(tarvix::HoldRecord& record) {
    const std::uint32_t processId = record.processId.load();
    tarvix::CThreadHold::LetGoOfRecord(record, [processId](std::uint32_t, std::uint32_t id) {
        HANDLE thread = OpenThread(THREAD_SUSPEND_RESUME | THREAD_QUERY_INFORMATION, FALSE, id);
        if (thread == nullptr) return;
        // The trainer's handles kept the id from being reused while it lived; once it has
        // ended, the game's threads are all held, so none of them can have ended meanwhile.
        if (GetProcessIdOfThread(thread) == processId) ResumeThread(thread);
        CloseHandle(thread);
    });
}

}  // namespace

tarvix::HoldRecord* GuardedHoldRecord() { return g_record; }

tarvix::HoldRecord* StartHoldGuardian() {
    if (g_record != nullptr) return g_record;
    SECURITY_ATTRIBUTES inherit = {sizeof(inherit), nullptr, TRUE};
    HANDLE mapping = CreateFileMappingA(INVALID_HANDLE_VALUE, &inherit, PAGE_READWRITE, 0,
                                        sizeof(tarvix::HoldRecord), nullptr);
    if (mapping == nullptr) return nullptr;
    void* view = MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, sizeof(tarvix::HoldRecord));
    HANDLE self = nullptr;
    DuplicateHandle(GetCurrentProcess(), GetCurrentProcess(), GetCurrentProcess(), &self,
                    SYNCHRONIZE, TRUE, 0);
    char exe[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, exe, MAX_PATH);
    char commandLine[MAX_PATH + 64] = {};
    std::snprintf(commandLine, sizeof(commandLine), "\"%s\" %s %lu %lu", exe, kGuardianOption,
                  static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(mapping)),
                  static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(self)));
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION started = {};
    const bool ok =
        view != nullptr && self != nullptr &&
        CreateProcessA(exe, commandLine, nullptr, nullptr, TRUE,
                       CREATE_NO_WINDOW | DETACHED_PROCESS, nullptr, nullptr, &startup, &started);
    if (self != nullptr) CloseHandle(self);
    // The mapping stays open through the view; the guardian has a handle of its own.
    CloseHandle(mapping);
    if (!ok) {
        if (view != nullptr) UnmapViewOfFile(view);
        return nullptr;
    }
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    // Zeroed pages: an empty record, no hold in force.
    g_record = static_cast<tarvix::HoldRecord*>(view);
    return g_record;
}

bool RunHoldGuardianIfAsked(const char* commandLine) {
    const char* option =
        commandLine != nullptr ? std::strstr(commandLine, kGuardianOption) : nullptr;
    if (option == nullptr) return false;
    char* end = nullptr;
    const unsigned long mapping = std::strtoul(option + std::strlen(kGuardianOption), &end, 10);
    const unsigned long trainer = std::strtoul(end, nullptr, 10);
    void* view = MapViewOfFile(reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(mapping)),
                               FILE_MAP_ALL_ACCESS, 0, 0, sizeof(tarvix::HoldRecord));
    HANDLE trainerProcess = reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(trainer));
    if (view == nullptr || trainerProcess == nullptr) return true;
    auto& record = *static_cast<tarvix::HoldRecord*>(view);
    for (;;) {
        const DWORD waited = WaitForSingleObject(trainerProcess, kLookEveryMs);
        if (waited != WAIT_TIMEOUT) break;  // the trainer has ended, however
        if (record.processId.load() == 0) continue;
        const std::uint32_t since = record.sinceMs.load();
        if (Milliseconds() - since > kGuardianHangLimitMs && record.processId.load() != 0 &&
            record.sinceMs.load() == since) {
            LetGo(record);
        }
    }
    LetGo(record);
    return true;
}
