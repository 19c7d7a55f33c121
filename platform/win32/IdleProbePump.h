#pragma once
// For the idle benchmark only (built into TarvixTrainerIdleProbe.exe, never into the trainer):
// counts the idle calls the message loop makes and writes the count to a file a few times a
// second; with "spin" it skips the waits, to show what a spinning loop would cost; with
// "freeze-time" it calls the program's `freezeTime` at each pass until that says it has chosen
// Freeze Time (once the game has been found).
#include <windows.h>

#include <cstdio>
#include <functional>
#include <string>
#include <utility>

#include "platform/win32/Win32Frame.h"

class CIdleProbePump : public CWin32MessagePump {
public:
    // "<count file>[,spin][,freeze-time]"
    CIdleProbePump(const std::string& setting, std::function<bool()> freezeTime)
        : m_freezeTime(std::move(freezeTime)) {
        std::string::size_type comma = setting.find(',');
        m_path = setting.substr(0, comma);
        std::string options = comma == std::string::npos ? "" : setting.substr(comma);
        m_bSpin = options.find(",spin") != std::string::npos;
        m_bFreezeTime = options.find(",freeze-time") != std::string::npos;
    }

    bool HasMessage() override {
        FreezeTimeOnceFound();
        bool waiting = CWin32MessagePump::HasMessage();
        if (!waiting) {
            ++m_nIdleCalls;
            if (GetTickCount() - m_lastWrite >= 200) WriteCount();
        }
        return waiting;
    }
    void WaitForMessage(std::uint32_t timeoutMs) override {
        FreezeTimeOnceFound();
        if (m_bSpin) return;
        // A long wait may come with no idle call after it for a while: the count is up to date.
        if (timeoutMs >= 200) WriteCount();
        CWin32MessagePump::WaitForMessage(timeoutMs);
    }

private:
    void FreezeTimeOnceFound() {
        if (m_bFreezeTime && m_freezeTime()) m_bFreezeTime = false;
    }

    void WriteCount() {
        m_lastWrite = GetTickCount();
        if (FILE* file = std::fopen(m_path.c_str(), "w")) {
            std::fprintf(file, "%lu\n", m_nIdleCalls);
            std::fclose(file);
        }
    }

    std::function<bool()> m_freezeTime;
    std::string m_path;
    bool m_bSpin = false;
    bool m_bFreezeTime = false;
    unsigned long m_nIdleCalls = 0;
    DWORD m_lastWrite = 0;
};
