#pragma once
// Message boxes, quitting, the clock, the browser, the beep, the screen and the random numbers.
#include <cstdint>
#include <string>

namespace tarvix {

enum class MessageIcon { Exclamation, Stop, Information };

class IShellPort {
public:
    virtual ~IShellPort() = default;

    // A message box with no owner window and a single OK button; returns once it is closed.
    virtual void ShowMessage(const std::string& text, const std::string& caption,
                             MessageIcon icon) = 0;
    virtual void PostQuit(int exitCode) = 0;
    virtual std::uint32_t TickCount() = 0;
    // True when the shell started something for the address.
    virtual bool OpenAddress(const std::string& address) = 0;
    virtual void Beep() = 0;
    virtual int ScreenWidth() = 0;
    virtual void SeedRandom(unsigned seed) = 0;
    virtual int Random() = 0;
};

}  // namespace tarvix
