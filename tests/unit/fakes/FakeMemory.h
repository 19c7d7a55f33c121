#pragma once
// The fake game's address space: sparse 4 KiB pages over shared read-only images, copied on
// first write, so that mapping megabytes costs next to nothing and every access costs what it
// touches.
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "framework/ProcessPort.h"

class FakeMemory {
public:
    // Per-byte flags.
    static constexpr std::uint8_t kMapped = 1;
    static constexpr std::uint8_t kUnreadable = 2;
    static constexpr std::uint8_t kUnwritable = 4;

    FakeMemory();
    ~FakeMemory();
    FakeMemory(FakeMemory&&) noexcept;
    FakeMemory& operator=(FakeMemory&&) noexcept;

    // Maps the range afresh: every byte `fill`, readable and writable.
    void Map(std::uint32_t begin, std::uint32_t length, std::uint8_t fill);
    // Adds `flag` to every byte of [begin, end) that lies in a page there is.
    void AddFlag(std::uint32_t begin, std::uint32_t end, std::uint8_t flag);
    // Sets the bytes and maps them.
    void Poke(std::uint32_t address, const std::uint8_t* bytes, std::uint32_t length);
    // Sets the bytes that lie in a page there is; the flags stay.
    void Overwrite(std::uint32_t address, const std::uint8_t* bytes, std::uint32_t length);

    // 0 outside every page.
    std::uint8_t Peek(std::uint32_t address) const;
    void CopyOut(std::uint32_t address, std::uint8_t* out, std::uint32_t length) const;
    // Every byte mapped and none of them carrying `refused`.
    bool AllMapped(std::uint32_t address, std::uint32_t length, std::uint8_t refused) const;
    // How many bytes from `address` on, up to `length`, are mapped without `refused`.
    std::uint32_t MappedRun(std::uint32_t address, std::uint32_t length,
                            std::uint8_t refused) const;
    // The readable stretches of [begin, end); a stretch also ends where writability changes.
    std::vector<tarvix::MemoryRange> ReadableRanges(std::uint32_t begin, std::uint32_t end) const;
    // The start of the first page there is at or after `address`'s page; 2^32 when none.
    std::uint64_t NextPage(std::uint32_t address) const;

    static constexpr std::uint32_t kPageSize = 4096;

    // Copies `length` bytes. A value's one, two or four are copied inline: the sanitizer's
    // memcpy, which checks both ranges, costs more than such a copy.
    static void Copy(std::uint8_t* to, const std::uint8_t* from, std::uint32_t length) {
        switch (length) {
            case 1:
                std::memcpy(to, from, 1);
                return;
            case 2:
                std::memcpy(to, from, 2);
                return;
            case 4:
                std::memcpy(to, from, 4);
                return;
            default:
                std::memcpy(to, from, length);
        }
    }

private:
    struct Page {
        const std::uint8_t* bytes = nullptr;  // nullptr: no page here
        const std::uint8_t* flags = nullptr;
        std::uint8_t* ownBytes = nullptr;  // set once the page has its own copy
        std::uint8_t* ownFlags = nullptr;
    };
    static constexpr std::uint32_t kLeafBits = 8;  // pages per leaf of the table: 256 (1 MiB)
    static constexpr std::uint32_t kLeafPages = 1u << kLeafBits;
    static constexpr std::uint32_t kLeaves = (1u << 20) / kLeafPages;
    using Leaf = std::array<Page, kLeafPages>;

    const Page* Find(std::uint32_t address) const;
    Leaf& MakeLeaf(std::uint32_t page);
    Page& Make(std::uint32_t address);
    std::uint8_t* OwnBytes(Page& page);
    std::uint8_t* OwnFlags(Page& page);
    std::uint8_t* NewBlock(const std::uint8_t* from);
    const std::uint8_t* FillImage(std::uint8_t fill);

    // The table is a plain array, so that a game made for one short run is cheap to end.
    std::unique_ptr<Leaf*[]> m_leaves;
    std::vector<std::unique_ptr<Leaf>> m_leafStore;
    std::vector<std::unique_ptr<std::uint8_t[]>> m_blocks;  // the pages' own copies
    std::array<std::unique_ptr<std::uint8_t[]>, 256> m_fills;
};
