#pragma once
// Records what the trainer shows and asks of the shell; the clock is the test's.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/ShellPort.h"

class FakeShell : public tarvix::IShellPort {
public:
    struct Message {
        std::string text;
        std::string caption;
        tarvix::MessageIcon icon;
    };

    std::vector<Message> messages;
    // Called as each box is shown, so that a test can look at the game at that moment.
    std::function<void(const Message&)> onMessage;
    std::vector<int> quitCodes;
    std::vector<std::string> openedAddresses;
    int beeps = 0;
    int tickCalls = 0;
    std::uint32_t now = 0;
    bool openSucceeds = true;
    int screenWidth = 1024;
    unsigned seed = 0;
    int seedCalls = 0;
    std::uint32_t randomState = 1;
    // Runs while a box is open, as the box's own message loop would deliver messages.
    std::function<void()> whileShown;

    void ShowMessage(const std::string& text, const std::string& caption,
                     tarvix::MessageIcon icon) override {
        messages.push_back({text, caption, icon});
        if (whileShown) whileShown();
        if (onMessage) onMessage(messages.back());
    }
    void PostQuit(int exitCode) override { quitCodes.push_back(exitCode); }
    std::uint32_t TickCount() override {
        ++tickCalls;
        return now;
    }
    bool OpenAddress(const std::string& address) override {
        openedAddresses.push_back(address);
        return openSucceeds;
    }
    void Beep() override { ++beeps; }
    int ScreenWidth() override { return screenWidth; }
    void SeedRandom(unsigned value) override {
        seed = value;
        randomState = value;
        ++seedCalls;
    }
    int Random() override {
        randomState = randomState * 214013u + 2531011u;
        return static_cast<int>((randomState >> 16) & 0x7FFF);
    }
};
