/*
 * Keeps a sparse 32-bit address space as pages, each a block of bytes with a parallel block of
 * flags, found through a table of leaves made on demand. A page first points at shared images and
 * gets blocks of its own when part of it changes, so mapping whole pages copies nothing. Changes
 * must go through OwnBytes or OwnFlags, since writing through the shared pointers would alter
 * other pages too. Poke and Map create pages, while Overwrite and AddFlag skip those that do not
 * exist. The const methods treat a missing page as zero bytes that are not mapped.
 */
#include "fakes/FakeMemory.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::uint32_t kPage = FakeMemory::kPageSize;

// The images that pages share until they are written: zero bytes (and no flags), and a page
// mapped whole.
alignas(64) const std::uint8_t kZeroImage[kPage] = {};
const std::array<std::uint8_t, kPage> kMappedImage = [] {
    std::array<std::uint8_t, kPage> image{};
    image.fill(FakeMemory::kMapped);
    return image;
}();

// Compares the pointer, not the contents. A page mapped piece by piece may hold the same flags and
// still give false; it then takes the slower path to the same answer.
bool MappedWhole(const std::uint8_t* flags) { return flags == kMappedImage.data(); }

// The value or two that most calls read or write: one page, looked up once.
bool InOnePage(std::uint32_t address, std::uint32_t length) {
    // Ten bytes starting ten before a page's end fit, eleven do not. A length of zero fits
    // anywhere.
    return length <= kPage - address % kPage;
}

// How many bytes from `bytes` on, up to `n`, equal the first one; eight at a time where it can.
std::uint32_t SameRun(const std::uint8_t* bytes, std::uint32_t n) {
    // Needs n to be at least 1, as the first byte is read at once. The product repeats that byte
    // in all eight places: 0x03 becomes 0x0303030303030303. For twelve equal bytes, run goes from
    // 1 to 9 in one step and the byte loop finishes at 12.
    const std::uint64_t eight = 0x0101010101010101ull * bytes[0];
    std::uint32_t run = 1;
    while (run + 8 <= n) {
        std::uint64_t next;
        std::memcpy(&next, bytes + run, 8);
        if (next != eight) break;
        run += 8;
    }
    while (run < n && bytes[run] == bytes[0]) ++run;
    return run;
}

// Calls f(address, offset in its page, length) for each page's piece of [address, +length).
// Always inlined: a lambda handed to a call of its own lives on the stack, which the sanitizer
// sets up on every call, and most calls touch a single page.
template <class F>
[[gnu::always_inline]] inline void Pieces(std::uint32_t address, std::uint64_t length, F f) {
    // Held in 64 bits because a range may end exactly at 2^32: 0xFFFFFFF0 plus 0x10 would wrap to
    // 0 in 32 bits and the loop would visit nothing.
    const std::uint64_t end = address + length;
    for (std::uint64_t a = address; a < end;) {
        const auto offset = static_cast<std::uint32_t>(a % kPage);
        const auto n = static_cast<std::uint32_t>(std::min<std::uint64_t>(end - a, kPage - offset));
        f(static_cast<std::uint32_t>(a), offset, n);
        a += n;
    }
}

}  // namespace

// The table starts with null pointers only, which Find takes as stretches without pages.
FakeMemory::FakeMemory() : m_leaves(std::make_unique<Leaf*[]>(kLeaves)) {}
FakeMemory::~FakeMemory() = default;
FakeMemory::FakeMemory(FakeMemory&&) noexcept = default;
FakeMemory& FakeMemory::operator=(FakeMemory&&) noexcept = default;

// The upper bits of the page number pick the leaf and the lower ones the page in it. Null bytes
// mark a page that was not made yet. A page that is found may still hold unmapped bytes; only its
// flags tell.
const FakeMemory::Page* FakeMemory::Find(std::uint32_t address) const {
    const std::uint32_t page = address / kPage;
    const Leaf* leaf = m_leaves[page >> kLeafBits];
    if (leaf == nullptr) return nullptr;
    const Page& found = (*leaf)[page & (kLeafPages - 1)];
    return found.bytes == nullptr ? nullptr : &found;
}

