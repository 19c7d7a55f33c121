#pragma once
// The shell port on Win32: message boxes, quitting, the tick count, the browser, the beep, the
// screen and the C library's random numbers.
#include "framework/ShellPort.h"

class CWin32ShellPort : public tarvix::IShellPort {
public:
    void ShowMessage(const std::string& text, const std::string& caption,
                     tarvix::MessageIcon icon) override;
    void PostQuit(int exitCode) override;
    std::uint32_t TickCount() override;
    bool OpenAddress(const std::string& address) override;
    void Beep() override;
    int ScreenWidth() override;
    void SeedRandom(unsigned seed) override;
    int Random() override;
};
