// Cross-process calls of the game link's operations against the same work done one call at a
// time: a 496-byte read per scan block, a news item byte by byte.
#include <cstdint>
#include <vector>

#include "Bench.h"
#include "app/IdleScheduler.h"
#include "gamelink/AddressDiscovery.h"
#include "gamelink/GameMemory.h"
#include "messages/ParkMessage.h"

namespace {

constexpr std::uint32_t kScanStart = 0x400000;
constexpr std::uint32_t kScanEnd = 0x1000200;
// Row 9's signature near the end, so that the scan covers nearly the whole range.
constexpr std::uint32_t kBaseSignatureAt = 0xFFF000;
const std::vector<std::uint8_t> kBaseSignature = {0x00, 0x80, 0x02, 0x02, 0x00, 0x00, 0x01, 0x00};

// Blocks of 496 bytes, 489 apart, read one by one up to the one holding the signature.
long LiteralScanBlocks() {
    long blocks = 1;
    for (std::uint32_t a = kScanStart; !(a <= kBaseSignatureAt && kBaseSignatureAt + 8 <= a + 496);
         a += 489) {
        ++blocks;
    }
    return blocks;
}

// Window, process id and open for each of theGameMemory and the scan handle; the blocks; the
// close; the two reads of the walk's first test; the news item's 134 writes.
const long kLiteralScan = 3 + 3 + LiteralScanBlocks() + 1 + 2 + 134;

BenchRegistrar scan({"scan", kLiteralScan, [](FakeGame& game) {
                         game.Map(kScanStart, kScanEnd - kScanStart, 0x5A);
                         game.Poke(kBaseSignatureAt, kBaseSignature);
                         game.Poke(kBaseSignatureAt - 24, std::vector<std::uint8_t>(8, 0));
                         return [&game] {
                             theGameMemory.EnsureAttached(false);
                             // The scheduler announces what discovery found.
                             if (DiscoverAddresses()) PostParkMessage(kDiscoveryDoneText);
                             return BenchRun{};
                         };
                     }});

BenchRegistrar post({"PostParkMessage", 134, [](FakeGame& game) {
                         GameDataBase = 0xF663B8;
                         game.Map(0xF663B8 + 0x4643AC, 0x200);
                         theGameMemory.EnsureAttached(false);
                         return [&game] {
                             PostParkMessage("Tarvix initialized");
                             return BenchRun{};
                         };
                     }});

}  // namespace
