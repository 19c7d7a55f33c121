// Mow Grass over a full SimPark map under Wine: the paused edit against the merged-adjacent
// writes that run when the game cannot be held, in one run.
//   TarvixMowBench.exe <SimPark.exe>
// prints
//   bench mow-grass-wine calls=<N> literal=<unpaused calls> ms=<paused> unpaused_ms=<unpaused>
//       held_ms=<longest time the game was held>
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <vector>

#include "bench/TimedPort.h"
#include "bench/WineGame.h"
#include "framework/Platform.h"
#include "gamelink/AddressSignatureTable.h"
#include "gamelink/GameMemory.h"
#include "park/ParkOptionsDlg.h"
#include "platform/win32/Win32Frame.h"
#include "platform/win32/Win32ShellPort.h"
#include "platform/win32/HoldGuardian.h"

// The benchmark has no window of its own: its boxes have no owner.
HWND Win32MainWindow() { return nullptr; }

namespace {

// SimPark's UK build and its full store, stated from the game's side.
constexpr std::uint32_t kDataBase = kSimParkDataBase;
constexpr std::uint32_t kStore = kDataBase + 0x10;
constexpr std::uint32_t kElements = 196605;

// Land surfaces of the store whose grass byte is not 0.
long UnmownSurfaces(HANDLE game, std::vector<std::uint8_t>& store) {
    ReadProcessMemory(game, reinterpret_cast<LPCVOID>(kStore), store.data(), store.size(), nullptr);
    long unmown = 0;
    for (std::uint32_t e = 0; e < kElements; ++e) {
        const std::uint8_t* element = &store[8 * e];
        if (element[0] <= 0x01 && element[6] != 0) ++unmown;
    }
    return unmown;
}

}  // namespace

int main(int argc, char** argv) {
    // A hold through the Win32 port is watched by a guardian: this exe, started again.
    if (RunHoldGuardianIfAsked(GetCommandLineA())) return 0;
    WaitForHoldGuardian(5000);
    if (argc < 2) {
        std::fprintf(stderr, "usage: TarvixMowBench.exe <SimPark.exe>\n");
        return 2;
    }
    PROCESS_INFORMATION sim = {};
    if (!StartProgram(argv[1], "--full-map", sim)) return 1;
    int status = 0;
    HANDLE reader = OpenProcess(PROCESS_VM_READ | PROCESS_VM_WRITE | PROCESS_VM_OPERATION, FALSE,
                                sim.dwProcessId);
    if (WaitForGame(sim.dwProcessId) == nullptr || reader == nullptr) {
        std::fprintf(stderr, "SimPark shows no window\n");
        status = 1;
    } else {
        auto* port = new CTimedPort;
        tarvix::InstallProcessPort(port);
        tarvix::InstallShellPort(new CWin32ShellPort);
        GameDataBase = kDataBase;
        // The pass the timer runs: mowing only, nothing posted.
        CParkOptionsDlg options;
        options.m_bMowGrass = 1;
        options.m_bSetOnTimer = 1;

        std::vector<std::uint8_t> store(8 * kElements);
        const long unmownBefore = UnmownSurfaces(reader, store);
        const std::vector<std::uint8_t> grown = store;

        long calls[2] = {};
        double ms[2] = {};
        bool ok[2] = {};
        long unmown[2] = {};
        for (int run = 0; run < 2; ++run) {
            port->m_bRefuse = run == 1;
            if (run == 1) {
                // The grass grows back for the second pass.
                WriteProcessMemory(reader, reinterpret_cast<LPVOID>(kStore), grown.data(),
                                   grown.size(), nullptr);
            }
            const long before = port->CallCount();
            const LONGLONG start = Now();
            ok[run] = options.ApplyParkOptions();
            ms[run] = Milliseconds(Now() - start);
            calls[run] = port->CallCount() - before;
            unmown[run] = UnmownSurfaces(reader, store);
        }
        for (int run = 0; run < 2; ++run) {
            // SimPark's own park regrows a few of its elements meanwhile; the filled ones stay.
            if (!ok[run] || unmown[run] > unmownBefore / 20) {
                std::fprintf(stderr, "pass %d: ok=%d, %ld of %ld surfaces not mown\n", run, ok[run],
                             unmown[run], unmownBefore);
                status = 1;
            }
        }
        std::printf(
            "bench mow-grass-wine calls=%ld literal=%ld ms=%.0f unpaused_ms=%.0f held_ms=%.1f\n",
            calls[0], calls[1], ms[0], ms[1], Milliseconds(port->m_longestHold));
        DWORD exitCode = 0;
        if (GetExitCodeProcess(sim.hProcess, &exitCode) && exitCode != STILL_ACTIVE) {
            std::fprintf(stderr, "SimPark ended during the benchmark\n");
            status = 1;
        }
    }
    if (reader != nullptr) CloseHandle(reader);
    EndProgram(sim);
    return status;
}