// m_leafStore owns the leaf and the table merely points at it. A new leaf is zeroed, which gives
// its pages the null bytes that Find and Make test for.
FakeMemory::Leaf& FakeMemory::MakeLeaf(std::uint32_t page) {
    Leaf*& leaf = m_leaves[page >> kLeafBits];
    if (leaf == nullptr) {
        m_leafStore.push_back(std::make_unique<Leaf>());
        leaf = m_leafStore.back().get();
    }
    return *leaf;
}

// A new page has zero flags, so making it maps nothing; the caller sets kMapped where that is
// wanted.
FakeMemory::Page& FakeMemory::Make(std::uint32_t address) {
    const std::uint32_t page = address / kPage;
    Page& made = MakeLeaf(page)[page & (kLeafPages - 1)];
    if (made.bytes == nullptr) {
        made.bytes = kZeroImage;
        made.flags = kZeroImage;
    }
    return made;
}

// Blocks are only added here, so one that a page drops when it is mapped afresh stays in m_blocks.
std::uint8_t* FakeMemory::NewBlock(const std::uint8_t* from) {
    m_blocks.push_back(std::make_unique_for_overwrite<std::uint8_t[]>(kPage));
    std::memcpy(m_blocks.back().get(), from, kPage);
    return m_blocks.back().get();
}

// The first call copies the shared image and points the page at the copy; later calls return the
// same block. Readers go through page.bytes, so both pointers have to change together.
std::uint8_t* FakeMemory::OwnBytes(Page& page) {
    if (page.ownBytes == nullptr) page.bytes = page.ownBytes = NewBlock(page.bytes);
    return page.ownBytes;
}

std::uint8_t* FakeMemory::OwnFlags(Page& page) {
    if (page.ownFlags == nullptr) page.flags = page.ownFlags = NewBlock(page.flags);
    return page.ownFlags;
}

// Builds one image per non-zero fill value and keeps it, so pages mapped with the same fill share
// it.
const std::uint8_t* FakeMemory::FillImage(std::uint8_t fill) {
    if (fill == 0) return kZeroImage;
    std::unique_ptr<std::uint8_t[]>& image = m_fills[fill];
    if (image == nullptr) {
        image = std::make_unique_for_overwrite<std::uint8_t[]>(kPage);
        std::memset(image.get(), fill, kPage);
    }
    return image.get();
}

void FakeMemory::Map(std::uint32_t begin, std::uint32_t length, std::uint8_t fill) {
    // Megabytes are mapped for every run of a fuzz target: a whole page is four stores into a
    // leaf looked up once.
    const std::uint8_t* image = nullptr;
    Leaf* leaf = nullptr;
    std::uint32_t leafPage = 0;  // the first page of `leaf`
    Pieces(begin, length, [&](std::uint32_t a, std::uint32_t offset, std::uint32_t n) {
        if (n == kPage) {
            const std::uint32_t index = a / kPage;
            // A page number past the current leaf gives a difference of at least kLeafPages, and
            // the next leaf is looked up.
            if (leaf == nullptr || index - leafPage >= kLeafPages) {
                leaf = &MakeLeaf(index);
                leafPage = index & ~(kLeafPages - 1);
            }
            if (image == nullptr) image = FillImage(fill);
            Page& page = (*leaf)[index - leafPage];
            page.bytes = image;
            page.flags = kMappedImage.data();
            // Forgets the blocks of an earlier mapping. Otherwise OwnBytes would return the old
            // block while page.bytes pointed at the image, and later writes would not be seen.
            page.ownBytes = nullptr;
            page.ownFlags = nullptr;
            return;
        }
        Page& page = Make(a);
        std::memset(OwnBytes(page) + offset, fill, n);
        // Sets the flags rather than adding to them: mapping again lifts an earlier kUnreadable or
        // kUnwritable, as it does for a whole page. Flags therefore have to be added after the
        // range is mapped.
        std::memset(OwnFlags(page) + offset, kMapped, n);
    });
}

