#pragma once
// Message boxes, quitting, the clock, the browser, the beep, the screen and the random numbers.
#include <cstdint>
#include <string>

namespace tarvix {

enum class MessageIcon { Exclamation, Stop, Information };

class IShellPort {
public:
    virtual ~IShellPort() = default;

    // A message box with a single OK button, owned by the program's active window so that no
    // other window of the program takes input under it, and centred on it when that is a
    // dialog; returns once it is closed. Code calls tarvix::ShowMessage below, not this.
    virtual void ShowMessage(const std::string& text, const std::string& caption,
                             MessageIcon icon) = 0;
    // Code calls tarvix::RequestQuit below, not this.
    virtual void PostQuit(int exitCode) = 0;
    virtual std::uint32_t TickCount() = 0;
    // True when the shell started something for the address.
    virtual bool OpenAddress(const std::string& address) = 0;
    virtual void Beep() = 0;
    virtual int ScreenWidth() = 0;
    virtual void SeedRandom(unsigned seed) = 0;
    virtual int Random() = 0;
};

// Every message box of the program: shown through the installed port while no command may
// start, and not at all once the program is quitting.
void ShowMessage(const std::string& text, const std::string& caption, MessageIcon icon);
// True while one of those boxes is open.
bool IsMessageShown();

// Quitting is one decision for the whole program: the first request posts the quit message with
// its exit code; later ones change nothing.
void RequestQuit(int exitCode);
bool IsQuitRequested();

// A menu command may start only when no message box is open and the program is not quitting.
bool CanStartCommand();

}  // namespace tarvix
