#pragma once
// What the Wine benchmarks time with: the performance counter, and the Win32 port that times how
// long it held the game, from the entry of Hold to the return of Release.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/win32/Win32ProcessPort.h"

inline LONGLONG Now() {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}

inline double Milliseconds(LONGLONG ticks) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(ticks) / static_cast<double>(frequency.QuadPart);
}

// The hold is timed through the port's own virtual Hold and Release, so that it times whatever
// way of holding the port has. Beside the whole hold it adds up where the time went: in Hold, in
// the reads, region queries and writes made while holding, and in Release.
class CTimedPort : public CWin32ProcessPort {
public:
    tarvix::HoldFailure Hold(tarvix::ProcessHandle process) override {
        const LONGLONG entered = Now();
        if (m_bRefuse) {
            CWin32ProcessPort::Hold(0);  // counted as the refused call it stands for
            return tarvix::HoldFailure::kRefused;
        }
        const tarvix::HoldFailure failure = CWin32ProcessPort::Hold(process);
        m_holdTicks += Now() - entered;
        if (failure == tarvix::HoldFailure::kNone) m_heldSince = entered;
        m_lastFailure = failure;
        m_nMostPasses = std::max(m_nMostPasses, PassesOfLastHold());
        return failure;
    }
    void Release(tarvix::ProcessHandle process) override {
        const LONGLONG entered = Now();
        CWin32ProcessPort::Release(process);
        const LONGLONG left = Now();
        m_releaseTicks += left - entered;
        if (m_heldSince != 0) m_longestHold = std::max(m_longestHold, left - m_heldSince);
        m_heldSince = 0;
    }
    bool Read(tarvix::ProcessHandle process, std::uint32_t address, void* buffer,
              std::uint32_t length) override {
        const LONGLONG entered = Now();
        bool ok = CWin32ProcessPort::Read(process, address, buffer, length);
        if (m_heldSince != 0) m_readTicks += Now() - entered;
        return ok;
    }
    std::vector<tarvix::MemoryRange> ReadableRanges(tarvix::ProcessHandle process,
                                                    std::uint32_t begin,
                                                    std::uint32_t end) override {
        const LONGLONG entered = Now();
        std::vector<tarvix::MemoryRange> ranges =
            CWin32ProcessPort::ReadableRanges(process, begin, end);
        if (m_heldSince != 0) m_queryTicks += Now() - entered;
        return ranges;
    }
    bool Write(tarvix::ProcessHandle process, std::uint32_t address, const void* data,
               std::uint32_t length, std::uint32_t* pWritten = nullptr) override {
        const LONGLONG entered = Now();
        bool ok = CWin32ProcessPort::Write(process, address, data, length, pWritten);
        if (m_heldSince != 0) {
            m_writeTicks += Now() - entered;
            ++m_nHeldWrites;
        }
        return ok;
    }

    // Starts a new measurement.
    void Reset() {
        m_longestHold = m_holdTicks = m_readTicks = m_queryTicks = m_writeTicks = m_releaseTicks =
            0;
        m_nHeldWrites = 0;
        m_nMostPasses = 0;
        m_lastFailure = tarvix::HoldFailure::kNone;
    }

    // The passes over the game's threads that the port's last hold took, in its longest attempt
    // (a pass that found a thread not held yet calls for another).
    int PassesOfLastHold() const { return LastHoldPasses(); }

    bool m_bRefuse = false;
    tarvix::HoldFailure m_lastFailure = tarvix::HoldFailure::kNone;
    LONGLONG m_longestHold = 0;
    LONGLONG m_holdTicks = 0;     // in Hold
    LONGLONG m_readTicks = 0;     // in reads while held
    LONGLONG m_queryTicks = 0;    // in region queries while held
    LONGLONG m_writeTicks = 0;    // in writes while held
    LONGLONG m_releaseTicks = 0;  // in Release
    long m_nHeldWrites = 0;       // writes made while held
    int m_nMostPasses = 0;        // the most thread passes a hold took

private:
    LONGLONG m_heldSince = 0;
};
