#pragma once
// For the idle benchmark only (built into TarvixTrainerIdleProbe.exe, never into the trainer):
// counts the idle calls the message loop makes and writes the count to a file a few times a
// second; with "spin" it skips the waits, to show what a spinning loop would cost.
#include <windows.h>

#include <cstdio>
#include <string>

#include "platform/win32/Win32Frame.h"

class CIdleProbePump : public CWin32MessagePump {
public:
    CIdleProbePump(std::string path, bool spin) : m_path(std::move(path)), m_bSpin(spin) {}

    bool HasMessage() override {
        bool waiting = CWin32MessagePump::HasMessage();
        if (!waiting) {
            ++m_nIdleCalls;
            DWORD now = GetTickCount();
            if (now - m_lastWrite >= 200) {
                m_lastWrite = now;
                if (FILE* file = std::fopen(m_path.c_str(), "w")) {
                    std::fprintf(file, "%lu\n", m_nIdleCalls);
                    std::fclose(file);
                }
            }
        }
        return waiting;
    }
    void WaitForMessage(std::uint32_t timeoutMs) override {
        if (!m_bSpin) CWin32MessagePump::WaitForMessage(timeoutMs);
    }

private:
    std::string m_path;
    bool m_bSpin;
    unsigned long m_nIdleCalls = 0;
    DWORD m_lastWrite = 0;
};
