// The discovery scan over a fuzzed game image, with signatures planted where the input says,
// against a reference scan that reads the game one block at a time (ReferenceScan below).
#include <algorithm>

#include "FuzzGame.h"
#include "gamelink/AddressDiscovery.h"
#include "gamelink/AddressSignatureTable.h"
#include "gamelink/GameMemory.h"
#include "res/resource.h"

namespace {

using namespace fuzz;

constexpr std::uint32_t kScanBegin = 0x400000;
constexpr std::uint32_t kScanEnd = 0xFFFFFF;

struct Signature {
    std::uint8_t bytes[8];
    int occurrence;
};

// The game's signature table, stated here again apart from AddressSignatureTable on purpose.
const Signature kSignatures[10] = {
    {{0x35, 0x21, 0x96, 0xEC, 0xF4, 0xC1, 0xC0, 0x0D}, 4},
    {{0x00, 0x00, 0xFF, 0xFF, 0x1A, 0x00, 0x00, 0x00}, 7},
    {{0x6F, 0x74, 0x61, 0x74, 0x69, 0x6F, 0x6E, 0x00}, 2},
    {{0x69, 0x61, 0x74, 0x6F, 0x72, 0x73, 0x22, 0x00}, 1},
    {{0x20, 0x6C, 0x61, 0x75, 0x6E, 0x63, 0x68, 0x00}, 3},
    {{0x72, 0x69, 0x64, 0x65, 0x72, 0x73, 0x22, 0x00}, 1},
    {{0x68, 0x61, 0x73, 0x65, 0x72, 0x73, 0x22, 0x00}, 1},
    {{0x77, 0x20, 0x73, 0x74, 0x79, 0x6C, 0x65, 0x00}, 1},
    {{0x6D, 0x75, 0x73, 0x69, 0x63, 0x20, 0x31, 0x00}, 1},
    {{0x00, 0x80, 0x02, 0x02, 0x00, 0x00, 0x01, 0x00}, 1},
};
// Row 0's site as Freeze Cash leaves it: counted as a copy of row 0.
const Signature kFrozenCash = {{0xB8, 0x80, 0xF0, 0xFA, 0x02, 0x90, 0x90, 0x90}, 0};

struct Found {
    std::uint32_t rows[10] = {};
    std::uint32_t base = 0;
};

// A plain loop: the comparison hooks of memcmp are for the trainer's scan.
FUZZ_NO_COVERAGE bool SameEight(const std::uint8_t* a, const std::uint8_t* b) {
    for (int i = 0; i < 8; ++i) {
        if (a[i] != b[i]) return false;
    }
    return true;
}

// The scan one 496-byte block at a time, 489 apart, and the walk back from row 9. A block that
// starts where `game` has no page at all cannot be read: those steps are taken without the read
// that would fail, or the reference would spend a run on twenty thousand failing calls.
FUZZ_NO_COVERAGE Found ReferenceScan(CGameMemory& m, const FakeGame& game) {
    Found found;
    int occurrence[10];
    for (int r = 0; r < 10; ++r) occurrence[r] = kSignatures[r].occurrence;
    std::uint32_t a = kScanBegin;
    int row = 0;
    std::uint8_t block[496] = {};
    do {
        const std::uint64_t page = game.NextPage(a);
        if (page > a) {
            a += static_cast<std::uint32_t>(
                std::min<std::uint64_t>((page - a + 488) / 489 * 489, kScanEnd - a));
            continue;
        }
        int match = -1;
        if (m.ReadBytes(AbsoluteAddress{a}, block, 496)) {
            for (int p = 0; p + 8 <= 496 && match < 0; ++p) {
                for (int r = row; r < 10; ++r) {
                    if (!SameEight(block + p, kSignatures[r].bytes) &&
                        !(r == 0 && SameEight(block + p, kFrozenCash.bytes))) {
                        continue;
                    }
                    if (--occurrence[r] == 0) {
                        match = p;
                        row = r;
                        break;
                    }
                }
            }
        }
        if (match >= 0) {
            found.rows[row] = a + match + ((row == 0 || row == 9) ? 0 : 8);
            a += match;
            row += 1;
        } else {
            a += 489;
        }
    } while (row < 10 && a + 8 < kScanEnd);
    if (found.rows[9] == 0) return found;
    GameDataBase = found.rows[9] - 16;
    auto zero = [&m](std::uint32_t x) { return m.ReadDword(x) == 0 && m.ReadDword(x + 4) == 0; };
    if (!zero(GameDataBase - 8)) {
        for (int steps = 1;; ++steps) {
            GameDataBase -= 8;
            if (steps > 1000 || zero(GameDataBase - 8)) break;
        }
    }
    found.base = GameDataBase;
    return found;
}

// The image: pieces of bytes, planted signatures and unreadable stretches where the input puts
// them, each mapped with a block's length either side, so that the block the scan meets it in
// can be read whole.
void LayImage(Input& in, FakeGame& a, FakeGame& b) {
    for (int piece = 0; piece < 24; ++piece) {
        const std::uint8_t kind = in.Byte();
        if (kind == 0) return;
        const std::uint32_t at = kScanBegin + in.Dword() % (kScanEnd - kScanBegin);
        const std::uint8_t length = in.Byte();
        std::vector<std::uint8_t> bytes;
        if (kind & 1) {
            const int planted = (kind >> 1) % 11;
            const Signature& s = planted < 10 ? kSignatures[planted] : kFrozenCash;
            bytes.assign(s.bytes, s.bytes + 8);
        } else {
            for (int i = 0; i < length; ++i) bytes.push_back(in.Byte());
        }
        const std::uint32_t from = std::max(kScanBegin, at - 496);
        const auto end = static_cast<std::uint32_t>(at + bytes.size() + 496);
        for (FakeGame* g : {&a, &b}) {
            g->Map(from, end - from);
            g->Poke(at, bytes);
            if ((kind & 0xC0) == 0xC0) g->SetUnreadable(at, at + length + 1u);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input in(data, size);
    const std::uint8_t flags = in.Byte();
    const int version = in.Byte() % 4;
    const int versionButtons[4] = {IDC_UK_VERSION, IDC_US_VERSION, IDC_GERMAN_VERSION,
                                   IDC_DUTCH_VERSION};
    FakeGame game;
    FakeGame reference;
    LayImage(in, game, reference);

    Session session(game);
    ResetAddressSignatureTable();
    GameDataBase = 0;
    Found theirs;
    session.RunReference(reference, [&] {
        CGameMemory memory;
        FUZZ_CHECK(memory.EnsureAttached(false));
        theirs = ReferenceScan(memory, reference);
    });
    ResetAddressSignatureTable();
    GameDataBase = 0;
    if (flags & 1) game.VanishAfterCalls(flags >> 1);
    bool complete = false;
    session.RunTrainer([&] {
        session.Dialogs().Expect(IDD_VERSION, [&](FakeDialogWindow& w) {
            w.Click(versionButtons[version]);
            w.Click(IDC_OK_VERSION);
        });
        complete = DiscoverAddresses();
    });

    session.CheckCommand({});
    FUZZ_CHECK(session.Boxes() == 0);
    FUZZ_CHECK(game.CountCalls(FakeGame::CallKind::Write) == 0);
    FUZZ_CHECK(complete);
    FUZZ_CHECK(game.OpenHandles() <= 1);  // the scan's own handle is closed again
    if (flags & 1) return 0;
    const bool scanned = theirs.rows[9] != 0;
    FUZZ_CHECK(session.Dialogs().Shown().size() == (scanned ? 0u : 1u));
    for (int r = 0; r < 10; ++r) {
        if (theirs.rows[r] != 0)
            FUZZ_CHECK(AddressSignatureTable[r].foundAddress.value == theirs.rows[r]);
    }
    if (scanned) FUZZ_CHECK(GameDataBase == theirs.base);
    return 0;
}
