#pragma once
// A SimPark for the hold benchmark: started with its options, its window, its process and a
// handle of the benchmark's own to it; ended with it.
#include <windows.h>

#include <cstdio>

#include "bench/WineGame.h"

class CSimPark {
public:
    CSimPark(const char* exe, const char* options) {
        if (!StartProgram(exe, options, m_info)) return;
        m_bStarted = true;
        m_window = WaitForGame(m_info.dwProcessId);
        m_handle = OpenProcess(PROCESS_VM_READ | PROCESS_VM_WRITE | PROCESS_VM_OPERATION, FALSE,
                               m_info.dwProcessId);
        if (m_window == nullptr || m_handle == nullptr) {
            std::fprintf(stderr, "SimPark %s shows no window\n", options);
        }
    }
    ~CSimPark() {
        if (m_handle != nullptr) CloseHandle(m_handle);
        if (m_bStarted) EndProgram(m_info);
    }
    CSimPark(const CSimPark&) = delete;
    CSimPark& operator=(const CSimPark&) = delete;

    bool IsUp() const { return m_window != nullptr && m_handle != nullptr; }
    // False, said on stderr, once SimPark has ended.
    bool IsRunning() const {
        DWORD exitCode = 0;
        if (GetExitCodeProcess(m_info.hProcess, &exitCode) && exitCode == STILL_ACTIVE) return true;
        std::fprintf(stderr, "SimPark ended during the benchmark\n");
        return false;
    }
    HANDLE Handle() const { return m_handle; }
    HANDLE Process() const { return m_info.hProcess; }
    HWND Window() const { return m_window; }

private:
    PROCESS_INFORMATION m_info = {};
    bool m_bStarted = false;
    HWND m_window = nullptr;
    HANDLE m_handle = nullptr;
};
