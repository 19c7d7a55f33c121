#include "app/IdleScheduler.h"

#include <algorithm>

#include "framework/Platform.h"
#include "framework/WinApp.h"
#include "gamelink/AddressDiscovery.h"
#include "gamelink/GameMemory.h"
#include "messages/ParkMessage.h"

const char* const kDiscoveryDoneText = "Tarvix initialized";

void CIdleScheduler::Bind(IdleTimer timer, std::function<bool()> isSet,
                          std::function<void()> operation) {
    m_timers[timer].isSet = std::move(isSet);
    m_timers[timer].operation = std::move(operation);
}

void CIdleScheduler::Poll(IdleTimer timer, std::uint32_t now) {
    Timer& entry = m_timers[timer];
    // Once any operation has asked to quit, no other runs, not even in the same group.
    if (theGameMemory.IsQuitting()) return;
    // The elapsed time, unsigned and strict, holds across the tick count's wrap at 2^32.
    if (now - entry.stamp > kIdleTimerIntervals[timer] && entry.isSet && entry.isSet()) {
        entry.operation();
        entry.stamp = now;
    }
}

bool CIdleScheduler::OnIdle() {
    if (theGameMemory.IsQuitting()) return false;
    if (theGameMemory.IsInitialized() == 0 && theGameMemory.EnsureAttached(false)) {
        if (DiscoverAddresses()) PostParkMessage(kDiscoveryDoneText);
        theGameMemory.SetInitialized(1);
        if (m_onDiscovered) m_onDiscovered();
    }

    std::uint32_t now = tarvix::ShellPort().TickCount();
    if (!m_bStarted) {
        // No timer fires before its interval has passed after the first idle pass.
        for (Timer& entry : m_timers) entry.stamp = now;
        m_bStarted = true;
    }
    if (theGameMemory.IsQuitting()) return false;

    // An operation that cannot reach the game may end the program; stop polling then. Timers
    // polled in one group run without a check between them.
    Poll(kTimerRideOptions, now);
    if (theGameMemory.IsQuitting()) return false;
    Poll(kTimerGuestOptions, now);
    if (theGameMemory.IsQuitting()) return false;
    Poll(kTimerParkOptions, now);
    if (theGameMemory.IsQuitting()) return false;
    Poll(kTimerFreezeTime, now);
    if (theGameMemory.IsQuitting()) return false;
    Poll(kTimerHomeTime, now);
    Poll(kTimerFreezeWeather, now);
    if (theGameMemory.IsQuitting()) return false;
    Poll(kTimerFreezeAdvertisements, now);
    Poll(kTimerFreezeParkRating, now);
    return !theGameMemory.IsQuitting();
}

std::uint32_t CIdleScheduler::IdleWaitMs() {
    std::uint32_t wait =
        theGameMemory.IsInitialized() == 0 ? kGameSearchIntervalMs : tarvix::kWaitForever;
    std::uint32_t now = tarvix::ShellPort().TickCount();
    for (int timer = 0; timer < kIdleTimerCount; ++timer) {
        const Timer& entry = m_timers[timer];
        if (!entry.isSet || !entry.isSet()) continue;
        // A timer is due once more than its interval has passed since its stamp.
        std::uint32_t elapsed = now - entry.stamp;
        std::uint32_t interval = kIdleTimerIntervals[timer];
        wait = std::min(wait, elapsed > interval ? 0 : interval - elapsed + 1);
    }
    return wait;
}
