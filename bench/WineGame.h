#pragma once
// What the Wine benchmarks share: SimPark started with its options, its window waited for, and
// ended again.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "gamelink/GameMemory.h"

// SimPark's UK build keeps its data here; the benchmarks state it rather than discover it.
constexpr std::uint32_t kSimParkDataBase = 0xF663B8;

// Starts `exe` with `options`; false, said on stderr, when it cannot start.
inline bool StartProgram(const char* exe, const char* options, PROCESS_INFORMATION& info) {
    std::string commandLine = std::string("\"") + exe + "\"" + (*options ? " " : "") + options;
    std::vector<char> line(commandLine.begin(), commandLine.end());
    line.push_back('\0');
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    if (CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                       &info)) {
        return true;
    }
    std::fprintf(stderr, "cannot start %s\n", exe);
    return false;
}

// The game's window once `process` shows it, or nullptr after 20 s.
inline HWND WaitForGame(DWORD process) {
    for (int i = 0; i < 400; ++i) {
        HWND window = FindWindowA(nullptr, kGameWindowTitle);
        DWORD owner = 0;
        if (window) GetWindowThreadProcessId(window, &owner);
        if (window && owner == process) return window;
        Sleep(50);
    }
    return nullptr;
}

// Ends a program the benchmark started, and closes its handles.
inline void EndProgram(PROCESS_INFORMATION& info) {
    TerminateProcess(info.hProcess, 0);
    WaitForSingleObject(info.hProcess, 10000);
    CloseHandle(info.hProcess);
    CloseHandle(info.hThread);
}
