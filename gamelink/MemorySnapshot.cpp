#include "gamelink/MemorySnapshot.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <iterator>

#include "framework/Platform.h"
#include "gamelink/LittleEndian.h"

CMemorySnapshot::CMemorySnapshot(std::uint32_t begin, std::uint32_t length)
    : m_begin(begin),
      m_bytes(new std::uint8_t[std::min(length, kMaxSnapshotLength)]()),
      m_nLength(std::min(length, kMaxSnapshotLength)) {
    assert(length <= kMaxSnapshotLength);
    m_readable.reserve(16);
}

CMemorySnapshot::CMemorySnapshot(std::uint32_t begin, std::uint32_t length, Unset)
    : m_begin(begin),
      m_bytes(new std::uint8_t[std::min(length, kMaxSnapshotLength)]),
      m_nLength(std::min(length, kMaxSnapshotLength)) {
    assert(length <= kMaxSnapshotLength);
    m_readable.reserve(16);
}

CMemorySnapshot CMemorySnapshot::ToBeFilled(std::uint32_t begin, std::uint32_t length) {
    return CMemorySnapshot(begin, length, Unset::kYes);
}

bool CMemorySnapshot::IsReadableInParts(std::uint32_t address, std::uint32_t length) const {
    if (!Contains(address, length)) return false;
    // The last range that starts at or below the address is the only one that can hold it: the
    // scan asks this for every block of a range list that may be long.
    auto after = std::upper_bound(
        m_readable.begin(), m_readable.end(), address,
        [](std::uint32_t a, const tarvix::MemoryRange& range) { return a < range.begin; });
    if (after == m_readable.begin()) return false;
    return static_cast<std::uint64_t>(address) + length <= std::prev(after)->end;
}

bool CMemorySnapshot::Spans(std::uint32_t address, std::uint32_t length) const {
    const std::uint64_t end = static_cast<std::uint64_t>(address) + length;
    return m_seam != 0 && address < m_seam && end > m_seam;
}

bool CMemorySnapshot::Value(std::uint32_t address, std::uint32_t width, std::uint8_t* out) const {
    if (!Spans(address, width)) {
        if (!IsReadable(address, width)) return false;
        std::memcpy(out, Data(address), width);
        return true;
    }
    const std::uint32_t below = m_seam - address;
    if (!m_bSeamTailReadable || width - below > kSeamTailLength || !IsReadable(address, below)) {
        return false;
    }
    std::memcpy(out, Data(address), below);
    std::memcpy(out + below, m_seamTail, width - below);
    return true;
}

std::uint8_t CMemorySnapshot::ByteInParts(std::uint32_t address) const {
    std::uint8_t value = 0;
    return Value(address, 1, &value) ? value : 0;
}

std::uint16_t CMemorySnapshot::WordInParts(std::uint32_t address) const {
    std::uint8_t bytes[2] = {};
    return Value(address, 2, bytes) ? LoadLittleEndian16(bytes) : 0;
}

std::uint32_t CMemorySnapshot::DwordInParts(std::uint32_t address) const {
    std::uint8_t bytes[4] = {};
    return Value(address, 4, bytes) ? LoadLittleEndian32(bytes) : 0;
}

void CMemorySnapshot::ApplyInParts(std::uint32_t address, const void* data, std::uint32_t length) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    // A write that starts below the seam lands, whole, where the lower piece continues.
    const std::uint32_t stop = Spans(address, length) ? m_seam - address : length;
    for (std::uint32_t i = 0; i < stop; ++i) {
        if (Contains(address + i, 1)) m_bytes[address + i - m_begin] = bytes[i];
    }
    for (std::uint32_t i = stop; i < length && i - stop < kSeamTailLength; ++i) {
        m_seamTail[i - stop] = bytes[i];
    }
}

void CMemorySnapshot::FillSeam(tarvix::ProcessHandle process, std::uint32_t seam,
                               std::uint32_t tailProcessAddress) {
    m_seam = seam;
    m_bWhole = false;
    m_bSeamTailReadable =
        tarvix::ProcessPort().Read(process, tailProcessAddress, m_seamTail, kSeamTailLength);
    if (!m_bSeamTailReadable) std::fill(std::begin(m_seamTail), std::end(m_seamTail), 0);
}

void CMemorySnapshot::FillFrom(tarvix::ProcessHandle process, std::uint32_t address,
                               std::uint32_t length, std::uint32_t processAddress) {
    if (length == 0 || !Contains(address, length)) return;
    tarvix::IProcessPort& port = tarvix::ProcessPort();
    std::uint8_t* target = &m_bytes[address - m_begin];
    if (port.Read(process, processAddress, target, length)) {
        MarkReadable(address, address + length);
        return;
    }
    // What the failed read may have left is cleared once: the gaps between the readable ranges
    // and any range whose own read fails; the ranges are read over (a copy may be 16 MiB).
    std::uint32_t processEnd = processAddress + length;
    std::uint32_t cleared = processAddress;  // below it, every byte holds what it will hold
    for (const tarvix::MemoryRange& range :
         port.ReadableRanges(process, processAddress, processEnd)) {
        std::uint32_t begin = std::max(range.begin, cleared);
        std::uint32_t end = std::min(range.end, processEnd);
        if (begin >= end) continue;
        std::memset(target + (cleared - processAddress), 0, begin - cleared);
        std::uint8_t* part = target + (begin - processAddress);
        if (port.Read(process, begin, part, end - begin)) {
            MarkReadable(address + (begin - processAddress), address + (end - processAddress));
        } else {
            std::fill(part, part + (end - begin), 0);
        }
        cleared = end;
    }
    std::memset(target + (cleared - processAddress), 0, processEnd - cleared);
}

void CMemorySnapshot::MarkReadable(std::uint32_t begin, std::uint32_t end) {
    // In place, so that filling a copy reserved beforehand allocates nothing while the game is
    // held.
    m_readable.push_back({begin, end});
    std::sort(m_readable.begin(), m_readable.end(),
              [](const tarvix::MemoryRange& a, const tarvix::MemoryRange& b) {
                  return a.begin < b.begin;
              });
    std::size_t merged = 0;
    for (const tarvix::MemoryRange& range : m_readable) {
        // Pieces that only meet at the seam lie apart in the game: never one range.
        tarvix::MemoryRange* last = merged > 0 ? &m_readable[merged - 1] : nullptr;
        if (last != nullptr && range.begin <= last->end &&
            !(m_seam != 0 && range.begin == m_seam && last->end == m_seam)) {
            last->end = std::max(last->end, range.end);
        } else {
            m_readable[merged++] = range;
        }
    }
    m_readable.resize(merged);
    m_bWhole =
        m_seam == 0 && merged == 1 && m_readable[0].begin == m_begin && m_readable[0].end == End();
}
