#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <random>

#include "fakes/GameTest.h"
#include "gamelink/AddressDiscovery.h"
#include "gamelink/AddressSignatureTable.h"
#include "gamelink/GameMemory.h"

using Bytes = std::vector<std::uint8_t>;
using Kind = FakeGame::CallKind;

namespace {

// The game's side: the bytes each row is found by, as the game builds hold them.
const std::array<Bytes, 10> kSignatures = {{
    {0x35, 0x21, 0x96, 0xEC, 0xF4, 0xC1, 0xC0, 0x0D},
    {0x00, 0x00, 0xFF, 0xFF, 0x1A, 0x00, 0x00, 0x00},
    {0x6F, 0x74, 0x61, 0x74, 0x69, 0x6F, 0x6E, 0x00},
    {0x69, 0x61, 0x74, 0x6F, 0x72, 0x73, 0x22, 0x00},
    {0x20, 0x6C, 0x61, 0x75, 0x6E, 0x63, 0x68, 0x00},
    {0x72, 0x69, 0x64, 0x65, 0x72, 0x73, 0x22, 0x00},
    {0x68, 0x61, 0x73, 0x65, 0x72, 0x73, 0x22, 0x00},
    {0x77, 0x20, 0x73, 0x74, 0x79, 0x6C, 0x65, 0x00},
    {0x6D, 0x75, 0x73, 0x69, 0x63, 0x20, 0x31, 0x00},
    {0x00, 0x80, 0x02, 0x02, 0x00, 0x00, 0x01, 0x00},
}};
// Row 0's site as Freeze Cash leaves it.
const Bytes kFrozenCash = {0xB8, 0x80, 0xF0, 0xFA, 0x02, 0x90, 0x90, 0x90};
const std::array<int, 10> kOccurrences = {4, 7, 2, 1, 3, 1, 1, 1, 1, 1};
const std::array<std::array<std::uint32_t, 4>, 10> kDefaults = {{
    {0x69C6D8, 0x69C6B0, 0x69C6D8, 0x69C6D8},
    {0x9A9800, 0x9A9800, 0x9A9800, 0x9A9800},
    {0x9B1D06, 0x9B1D09, 0, 0},
    {0x9B1D20, 0x9B1D23, 0, 0},
    {0x9B1D6A, 0x9B1D6D, 0, 0},
    {0x9B1D80, 0x9B1D83, 0, 0},
    {0x9B1D99, 0x9B1D9C, 0, 0},
    {0x9BB5B7, 0x9BB5C6, 0, 0},
    {0x9BB5C6, 0x9BB5D5, 0, 0},
    {0xF663C8, 0xF663B8, 0xF67F58, 0xF68018},
}};
const std::array<int, 10> kTextLengths = {1, 1, 25, 22, 21, 24, 24, 14, 14, 1};

constexpr std::uint32_t kScanStart = 0x400000;
constexpr std::uint32_t kScanCopyEnd = 0x1000000 + 0x200;

struct Outcome {
    std::array<std::uint32_t, 10> found;
    std::array<int, 10> occurrence;
    std::uint32_t base;
    bool operator==(const Outcome&) const = default;
};

Outcome CurrentOutcome() {
    Outcome outcome{};
    for (int r = 0; r < 10; ++r) {
        outcome.found[r] = AddressSignatureTable[r].foundAddress.value;
        outcome.occurrence[r] = AddressSignatureTable[r].occurrence;
    }
    outcome.base = GameDataBase;
    return outcome;
}

// The plain scan, block by block through 496-byte reads of the game 489 apart, and the plain
// walk back from row 9.
Outcome LiteralDiscovery(FakeGame& game) {
    std::array<int, 10> occurrence = kOccurrences;
    std::array<std::uint32_t, 10> found{};
    tarvix::ProcessHandle scan = game.OpenProcess(0x438, game.WindowProcessId(FakeGame::kWindow));
    std::uint8_t block[496] = {};
    std::uint32_t a = 0x400000;
    int row = 0;
    do {
        int match = -1;
        if (game.Read(scan, a, block, 496)) {
            for (int p = 0; p <= 488 && match < 0; ++p) {
                for (int r = row; r < 10; ++r) {
                    const bool same =
                        std::memcmp(block + p, kSignatures[r].data(), 8) == 0 ||
                        (r == 0 && std::memcmp(block + p, kFrozenCash.data(), 8) == 0);
                    if (same && --occurrence[r] == 0) {
                        row = r;
                        match = p;
                        break;
                    }
                }
            }
        }
        if (match >= 0) {
            found[row] = a + match + ((row == 0 || row == 9) ? 0 : 8);
            a += match;
            ++row;
        } else {
            a += 489;
        }
    } while (row < 10 && a + 8 < 0xFFFFFF);
    std::uint32_t base = found[9] - 16;
    auto zero = [&game, scan](std::uint32_t at) {
        std::uint8_t q[8] = {};
        bool first = game.Read(scan, at, q, 4);
        if (first && (q[0] | q[1] | q[2] | q[3])) return false;
        bool second = game.Read(scan, at + 4, q + 4, 4);
        return !second || !(q[4] | q[5] | q[6] | q[7]);
    };
    if (!zero(base - 8)) {
        for (int steps = 1;; ++steps) {
            base -= 8;
            if (steps > 1000 || zero(base - 8)) break;
        }
    }
    game.Close(scan);
    return {found, occurrence, base};
}

class AddressDiscoveryTest : public GameTest {
protected:
    void MapScanRange() { game.Map(kScanStart, kScanCopyEnd - kScanStart, 0x5A); }
    void Plant(std::uint32_t address, int row) { game.Poke(address, kSignatures[row]); }
    // Runs the plain scan and ours on the same game and compares what they leave.
    void ExpectSameAsLiteral() {
        Outcome literal = LiteralDiscovery(game);
        ResetAddressSignatureTable();
        ASSERT_TRUE(theGameMemory.EnsureAttached(false));
        DiscoverAddresses();
        EXPECT_EQ(CurrentOutcome(), literal);
        EXPECT_NE(literal.found[9], 0u);
    }
};

TEST_F(AddressDiscoveryTest, TableStartsAsTheGameBuildsNeedIt) {
    EXPECT_EQ(GameDataBase, 1u);
    EXPECT_EQ(g_nGameVersion, 0);
    for (int r = 0; r < 10; ++r) {
        SCOPED_TRACE(r);
        const AddressSignature& row = AddressSignatureTable[r];
        EXPECT_EQ(row.foundAddress.value, 0u);
        EXPECT_EQ(Bytes(row.signature, row.signature + 8), kSignatures[r]);
        EXPECT_EQ(row.occurrence, kOccurrences[r]);
        EXPECT_EQ(row.textLength, kTextLengths[r]);
        for (int v = 0; v < 4; ++v) EXPECT_EQ(row.defaultAddress[v], kDefaults[r][v]);
    }
}

TEST_F(AddressDiscoveryTest, MatchCountsOccurrencesDown) {
    // Row 4 is wanted at its third occurrence.
    Bytes block(496, 0x5A);
    for (int at : {10, 100, 200})
        std::copy(kSignatures[4].begin(), kSignatures[4].end(), block.begin() + at);
    int row = 3;
    EXPECT_EQ(MatchSignatures(block.data(), block.data() + 496, 8, row), 200);
    EXPECT_EQ(row, 4);
    EXPECT_EQ(AddressSignatureTable[4].occurrence, 0);
}

TEST_F(AddressDiscoveryTest, ALaterRowFoundFirstWinsAndSkipsTheRowsBetween) {
    Bytes block(496, 0x5A);
    std::copy(kSignatures[5].begin(), kSignatures[5].end(), block.begin() + 40);
    std::copy(kSignatures[3].begin(), kSignatures[3].end(), block.begin() + 80);
    int row = 3;
    EXPECT_EQ(MatchSignatures(block.data(), block.data() + 496, 8, row), 40);
    EXPECT_EQ(row, 5);
    EXPECT_EQ(AddressSignatureTable[3].occurrence, 1);  // never reached
}

TEST_F(AddressDiscoveryTest, MatchAtTheFirstAndLastWindowOfABlock) {
    Bytes block(496, 0x5A);
    std::copy(kSignatures[9].begin(), kSignatures[9].end(), block.begin() + 488);
    int row = 9;
    EXPECT_EQ(MatchSignatures(block.data(), block.data() + 496, 8, row), 488);
    ResetAddressSignatureTable();
    std::copy(kSignatures[9].begin(), kSignatures[9].end(), block.begin());
    row = 9;
    EXPECT_EQ(MatchSignatures(block.data(), block.data() + 496, 8, row), 0);
    // A window that would run past the block is not tried.
    Bytes shortBlock(kSignatures[9].begin(), kSignatures[9].begin() + 7);
    row = 9;
    EXPECT_EQ(MatchSignatures(shortBlock.data(), shortBlock.data() + 7, 8, row), -1);
}

TEST_F(AddressDiscoveryTest, MatchAtABlocksFirstByteIsRecorded) {
    MapScanRange();
    // Block k starts at 0x400000 + 489k; row 1 is found there after six earlier copies.
    const std::uint32_t blockStart = 0x400000 + 489 * 20;
    for (int i = 0; i < 6; ++i) Plant(0x401000 + 16 * i, 1);
    Plant(blockStart, 1);
    Plant(0x700000, 9);
    ASSERT_TRUE(theGameMemory.EnsureAttached(false));
    DiscoverAddresses();
    EXPECT_EQ(AddressSignatureTable[1].foundAddress.value, blockStart + 8);
    EXPECT_EQ(AddressSignatureTable[9].foundAddress.value, 0x700000u);
}

TEST_F(AddressDiscoveryTest, ACopyInABlocksLastWindowCountsOnce) {
    MapScanRange();
    // Row 2 is wanted at its second copy. The first lies in block 0's last window; block 1 starts
    // a byte after that window, so no other block holds it whole.
    Plant(0x400000 + 488, 2);
    Plant(0x401000, 2);
    Plant(0x700000, 9);
    ASSERT_TRUE(theGameMemory.EnsureAttached(false));
    DiscoverAddresses();
    EXPECT_EQ(AddressSignatureTable[2].foundAddress.value, 0x401000u + 8);
    EXPECT_EQ(AddressSignatureTable[9].foundAddress.value, 0x700000u);
}

TEST_F(AddressDiscoveryTest, ScanFindsEveryRowAtTheBuildsDefaults) {
    MapScanRange();
    // A UK build: earlier copies count rows down; each row's text starts its default address.
    for (int i = 0; i < 3; ++i) Plant(0x500000 + 0x100 * i, 0);
    Plant(0x69C6D8, 0);
    for (int i = 0; i < 6; ++i) Plant(0x9A0000 + 0x100 * i, 1);
    for (int r = 1; r <= 8; ++r) {
        if (r == 2) Plant(0x9B0000, 2);
        if (r == 4) {
            Plant(0x9B0100, 4);
            Plant(0x9B0200, 4);
        }
        Plant(kDefaults[r][0] - 8, r);
    }
    Plant(0xF663C8, 9);
    game.PokeDword(0xF663C8 - 24, 0);
    game.PokeDword(0xF663C8 - 20, 0);

    ASSERT_TRUE(theGameMemory.EnsureAttached(false));
    DiscoverAddresses();
    for (int r = 0; r < 10; ++r)
        EXPECT_EQ(AddressSignatureTable[r].foundAddress.value, kDefaults[r][0]) << r;
    EXPECT_EQ(GameDataBase, 0xF663C8u - 16);
    EXPECT_TRUE(dialogs.Shown().empty());
    // One handle for the scan, closed again; theGameMemory keeps its own.
    EXPECT_EQ(game.OpenHandles(), 1);
}

TEST_F(AddressDiscoveryTest, SameResultAsTheBlockByBlockScanOnVariedImages) {
    std::mt19937 random(20261222);
    for (int image = 0; image < 4; ++image) {
        SCOPED_TRACE(image);
        game = FakeGame();
        MapScanRange();
        // Holes of whole pages, some splitting planted signatures.
        for (int hole = 0; hole < 6; ++hole) {
            std::uint32_t page = 0x400000 + 0x1000 * static_cast<std::uint32_t>(random() % 0xB00);
            game.SetUnreadable(page, page + 0x1000 * (1 + random() % 8));
        }
        for (int copy = 0; copy < 40; ++copy) {
            std::uint32_t at = 0x400000 + static_cast<std::uint32_t>(random() % 0x700000);
            Plant(at, static_cast<int>(random() % 9));
        }
        // A site or two as Freeze Cash leaves them.
        for (int copy = 0; copy <= image % 2; ++copy) {
            game.Poke(0x400000 + static_cast<std::uint32_t>(random() % 0x700000), kFrozenCash);
        }
        // Copies straddling 489-byte block seams, and signatures split by a hole's edge.
        for (int r = 0; r < 9; ++r) Plant(0x400000 + 489 * (100 + 37 * r) - 3, r);
        Plant(0xB00FFC, 3);
        game.SetUnreadable(0xB01000, 0xB02000);
        std::uint32_t base = 0xB80000 + 8 * static_cast<std::uint32_t>(random() % 4000);
        Plant(base, 9);
        // Nonzero bytes below the base for a while, so the walk moves.
        std::uint32_t zeroAt = base - 16 - 8 * static_cast<std::uint32_t>(random() % 1200);
        game.Poke(zeroAt - 8, Bytes(8, 0));
        ExpectSameAsLiteral();
        ResetGlobalGameMemory();
    }
}

TEST_F(AddressDiscoveryTest, ScanOfAnImageWithNothingToFindFallsBackAndEndsAtTheBound) {
    MapScanRange();
    game.SetUnreadable(0x800000, 0x900000);
    dialogs.Expect(144, [](FakeDialogWindow& window) {
        window.Click(1041);
        window.PressOk();
    });
    ASSERT_TRUE(theGameMemory.EnsureAttached(false));
    game.ClearCalls();
    DiscoverAddresses();
    EXPECT_EQ(g_nGameVersion, 1);
    for (int r = 0; r < 10; ++r)
        EXPECT_EQ(AddressSignatureTable[r].foundAddress.value, kDefaults[r][1]) << r;
    // Bulk reads, far under the 26,000 block reads of the literal scan.
    EXPECT_LE(game.CountCalls(Kind::Read) + game.CountCalls(Kind::ReadableRanges), 20);
}

struct FallbackCase {
    const char* name;
    int clicked;    // control id, or 0 for none
    int closeWith;  // 1 OK button, 1022 the dialog's OK, 2 Escape
    int version;
};

class FallbackTest : public AddressDiscoveryTest,
                     public ::testing::WithParamInterface<FallbackCase> {};

TEST_P(FallbackTest, TheChosenVersionsDefaultsFillTheRowsNotFound) {
    const FallbackCase& c = GetParam();
    MapScanRange();
    Plant(0x500000, 3);                                    // row 3 is found; row 9 is not
    game.Poke(kDefaults[9][c.version] - 24, Bytes(8, 0));  // the base needs no walk
    dialogs.Expect(144, [&c](FakeDialogWindow& window) {
        if (c.clicked != 0) window.Click(c.clicked);
        window.Click(c.closeWith);
    });
    ASSERT_TRUE(theGameMemory.EnsureAttached(false));
    DiscoverAddresses();
    EXPECT_EQ(dialogs.Shown(), std::vector<int>{144});
    EXPECT_EQ(g_nGameVersion, c.version);
    for (int r = 0; r < 10; ++r) {
        std::uint32_t expected = r == 3 ? 0x500008u : kDefaults[r][c.version];
        EXPECT_EQ(AddressSignatureTable[r].foundAddress.value, expected) << r;
    }
    EXPECT_EQ(GameDataBase, kDefaults[9][c.version] - 16);
}

INSTANTIATE_TEST_SUITE_P(
    Versions, FallbackTest,
    ::testing::Values(FallbackCase{"US", 1041, 1022, 1}, FallbackCase{"UK", 1042, 1, 0},
                      FallbackCase{"German", 1043, 1022, 2}, FallbackCase{"Dutch", 1046, 2, 3},
                      FallbackCase{"EscapeFirstRun", 0, 2, 0},
                      FallbackCase{"OkWithNoneFirstRun", 0, 1022, 0}),
    [](const ::testing::TestParamInfo<FallbackCase>& info) { return info.param.name; });

TEST_F(AddressDiscoveryTest, UseDefaultValuesOverwritesFoundRowsAndDoesNotWalk) {
    for (int r = 0; r < 10; ++r)
        AddressSignatureTable[r].foundAddress = AbsoluteAddress{0x123400u + r};
    game.Map(0xF60000, 0x10000, 0xFF);  // nonzero below the base: no walk all the same
    // A German game: its base signature where the German build keeps it.
    game.Poke(0xF67F58, {0x00, 0x80, 0x02, 0x02, 0x00, 0x00, 0x01, 0x00});
    dialogs.Expect(144, [](FakeDialogWindow& window) {
        window.Click(1043);
        window.PressOk();
    });
    ApplyVersionDefaults();
    for (int r = 0; r < 10; ++r)
        EXPECT_EQ(AddressSignatureTable[r].foundAddress.value, kDefaults[r][2]) << r;
    EXPECT_EQ(GameDataBase, 0xF67F58u - 16);
    EXPECT_EQ(theGameMemory.IsInitialized(), 0);
}

TEST_F(AddressDiscoveryTest, UseDefaultValuesWithoutTheGameChangesTheTableSilently) {
    game.SetRunning(false);
    dialogs.Expect(144, [](FakeDialogWindow& window) {
        window.Click(1041);
        window.PressOk();
    });
    ApplyVersionDefaults();
    EXPECT_EQ(GameDataBase, 0xF663B8u - 16);
    EXPECT_EQ(game.CountCalls(Kind::Write), 0);
    EXPECT_TRUE(shell.messages.empty());
}

class BaseWalkTest : public AddressDiscoveryTest {
protected:
    // Row 9 at `found`, with the stretch below it nonzero except where the test zeroes it.
    void Prepare(std::uint32_t found) {
        game.Map(kScanStart, kScanCopyEnd - kScanStart, 0x77);
        Plant(found, 9);
        ASSERT_TRUE(theGameMemory.EnsureAttached(false));
    }
};

TEST_F(BaseWalkTest, StopsWhereTheEightBytesBelowAreZero) {
    const std::uint32_t found = 0xE00000;
    for (std::uint32_t steps : {0u, 1u, 999u, 1000u}) {
        SCOPED_TRACE(steps);
        game = FakeGame();
        ResetAddressSignatureTable();
        Prepare(found);
        std::uint32_t target = found - 16 - 8 * steps;
        game.Poke(target - 8, Bytes(8, 0));
        DiscoverAddresses();
        EXPECT_EQ(GameDataBase, target);
        ResetGlobalGameMemory();
    }
}

TEST_F(BaseWalkTest, MakesAtMostOneThousandAndOneSteps) {
    const std::uint32_t found = 0xE00000;
    Prepare(found);
    // Zero just beyond the bound: the 1001st position is reached but never tested.
    game.Poke(found - 16 - 8 * 1001 - 8, Bytes(8, 0));
    game.Poke(found - 16 - 8 * 1002 - 8, Bytes(8, 0));
    DiscoverAddresses();
    EXPECT_EQ(GameDataBase, found - 16 - 8 * 1001);
}

TEST_F(BaseWalkTest, AFailedReadBelowTheBaseCountsAsZero) {
    const std::uint32_t found = 0xE00000;
    Prepare(found);
    // Far enough below row 9 that the block holding its signature stays readable.
    game.SetUnreadable(found - 16 - 8 * 200 - 8, found - 16 - 8 * 200);
    DiscoverAddresses();
    EXPECT_EQ(GameDataBase, found - 16 - 8 * 200);
}

// Row 9 low in the scan range: each read of the walk lies below 0x500000 and so is relocated by
// the base as it stands at that step, as a read of one dword at a time through CGameMemory is.
TEST_F(BaseWalkTest, ALowBaseReadsEachStepRelocatedByItself) {
    const std::uint32_t found = 0x400200;
    Prepare(found);
    const std::uint32_t base = found - 16;
    // Step 3 reads the eight bytes at (base - 24 - 8) + (base - 24). Steps 1 and 2 find only
    // their upper and only their lower half zero, which does not stop the walk.
    game.Poke(2 * (base - 8) - 8 + 4, Bytes(4, 0));
    game.Poke(2 * (base - 16) - 8, Bytes(4, 0));
    game.Poke(2 * (base - 24) - 8, Bytes(8, 0));
    DiscoverAddresses();
    EXPECT_EQ(GameDataBase, base - 24);
}

// The caller announces a complete table; the game link itself writes nothing.
TEST_F(AddressDiscoveryTest, DiscoveryTellsWhetherToAnnounceAndCanRunWithoutAScanHandle) {
    MapScanRange();
    Plant(0x600000, 9);
    game.Poke(0x600000 - 24, Bytes(8, 0));
    ASSERT_TRUE(theGameMemory.EnsureAttached(false));
    EXPECT_TRUE(DiscoverAddresses());
    EXPECT_EQ(game.CountCalls(Kind::Write), 0);

    // Row 9 already taken from the defaults and not found again: nothing to announce.
    ResetAddressSignatureTable();
    AddressSignatureTable[9].foundAddress = AbsoluteAddress{0xF663C8};
    game.Poke(0x600000, Bytes(8, 0));
    EXPECT_FALSE(DiscoverAddresses());
    EXPECT_TRUE(dialogs.Shown().empty());

    // No second handle: every block counts as unreadable and the version dialog decides.
    ResetAddressSignatureTable();
    game.FailOpenProcess(true);
    dialogs.Expect(144, [](FakeDialogWindow& window) {
        window.Click(1041);
        window.PressOk();
    });
    EXPECT_TRUE(DiscoverAddresses());
    EXPECT_EQ(AddressSignatureTable[9].foundAddress.value, 0xF663B8u);
    EXPECT_EQ(game.OpenHandles(), 1);
}

}  // namespace
