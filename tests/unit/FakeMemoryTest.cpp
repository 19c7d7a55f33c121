// The fake game's paged memory against a byte-by-byte model of it: every test rests on the fake
// telling the truth, and its shared pages and page-sized shortcuts are where it could lie.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <random>

#include "fakes/FakeMemory.h"

namespace {

constexpr std::uint32_t kPage = FakeMemory::kPageSize;
// Four pages and a byte on either side, so that operations start, end and cross page edges.
constexpr std::uint32_t kLow = 0x7FFFF - 1;
// One past the last address used: starts are picked up to kHigh - 1 and lengths are cut to end
// here.
constexpr std::uint32_t kHigh = 0x80000 + 4 * kPage + 1;

struct Byte {
    std::uint8_t value = 0;
    std::uint8_t flags = 0;
};

// The plain model: a page exists, all zero and unmapped, once a byte of it was mapped or poked.
class Model {
public:
    // Replaces the whole Byte, so mapping again drops a refusal flag set earlier as well as the
    // old value.
    void Map(std::uint32_t a, std::uint32_t n, std::uint8_t fill) {
        for (std::uint32_t i = 0; i < n; ++i) Make(a + i) = {fill, FakeMemory::kMapped};
    }
    // Bytes on a page that does not exist are skipped, but an unmapped byte on an existing page
    // keeps the flag, and a later Poke leaves it in place.
    void AddFlag(std::uint32_t a, std::uint32_t n, std::uint8_t flag) {
        for (std::uint32_t i = 0; i < n; ++i) {
            if (Byte* b = Find(a + i)) b->flags |= flag;
        }
    }
    // Maps what it touches and, unlike Map, keeps the refusal flags.
    void Poke(std::uint32_t a, const std::vector<std::uint8_t>& bytes) {
        for (std::uint32_t i = 0; i < bytes.size(); ++i) {
            Byte& b = Make(a + i);
            b.value = bytes[i];
            b.flags |= FakeMemory::kMapped;
        }
    }
    // Changes values alone: it creates no page, maps nothing and pays no heed to flags.
    void Overwrite(std::uint32_t a, const std::vector<std::uint8_t>& bytes) {
        for (std::uint32_t i = 0; i < bytes.size(); ++i) {
            if (Byte* b = Find(a + i)) b->value = bytes[i];
        }
    }
    std::uint8_t Peek(std::uint32_t a) const {
        const Byte* b = Find(a);
        return b == nullptr ? 0 : b->value;
    }
    // refused is a mask of flags, one of which is enough to fail a byte. An empty range passes.
    bool AllMapped(std::uint32_t a, std::uint32_t n, std::uint8_t refused) const {
        for (std::uint32_t i = 0; i < n; ++i) {
            const Byte* b = Find(a + i);
            if (b == nullptr || !(b->flags & FakeMemory::kMapped) || (b->flags & refused))
                return false;
        }
        return true;
    }
    // Walks the bytes and yields half-open ranges of readable ones, split where writability
    // changes. With bytes 10 to 12 readable and 12 unwritable, the result is {10, 12} and {12,
    // 13}.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> Ranges(std::uint32_t begin,
                                                                std::uint32_t end) const {
        std::vector<std::pair<std::uint32_t, std::uint32_t>> ranges;
        bool inRange = false;
        bool writable = false;
        for (std::uint32_t a = begin; a < end; ++a) {
            const Byte* b = Find(a);
            std::uint8_t flags = b == nullptr ? 0 : b->flags;
            bool readable = (flags & FakeMemory::kMapped) && !(flags & FakeMemory::kUnreadable);
            bool thisWritable = !(flags & FakeMemory::kUnwritable);
            if (readable && (!inRange || thisWritable != writable)) ranges.push_back({a, 0});
            if (readable) ranges.back().second = a + 1;
            inRange = readable;
            writable = thisWritable;
        }
        return ranges;
    }

private:
    // operator[] creates a missing page with zero values and flags, which is why the lookups that
    // must not create one go through Find.
    Byte& Make(std::uint32_t a) { return m_pages[a / kPage][a % kPage]; }
    const Byte* Find(std::uint32_t a) const {
        auto it = m_pages.find(a / kPage);
        return it == m_pages.end() ? nullptr : &it->second[a % kPage];
    }
    Byte* Find(std::uint32_t a) {
        auto it = m_pages.find(a / kPage);
        return it == m_pages.end() ? nullptr : &it->second[a % kPage];
    }

    std::map<std::uint32_t, std::array<Byte, kPage>> m_pages;
};

// Plain pairs can be compared with the model's ranges and printed by gtest.
std::vector<std::pair<std::uint32_t, std::uint32_t>> Pairs(
    const std::vector<tarvix::MemoryRange>& ranges) {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs;
    for (const tarvix::MemoryRange& r : ranges) pairs.push_back({r.begin, r.end});
    return pairs;
}

