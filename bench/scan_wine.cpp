// The trainer's address discovery against SimPark under Wine, timed in one run against the
// plain block-by-block scan over the same range: one 496-byte read per block.
//   TarvixScanBench.exe <SimPark.exe>
// prints
//   bench scan-wine calls=<ours> literal=<theirs> ms=<ours> literal_ms=<theirs>
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/IdleScheduler.h"
#include "bench/WineGame.h"
#include "framework/Platform.h"
#include "gamelink/AddressDiscovery.h"
#include "gamelink/AddressSignatureTable.h"
#include "gamelink/GameMemory.h"
#include "messages/ParkMessage.h"
#include "platform/win32/Win32ProcessPort.h"
#include "platform/win32/HoldGuardian.h"

namespace {

// What the scan must find; any other base makes the benchmark fail.
constexpr std::uint32_t kExpectedBase = 0xF663B8;  // SimPark's UK build

// The ticks between two counter readings as milliseconds: at 10,000,000 ticks a second, 25,000
// ticks are 2.5 ms.
double Milliseconds(const LARGE_INTEGER& from, const LARGE_INTEGER& to) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) /
           static_cast<double>(frequency.QuadPart);
}

// The plain sequence: attach, open the scan handle, read block after block until row 9 is
// found, close, the two reads of the base walk's first test, and the news item's 134 writes.
long LiteralDiscovery(CWin32ProcessPort& port) {
    // The port has already counted the discovery that ran before, so only the difference is
    // returned.
    const long start = port.CallCount();
    const std::uint32_t access = 0x1F0FFF;
    tarvix::WindowHandle window = port.FindTopLevelWindow(kGameWindowTitle);
    tarvix::ProcessHandle game = port.OpenProcess(access, port.WindowProcessId(window));
    window = port.FindTopLevelWindow(kGameWindowTitle);
    tarvix::ProcessHandle scan = port.OpenProcess(access, port.WindowProcessId(window));
    // The table is shared with the discovery timed before; this pass has to fill in its own
    // addresses.
    ResetAddressSignatureTable();
    std::uint8_t block[kScanBlockSize] = {};
    std::uint32_t address = kScanBegin;
    int row = 0;
    // Rows are looked for one at a time and in order, each from where the one before was found. A
    // failed read leaves position at -1 and is stepped over like a block without a match. The loop
    // ends when every row is found or a signature would no longer fit below the limit.
    do {
        int position = -1;
        if (port.Read(scan, address, block, kScanBlockSize)) {
            position = MatchSignatures(block, block + kScanBlockSize, kSignatureLength, row);
        }
        if (position >= 0) {
            // The position counts from the start of the block: a match at 40 in a block read from
            // 0x500000 is at 0x500028. The next read starts at that same address, so the rest of
            // the block is read again for the next row.
            AddressSignatureTable[row].foundAddress =
                AbsoluteAddress{address + static_cast<std::uint32_t>(position)};
            address += static_cast<std::uint32_t>(position);
            row += 1;
        } else {
            address += kScanBlockStep;
        }
    } while (row < kSignatureRowCount && address + kSignatureLength < kScanLimit);
    // The signature of this row lies 16 bytes into the data: found at 0xF663C8, it gives the base
    // 0xF663B8.
    const std::uint32_t base = AddressSignatureTable[kGameDataBaseRow].foundAddress.value - 16;
    std::uint32_t value = 0;
    port.Close(scan);
    // The values read are not used; the two calls are made for their count and time.
    port.Read(game, base - 8, &value, 4);
    port.Read(game, base - 4, &value, 4);
    // The news item, write by write: two dwords, three bytes, two words, 127 text bytes.
    const std::uint32_t item = base + 0x4643AC;
    const char* text = "Tarvix initialized";
    const std::uint32_t zero = 0;
    port.Write(game, item + 0x10C, &zero, 4);
    port.Write(game, item + 0x110, &zero, 4);
    const std::uint8_t kind = 8, flags = 0, colour = 0x97;
    const std::uint16_t subject = 5, ticks = 30;
    port.Write(game, item, &kind, 1);
    port.Write(game, item + 1, &flags, 1);
    port.Write(game, item + 8, &subject, 2);
    port.Write(game, item + 10, &ticks, 2);
    port.Write(game, item + 12, &colour, 1);
    for (std::uint32_t i = 0; i < 127; ++i) {
        // The text has 18 characters, so i from 0 to 17 writes letters and 18 to 126 writes zeros,
        // which end the string and clear what an older message left behind.
        const std::uint8_t c = i < std::strlen(text) ? static_cast<std::uint8_t>(text[i]) : 0;
        port.Write(game, item + 13 + i, &c, 1);
    }
    port.Close(game);
    return port.CallCount() - start;
}

}  // namespace

int main(int argc, char** argv) {
    // A hold through the Win32 port is watched by a guardian: this exe, started again.
    if (RunHoldGuardianIfAsked(GetCommandLineA())) return 0;
    WaitForHoldGuardian(5000);
    if (argc < 2) {
        std::fprintf(stderr, "usage: TarvixScanBench.exe <SimPark.exe>\n");
        return 2;
    }
    PROCESS_INFORMATION sim = {};
    if (!StartProgram(argv[1], "--hold-still", sim)) return 1;
    int status = 0;
    if (WaitForGame(sim.dwProcessId) == nullptr) {
        std::fprintf(stderr, "SimPark shows no window\n");
        status = 1;
    } else {
        auto* port = new CWin32ProcessPort;
        tarvix::InstallProcessPort(port);

        LARGE_INTEGER t0, t1, t2, t3;
        QueryPerformanceCounter(&t0);
        theGameMemory.EnsureAttached(false);
        if (DiscoverAddresses()) PostParkMessage(kDiscoveryDoneText);
        QueryPerformanceCounter(&t1);
        const long calls = port->CallCount();
        const std::uint32_t found = GameDataBase;

        QueryPerformanceCounter(&t2);
        const long literal = LiteralDiscovery(*port);
        QueryPerformanceCounter(&t3);

        if (found != kExpectedBase) {
            std::fprintf(stderr, "the scan found the data base at 0x%X, not at 0x%X\n", found,
                         kExpectedBase);
            status = 1;
        }
        std::printf("bench scan-wine calls=%ld literal=%ld ms=%.0f literal_ms=%.0f\n", calls,
                    literal, Milliseconds(t0, t1), Milliseconds(t2, t3));
    }
    EndProgram(sim);
    return status;
}