void FakeMemory::AddFlag(std::uint32_t begin, std::uint32_t end, std::uint8_t flag) {
    if (end <= begin) return;
    Pieces(begin, end - begin, [&](std::uint32_t a, std::uint32_t offset, std::uint32_t n) {
        // A missing page refuses reads and writes already, so there is nothing to mark.
        if (Find(a) == nullptr) return;
        std::uint8_t* flags = OwnFlags(Make(a)) + offset;
        for (std::uint32_t i = 0; i < n; ++i) flags[i] |= flag;
    });
}

// Maps what it touches, unlike Overwrite, but keeps refusals: a byte marked unwritable takes the
// new value and stays unwritable.
void FakeMemory::Poke(std::uint32_t address, const std::uint8_t* bytes, std::uint32_t length) {
    Pieces(address, length, [&](std::uint32_t a, std::uint32_t offset, std::uint32_t n) {
        Page& page = Make(a);
        std::memcpy(OwnBytes(page) + offset, bytes + (a - address), n);
        if (MappedWhole(page.flags)) return;
        // A full page without flags can share the mapped image instead of owning a block of flags.
        if (n == kPage && page.flags == kZeroImage) {
            page.flags = kMappedImage.data();
            return;
        }
        std::uint8_t* flags = OwnFlags(page) + offset;
        for (std::uint32_t i = 0; i < n; ++i) flags[i] |= kMapped;
    });
}

// Looks at no flags; refusing a write is up to the caller, which asks MappedRun or AllMapped
// first.
void FakeMemory::Overwrite(std::uint32_t address, const std::uint8_t* bytes, std::uint32_t length) {
    // A zero length is kept out of the short path, where OwnBytes would copy a whole page for
    // nothing.
    if (length > 0 && InOnePage(address, length)) {
        if (Find(address) != nullptr) {
            Copy(OwnBytes(Make(address)) + address % kPage, bytes, length);
        }
        return;
    }
    Pieces(address, length, [&](std::uint32_t a, std::uint32_t offset, std::uint32_t n) {
        if (Find(a) == nullptr) return;
        std::memcpy(OwnBytes(Make(a)) + offset, bytes + (a - address), n);
    });
}

std::uint8_t FakeMemory::Peek(std::uint32_t address) const {
    const Page* page = Find(address);
    return page == nullptr ? 0 : page->bytes[address % kPage];
}

// Ignores flags as Peek does. A missing page reads as zeros, and kZeroImage is long enough for
// that because a piece stays within one page.
void FakeMemory::CopyOut(std::uint32_t address, std::uint8_t* out, std::uint32_t length) const {
    if (length > 0 && InOnePage(address, length)) {
        const Page* page = Find(address);
        Copy(out, page == nullptr ? kZeroImage : page->bytes + address % kPage, length);
        return;
    }
    Pieces(address, length, [&](std::uint32_t a, std::uint32_t offset, std::uint32_t n) {
        const Page* page = Find(a);
        std::memcpy(out + (a - address), page == nullptr ? kZeroImage : page->bytes + offset, n);
    });
}

// True for a zero length, whatever the address.
bool FakeMemory::AllMapped(std::uint32_t address, std::uint32_t length,
                           std::uint8_t refused) const {
    return MappedRun(address, length, refused) == length;
}

