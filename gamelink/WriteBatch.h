#pragma once
// The writes of one step, in their order, sent to the game in as few calls as adjacency allows.
// When a merged call fails it is replayed write by write, so that the step stops at the same
// write and leaves the same bytes as writing one at a time would.
#include <cstdint>
#include <vector>

#include "gamelink/GameAddress.h"

class CGameMemory;
class CMemorySnapshot;

class CWriteBatch {
public:
    // Inline: a paused edit queues hundreds of thousands of these while the game is held.
    void Add(std::uint32_t address, const void* data, std::uint32_t length) {
        Queue(Kind::Relocated, address, data, length);
    }
    void AddByte(std::uint32_t address, std::uint8_t value) {
        m_writes.push_back(
            {address, static_cast<std::uint32_t>(m_bytes.size()), 1, Kind::Relocated});
        m_bytes.push_back(value);
    }
    void AddWord(std::uint32_t address, std::uint16_t value);
    void AddDword(std::uint32_t address, std::uint32_t value);
    // At absolute addresses, never relocated; merged only with other absolute writes.
    void Add(AbsoluteAddress address, const void* data, std::uint32_t length);
    void AddByte(AbsoluteAddress address, std::uint8_t value);

    bool IsEmpty() const { return m_writes.empty(); }
    // Room for this many writes of a few bytes, taken and touched now, so that queueing them
    // later neither allocates nor waits for fresh pages (a paused edit queues while the game is
    // held).
    void Reserve(std::size_t writes);
    std::size_t Capacity() const { return m_writes.capacity(); }

    // Sends every write in order and clears the batch; false at the first write that fails,
    // with the writes before it made. A snapshot given here sees each write that was made.
    bool Commit(CGameMemory& memory, CMemorySnapshot* pSnapshot = nullptr);
    // After Commit: how many of its writes, in their order, were made.
    std::size_t Made() const { return m_nMade; }

    enum class Kind { Relocated, Absolute };
    struct Write {
        std::uint32_t address;
        std::uint32_t offset;  // into the batch's bytes
        std::uint32_t length;
        Kind kind;
    };
    const std::vector<Write>& Writes() const { return m_writes; }
    const std::uint8_t* Bytes(const Write& write) const { return &m_bytes[write.offset]; }
    void Clear();

private:
    void Queue(Kind kind, std::uint32_t address, const void* data, std::uint32_t length) {
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        m_writes.push_back({address, static_cast<std::uint32_t>(m_bytes.size()), length, kind});
        for (std::uint32_t i = 0; i < length; ++i) m_bytes.push_back(bytes[i]);
    }
    // The kind of address a write is sent with: relative ones and absolute ones lie apart.
    static int Side(const Write& write);
    bool Send(CGameMemory& memory, CMemorySnapshot* pSnapshot, const Write& head,
              std::uint32_t length);

    bool CommitRun(CGameMemory& memory, CMemorySnapshot* pSnapshot, std::size_t first,
                   std::size_t last);

    std::vector<Write> m_writes;
    std::vector<std::uint8_t> m_bytes;
    std::size_t m_nMade = 0;
};