TEST(FakeMemoryTest, AgreesWithTheByteModelOverRandomOperations) {
    // The fixed seed repeats the same operations on a rerun with the same standard library, so a
    // reported round and step can be found again.
    std::mt19937 random(19);
    auto pick = [&](std::uint32_t low, std::uint32_t high) {
        return std::uniform_int_distribution<std::uint32_t>(low, high)(random);
    };
    for (int round = 0; round < 40; ++round) {
        FakeMemory memory;
        Model model;
        for (int step = 0; step < 30; ++step) {
            const std::uint32_t a = pick(kLow, kHigh - 1);
            // Lengths of a page or more reach the whole-page shortcuts, and page-aligned
            // starts make them whole pages.
            std::uint32_t n = pick(0, 3) == 0 ? pick(kPage, 2 * kPage + 2) : pick(1, 40);
            // The mask rounds down to a page start and needs a page size that is a power of two.
            // The start may fall below kLow.
            const std::uint32_t at = pick(0, 2) == 0 ? (a & ~(kPage - 1)) : a;
            // at is below kHigh, so at least one byte is left after the cut.
            n = std::min(n, kHigh - at);
            const std::uint8_t flag =
                pick(0, 1) ? FakeMemory::kUnreadable : FakeMemory::kUnwritable;
            std::vector<std::uint8_t> bytes(n);
            for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(pick(0, 255));
            switch (pick(0, 3)) {
                case 0: {
                    // Three fills, 0x00, 0x55 and 0xAA, make it likely that several pages share
                    // one.
                    const auto fill = static_cast<std::uint8_t>(pick(0, 2) * 0x55);
                    memory.Map(at, n, fill);
                    model.Map(at, n, fill);
                    break;
                }
                case 1:
                    // The fake takes an end address here, the model a length.
                    memory.AddFlag(at, at + n, flag);
                    model.AddFlag(at, n, flag);
                    break;
                case 2:
                    memory.Poke(at, bytes.data(), n);
                    model.Poke(at, bytes);
                    break;
                default:
                    memory.Overwrite(at, bytes.data(), n);
                    model.Overwrite(at, bytes);
            }
            const std::uint32_t b = pick(kLow, kHigh - 1);
            const std::uint32_t m = std::min(pick(1, 2 * kPage), kHigh - b);
            for (std::uint8_t refused : {FakeMemory::kUnreadable, FakeMemory::kUnwritable}) {
                ASSERT_EQ(memory.AllMapped(b, m, refused), model.AllMapped(b, m, refused))
                    << "round " << round << " step " << step;
                std::uint32_t run = 0;
                while (run < m && model.AllMapped(b + run, 1, refused)) ++run;
                ASSERT_EQ(memory.MappedRun(b, m, refused), run);
            }
        }
        std::vector<std::uint8_t> all(kHigh - kLow);
        memory.CopyOut(kLow, all.data(), kHigh - kLow);
        for (std::uint32_t a = kLow; a < kHigh; ++a) {
            ASSERT_EQ(all[a - kLow], model.Peek(a)) << std::hex << a;
            ASSERT_EQ(memory.Peek(a), model.Peek(a)) << std::hex << a;
        }
        EXPECT_EQ(Pairs(memory.ReadableRanges(kLow, kHigh)), model.Ranges(kLow, kHigh));
        // Both ends lie off a page edge: the start is one byte into the second page and the end
        // four bytes before the close of the fourth, so ranges must be clipped.
        EXPECT_EQ(Pairs(memory.ReadableRanges(kLow + kPage + 3, kHigh - 5)),
                  model.Ranges(kLow + kPage + 3, kHigh - 5));
    }
}

TEST(FakeMemoryTest, PagesSharingAFillAreCopiedBeforeAWrite) {
    FakeMemory memory;
    memory.Map(0x100000, 3 * kPage, 0x11);
    const std::uint8_t byte = 0x99;
    memory.Overwrite(0x100000 + kPage + 7, &byte, 1);
    // Built after the write, so it would show 0x99 at offset 7 if the shared page had been changed
    // in place.
    FakeMemory other;
    other.Map(0x200000, kPage, 0x11);
    EXPECT_EQ(memory.Peek(0x100000 + kPage + 7), 0x99);
    EXPECT_EQ(memory.Peek(0x100000 + 7), 0x11);
    EXPECT_EQ(memory.Peek(0x100000 + 2 * kPage + 7), 0x11);
    EXPECT_EQ(other.Peek(0x200000 + 7), 0x11);
}

TEST(FakeMemoryTest, NextPageSkipsTheEmptyTable) {
    FakeMemory memory;
    // 2 to the power of 32, one past the last 32-bit address, means that no page follows.
    EXPECT_EQ(memory.NextPage(0), 0x100000000ull);
    memory.Map(0xABC123, 1, 0);
    EXPECT_EQ(memory.NextPage(0x400000), 0xABC000u);
    // An address inside a page yields that page's own start, even though it is lower.
    EXPECT_EQ(memory.NextPage(0xABCFFF), 0xABC000u);
    EXPECT_EQ(memory.NextPage(0xABD000), 0x100000000ull);
}

}  // namespace
