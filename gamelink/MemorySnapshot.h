#pragma once
// A copy of a stretch of the game's memory, read in few calls, that walks read from instead of
// the game. Bytes that could not be read hold 0, as a failed read gives.
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/ProcessPort.h"

// The game's data spans at most 16 MiB; no copy is larger.
constexpr std::uint32_t kMaxSnapshotLength = 0x1000000;

class CMemorySnapshot {
public:
    // A longer length is a fault of the caller's; the copy then ends at the bound.
    CMemorySnapshot(std::uint32_t begin, std::uint32_t length);
    // A copy whose bytes are left unset, for one FillFrom of all of it, which sets every byte
    // (read, or 0): clearing a 16 MiB copy first would cost as much again. Read it only after.
    static CMemorySnapshot ToBeFilled(std::uint32_t begin, std::uint32_t length);

    std::uint32_t Begin() const { return m_begin; }
    std::uint32_t End() const { return m_begin + m_nLength; }
    bool Contains(std::uint32_t address, std::uint32_t length) const {
        return address >= m_begin && length <= m_nLength && address - m_begin <= m_nLength - length;
    }
    // True when a single read of [address, address + length) would have succeeded.
    bool IsReadable(std::uint32_t address, std::uint32_t length) const {
        return m_bWhole ? Contains(address, length) : IsReadableInParts(address, length);
    }
    // The readable stretches, ascending and merged, in game addresses.
    const std::vector<tarvix::MemoryRange>& ReadableRanges() const { return m_readable; }

    const std::uint8_t* Data(std::uint32_t address) const { return &m_bytes[address - m_begin]; }
    // What a read of that width would give: 0 unless all of it was readable.
    // Inline where the whole copy was read in one piece, as a walk over a held region reads
    // millions of values.
    std::uint8_t Byte(std::uint32_t address) const {
        const std::uint32_t at = address - m_begin;
        return m_bWhole && at < m_nLength ? m_bytes[at] : ByteInParts(address);
    }
    std::uint16_t Word(std::uint32_t address) const {
        const std::uint32_t at = address - m_begin;
        if (m_bWhole && m_nLength >= 2 && at <= m_nLength - 2) {
            return static_cast<std::uint16_t>(m_bytes[at] | m_bytes[at + 1] << 8);
        }
        return WordInParts(address);
    }
    std::uint32_t Dword(std::uint32_t address) const {
        const std::uint32_t at = address - m_begin;
        if (m_bWhole && m_nLength >= 4 && at <= m_nLength - 4) {
            return m_bytes[at] | m_bytes[at + 1] << 8 | m_bytes[at + 2] << 16 |
                   static_cast<std::uint32_t>(m_bytes[at + 3]) << 24;
        }
        return DwordInParts(address);
    }

    // Keeps the copy true to the game after the trainer has written there.
    void Apply(std::uint32_t address, const void* data, std::uint32_t length) {
        if (!ApplyInWhole(address, data, length)) ApplyInParts(address, data, length);
    }
    // The inline half of Apply: true when the write lay in a copy read in one piece, which
    // then holds it, so that [address, address + length) is readable too.
    bool ApplyInWhole(std::uint32_t address, const void* data, std::uint32_t length) {
        if (!m_bWhole || !Contains(address, length)) return false;
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        std::uint8_t* to = &m_bytes[address - m_begin];
        for (std::uint32_t i = 0; i < length; ++i) to[i] = bytes[i];
        return true;
    }

    // Copies [address, address + length) from the process, where it lies at processAddress:
    // one read when all of it is readable, otherwise one read per readable range. Every byte of
    // it is set: to what was read, or to 0.
    void FillFrom(tarvix::ProcessHandle process, std::uint32_t address, std::uint32_t length,
                  std::uint32_t processAddress);

    // Makes `seam` the place where the copy joins two pieces that lie apart in the game (the
    // relocation boundary); call it before filling them. No readable range runs across it, and
    // a value that starts below it reads on, as a single read would, into the bytes that follow
    // the lower piece in the game: the few at `tailProcessAddress`, read here.
    void FillSeam(tarvix::ProcessHandle process, std::uint32_t seam,
                  std::uint32_t tailProcessAddress);

private:
    static constexpr std::uint32_t kSeamTailLength = 3;  // a dword that starts one byte below

    enum class Unset { kYes };
    CMemorySnapshot(std::uint32_t begin, std::uint32_t length, Unset);

    void MarkReadable(std::uint32_t begin, std::uint32_t end);
    void ApplyInParts(std::uint32_t address, const void* data, std::uint32_t length);
    bool IsReadableInParts(std::uint32_t address, std::uint32_t length) const;
    std::uint8_t ByteInParts(std::uint32_t address) const;
    std::uint16_t WordInParts(std::uint32_t address) const;
    std::uint32_t DwordInParts(std::uint32_t address) const;
    // The `width` bytes a read at `address` would give; false where that read would fail.
    bool Value(std::uint32_t address, std::uint32_t width, std::uint8_t* out) const;
    bool Spans(std::uint32_t address, std::uint32_t length) const;

    std::uint32_t m_begin;
    std::unique_ptr<std::uint8_t[]> m_bytes;
    std::uint32_t m_nLength;
    std::vector<tarvix::MemoryRange> m_readable;  // ascending, merged, in game addresses
    std::uint32_t m_seam = 0;                     // 0: the copy is one piece
    std::uint8_t m_seamTail[kSeamTailLength] = {};
    bool m_bSeamTailReadable = false;
    bool m_bWhole = false;  // all of it readable, in one piece: no seam
};
