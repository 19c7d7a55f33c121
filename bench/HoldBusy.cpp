#include "bench/HoldBusy.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench/HeldSimPark.h"
#include "landscape/LandscapingDlg.h"
#include "landscape/MapElement.h"
#include "park/ParkCommands.h"
#include "framework/CommandBracket.h"

namespace {

constexpr HoldRegion kMap = {"map", kMapElementStoreBegin,
                             kMapElementStoreEnd - kMapElementStoreBegin};
// A single write's time beside the same write unheld: at most this much more.
constexpr double kHeldWriteExtraMs = 2;

// Ends the benchmark when a measurement does not come back: a hold that hangs keeps the game
// held, and the benchmark would wait for it for ever.
class CWatchdog {
public:
    CWatchdog(const char* line, HANDLE game)
        : m_line(line), m_game(game), m_done(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {
        m_thread = CreateThread(nullptr, 0, Watch, this, 0, nullptr);
    }
    ~CWatchdog() {
        SetEvent(m_done);
        if (m_thread != nullptr) WaitForSingleObject(m_thread, INFINITE);
        CloseHandle(m_thread);
        CloseHandle(m_done);
    }
    CWatchdog(const CWatchdog&) = delete;
    CWatchdog& operator=(const CWatchdog&) = delete;

private:
    static DWORD WINAPI Watch(LPVOID self) {
        auto* dog = static_cast<CWatchdog*>(self);
        if (WaitForSingleObject(dog->m_done, kBusyMeasureLimitMs) == WAIT_OBJECT_0) return 0;
        std::printf("bench %s: no return within %lu s, SimPark left held (the hold hangs)\n",
                    dog->m_line, kBusyMeasureLimitMs / 1000);
        std::fflush(stdout);
        TerminateProcess(dog->m_game, 1);
        ExitProcess(1);
    }

    const char* m_line;
    HANDLE m_game;
    HANDLE m_done;
    HANDLE m_thread = nullptr;
};

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

// Sunny, a handful of bytes in one call, in turns as it runs and with the port refusing to hold.
bool MeasureSingleWrite(CTimedPort& port, CRecordingShellPort& shell, const char* line) {
    std::vector<double> held, unheld;
    int heldRuns = 0;
    tarvix::HoldFailure lastFailure = tarvix::HoldFailure::kNone;
    for (int run = 0; run < CHoldBench::kRuns; ++run) {
        for (const bool refuse : {false, true}) {
            port.Reset();
            port.m_bRefuse = refuse;
            shell.m_boxes.clear();
            const LONGLONG begin = Now();
            {
                tarvix::CCommandBracket command;  // as the menu runs it
                SunnyWeatherCommand();
            }
            const double ms = Milliseconds(Now() - begin);
            port.m_bRefuse = false;
            if (!shell.m_boxes.empty()) {
                std::fprintf(stderr, "%s, run %d: %s\n", line, run + 1, shell.m_boxes[0].c_str());
                return false;
            }
            (refuse ? unheld : held).push_back(ms);
            if (!refuse && port.m_longestHold != 0) ++heldRuns;
            if (!refuse && port.m_lastFailure != tarvix::HoldFailure::kNone) {
                lastFailure = port.m_lastFailure;
            }
        }
    }
    const double ms = Median(held), unheldMs = Median(unheld);
    std::printf("bench %s ms=%.2f unheld_ms=%.2f\n", line, ms, unheldMs);
    std::printf("  (the game held in %d of %d runs%s%s; %s)\n", heldRuns, CHoldBench::kRuns,
                heldRuns < CHoldBench::kRuns ? ", the last hold not had for " : "",
                heldRuns < CHoldBench::kRuns ? tarvix::HoldFailureName(lastFailure) : "",
                ms <= unheldMs + kHeldWriteExtraMs ? "target met" : "misses ms <= unheld_ms + 2");
    return true;
}

bool MeasureBusy(const char* exe, CTimedPort& port, CRecordingShellPort& shell,
                 const HoldTiming& mapFloor) {
    CSimPark sim(exe, "--busy --crowd --full-map");
    if (!sim.IsUp()) return false;
    bool ok;
    {
        CWatchdog dog("Sunny-held-busy-wine", sim.Process());
        ok = MeasureSingleWrite(port, shell, "Sunny-held-busy-wine");
    }
    if (ok) {
        CWatchdog dog("OwnAllLand-busy-wine region=map", sim.Process());
        CHoldBench bench(port, shell, sim.Handle());
        CLandscapingDlg land;
        // Every land surface's ownership byte is written whatever it holds: no start state.
        ok = bench.Alone(kMap, {"OwnAllLand-busy", nullptr, [&] { return land.OwnAllLand(); }},
                         mapFloor, kCommandTargets, true);
    }
    return sim.IsRunning() && ok;
}