// Counts the bytes from `address` up to the first one that is unmapped or carries a flag in
// `refused`. With 20 plain mapped bytes and then 5 unwritable ones, a length of 25 gives 20 when
// kUnwritable is refused and 25 when kUnreadable is.
std::uint32_t FakeMemory::MappedRun(std::uint32_t address, std::uint32_t length,
                                    std::uint8_t refused) const {
    if (InOnePage(address, length)) {
        const Page* page = Find(address);
        if (page == nullptr) return 0;
        // The shared mapped image carries no refusing flag, so `refused` need not be checked.
        if (MappedWhole(page->flags)) return length;
        if (length <= 8) {
            const std::uint8_t* flags = page->flags + address % kPage;
            std::uint32_t run = 0;
            while (run < length && (flags[run] & kMapped) && !(flags[run] & refused)) ++run;
            return run;
        }
    }
    std::uint32_t run = 0;
    bool stopped = false;
    Pieces(address, length, [&](std::uint32_t a, std::uint32_t offset, std::uint32_t n) {
        // Returning from the lambda ends only the current piece; without this flag, good pages
        // beyond a gap would be added to the run.
        if (stopped) return;
        const Page* page = Find(a);
        if (page == nullptr) {
            stopped = true;
            return;
        }
        if (MappedWhole(page->flags)) {
            run += n;
            return;
        }
        const std::uint8_t* flags = page->flags + offset;
        for (std::uint32_t i = 0; i < n;) {
            if (!(flags[i] & kMapped) || (flags[i] & refused)) {
                stopped = true;
                return;
            }
            const std::uint32_t same = SameRun(flags + i, n - i);
            i += same;
            run += same;
        }
    });
    return run;
}

// Ends are exclusive, and neighbouring pages join when their writability agrees. With 0x5000 to
// 0x5100 mapped and 0x5040 to 0x5080 unwritable, three ranges come back; if that middle part is
// unreadable instead, there are two.
std::vector<tarvix::MemoryRange> FakeMemory::ReadableRanges(std::uint32_t begin,
                                                            std::uint32_t end) const {
    std::vector<tarvix::MemoryRange> ranges;
    if (end <= begin) return ranges;
    bool inRange = false;
    bool writable = false;
    // Extends the last range over [a, a + n) of one kind, or starts one.
    auto take = [&](std::uint32_t a, std::uint32_t n, bool thisWritable) {
        if (!inRange || thisWritable != writable) ranges.push_back({a, 0});
        ranges.back().end = a + n;
        inRange = true;
        writable = thisWritable;
    };
    Pieces(begin, end - begin, [&](std::uint32_t a, std::uint32_t offset, std::uint32_t n) {
        const Page* page = Find(a);
        if (page == nullptr) {
            // Closes the range at the gap. Otherwise the next take of the same kind would stretch
            // the last range across it.
            inRange = false;
        } else if (MappedWhole(page->flags)) {
            take(a, n, true);
        } else {
            // Run by run of bytes with the same flags.
            const std::uint8_t* flags = page->flags + offset;
            for (std::uint32_t i = 0; i < n;) {
                const std::uint8_t f = flags[i];
                const std::uint32_t run = SameRun(flags + i, n - i);
                if (!(f & kMapped) || (f & kUnreadable)) {
                    inRange = false;
                } else {
                    take(a + i, run, !(f & kUnwritable));
                }
                i += run;
            }
        }
    });
    return ranges;
}

// Returns the start of a page, which can lie below `address` when that falls inside an existing
// page. The result has 64 bits so that 2^32 can stand for none.
std::uint64_t FakeMemory::NextPage(std::uint32_t address) const {
    for (std::uint32_t page = address / kPage; page < kLeaves * kLeafPages;) {
        const Leaf* leaf = m_leaves[page >> kLeafBits];
        if (leaf == nullptr) {
            // Setting the low bits gives the leaf's last page, and one more is the first page of
            // the next leaf, so an empty leaf costs one step.
            page = (page | (kLeafPages - 1)) + 1;
            continue;
        }
        if ((*leaf)[page & (kLeafPages - 1)].bytes != nullptr) {
            return static_cast<std::uint64_t>(page) * kPage;
        }
        ++page;
    }
    return 0x100000000ull;
}
