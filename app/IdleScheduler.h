#pragma once
// Holds the values that the game keeps changing: from the idle handler it runs each timer's
// operation again once its interval has passed and its flag is set, and it starts address
// discovery as soon as the game can first be reached.
#include <array>
#include <cstdint>
#include <functional>

// The timers, in the order they are polled.
enum IdleTimer : int {
    kTimerRideOptions = 0,  // the ride options dialog's frozen values
    kTimerGuestOptions,     // the guest options dialog's "Set Selected on Timer"
    kTimerParkOptions,      // the park options dialog's "Set Selected on Timer"
    kTimerFreezeTime,
    kTimerHomeTime,
    kTimerFreezeWeather,
    kTimerFreezeAdvertisements,
    kTimerFreezeParkRating,
    kIdleTimerCount
};

// The announcement in the game once discovery has found the addresses.
extern const char* const kDiscoveryDoneText;

// Until discovery has run, the game's window is looked for this often.
constexpr std::uint32_t kGameSearchIntervalMs = 250;

// Milliseconds between two runs of each timer's operation.
constexpr std::array<std::uint32_t, kIdleTimerCount> kIdleTimerIntervals = {
    1000, 20000, 2000000, 1000, 20000, 20000, 400000, 1000};

class CIdleScheduler {
public:
    // `isSet` reads the timer's flag each time it is polled; `operation` runs when it fires.
    // A timer that was never bound never fires.
    void Bind(IdleTimer timer, std::function<bool()> isSet, std::function<void()> operation);

    // Runs after each discovery, once the table is filled.
    void OnDiscovered(std::function<void()> then) { m_onDiscovered = std::move(then); }

    // One idle pass. True while the program wants more idle calls, false once it is quitting.
    bool OnIdle();

    // After a pass that asked for more: how long the loop may wait for a message before the
    // next pass has something to do; kWaitForever when only a message can change that.
    std::uint32_t IdleWaitMs();

private:
    struct Timer {
        std::function<bool()> isSet;
        std::function<void()> operation;
        std::uint32_t stamp = 0;
    };
    void Poll(IdleTimer timer, std::uint32_t now);

    std::array<Timer, kIdleTimerCount> m_timers;
    std::function<void()> m_onDiscovered;
    bool m_bStarted = false;
};
