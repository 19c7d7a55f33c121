#include "gamelink/PausedEdit.h"

#include <algorithm>

#include "gamelink/GameMemory.h"
#include "gamelink/LittleEndian.h"

namespace {

// The readable ranges of the copy, cut at the relocation boundary: one write-back call each.
std::vector<tarvix::MemoryRange> WriteBackRanges(const CMemorySnapshot& region) {
    std::vector<tarvix::MemoryRange> ranges;
    for (const tarvix::MemoryRange& range : region.ReadableRanges()) {
        if (range.begin < kFirstAbsoluteAddress && range.end > kFirstAbsoluteAddress) {
            ranges.push_back({range.begin, kFirstAbsoluteAddress});
            ranges.push_back({kFirstAbsoluteAddress, range.end});
        } else {
            ranges.push_back(range);
        }
    }
    return ranges;
}

}  // namespace

CPausedEdit::CPausedEdit(CGameMemory& memory, std::uint32_t address, std::uint32_t length)
    : m_memory(memory), m_region(address, length) {
    // Everything the held stretch needs is allocated before the game is held, a failed
    // write-back's replay included.
    m_original.reserve(length);
    m_expected.reserve(length);
    m_scratch.resize(length);
    m_stale.resize(length);
    m_bHeld = m_memory.Hold();
    m_memory.FillBlock(m_region);
    const std::uint8_t* bytes = length == 0 ? nullptr : m_region.Data(address);
    m_original.assign(bytes, bytes + length);
}

CPausedEdit::~CPausedEdit() { LetGo(); }

void CPausedEdit::LetGo() {
    if (!m_bHeld) return;
    m_memory.Release();
    m_bHeld = false;
}

void CPausedEdit::Add(std::uint32_t address, const void* data, std::uint32_t length) {
    m_batch.Add(address, data, length);
    m_region.Apply(address, data, length);
    std::uint64_t end = static_cast<std::uint64_t>(address) + length;
    bool crossesBoundary = address < kFirstAbsoluteAddress && end > kFirstAbsoluteAddress;
    if (crossesBoundary || !m_region.IsReadable(address, length)) m_bWritesOutsideCopy = true;
}

void CPausedEdit::AddByte(std::uint32_t address, std::uint8_t value) { Add(address, &value, 1); }

void CPausedEdit::AddWord(std::uint32_t address, std::uint16_t value) {
    std::uint8_t bytes[2];
    StoreLittleEndian16(bytes, value);
    Add(address, bytes, 2);
}

void CPausedEdit::AddDword(std::uint32_t address, std::uint32_t value) {
    std::uint8_t bytes[4];
    StoreLittleEndian32(bytes, value);
    Add(address, bytes, 4);
}

bool CPausedEdit::Commit() {
    bool ok;
    m_nWritesMade = m_batch.Writes().size();
    if (m_bHeld && !m_bWritesOutsideCopy) {
        ok = CommitHeld();
    } else {
        // Unheld, or a write whose bytes around it are unknown: each write as it was queued.
        // TEMPORARY stand-in for WritesMade: one call per write, so that the count is known.
        ok = true;
        const std::vector<CWriteBatch::Write>& writes = m_batch.Writes();
        for (std::size_t i = 0; i < writes.size(); ++i) {
            if (!m_memory.WriteBytes(writes[i].address, m_batch.Bytes(writes[i]),
                                     writes[i].length)) {
                m_nWritesMade = i;
                ok = false;
                break;
            }
        }
    }
    m_batch.Clear();
    LetGo();
    return ok;
}

bool CPausedEdit::CommitHeld() {
    const std::vector<CWriteBatch::Write>& writes = m_batch.Writes();
    if (writes.empty()) return true;
    std::vector<tarvix::MemoryRange> ranges = WriteBackRanges(m_region);
    // The first and last written byte in each range.
    std::vector<tarvix::MemoryRange> stretches(ranges.size(), {0, 0});
    for (const CWriteBatch::Write& write : writes) {
        auto range = std::upper_bound(
            ranges.begin(), ranges.end(), write.address,
            [](std::uint32_t address, const tarvix::MemoryRange& r) { return address < r.begin; });
        tarvix::MemoryRange& stretch = stretches[std::prev(range) - ranges.begin()];
        std::uint32_t end = write.address + write.length;
        if (stretch.begin == stretch.end) {
            stretch = {write.address, end};
        } else {
            stretch.begin = std::min(stretch.begin, write.address);
            stretch.end = std::max(stretch.end, end);
        }
    }
    for (const tarvix::MemoryRange& stretch : stretches) {
        if (stretch.begin == stretch.end) continue;
        if (!m_memory.WriteBytes(stretch.begin, m_region.Data(stretch.begin),
                                 stretch.end - stretch.begin)) {
            return ReplayAfterFailure(ranges);
        }
    }
    return true;
}

bool CPausedEdit::ReplayAfterFailure(const std::vector<tarvix::MemoryRange>& ranges) {
    const std::vector<CWriteBatch::Write>& writes = m_batch.Writes();
    m_expected.assign(m_original.begin(), m_original.end());
    const std::size_t failed = Replay(ranges, 0, writes.size());
    m_nWritesMade = failed;  // TEMPORARY, see WritesMade
    if (failed == writes.size()) return true;

    // The calls that failed may have left bytes of the writes from the failed one on; where such
    // a write differs from what writing one at a time leaves, put that back.
    const std::uint32_t begin = m_region.Begin();
    std::fill(m_stale.begin(), m_stale.end(), 0);
    for (std::size_t i = failed; i < writes.size(); ++i) {
        const std::uint8_t* bytes = m_batch.Bytes(writes[i]);
        for (std::uint32_t k = 0; k < writes[i].length; ++k) {
            std::uint32_t at = writes[i].address + k - begin;
            if (bytes[k] != m_expected[at]) m_stale[at] = 1;
        }
    }
    for (const tarvix::MemoryRange& range : ranges) {
        std::uint32_t first = range.begin - begin;
        std::uint32_t last = range.end - begin;
        while (first < last && m_stale[first] == 0) ++first;
        while (last > first && m_stale[last - 1] == 0) --last;
        if (first == last) continue;
        // A game that has gone meanwhile takes no writes: a byte by byte search would only
        // keep the trainer busy.
        CMemorySnapshot probe(begin + first, 1);
        m_memory.FillBlock(probe);
        if (probe.IsReadable(begin + first, 1)) Restore(first, last);
    }
    return false;
}

std::size_t CPausedEdit::Replay(const std::vector<tarvix::MemoryRange>& ranges, std::size_t first,
                                std::size_t last) {
    const std::vector<CWriteBatch::Write>& writes = m_batch.Writes();
    const std::uint32_t begin = m_region.Begin();
    if (last - first == 1) {
        const CWriteBatch::Write& write = writes[first];
        if (!m_memory.WriteBytes(write.address, m_batch.Bytes(write), write.length)) return first;
        std::copy_n(m_batch.Bytes(write), write.length,
                    m_expected.begin() + (write.address - begin));
        return last;
    }
    // The writes in one call over the stretch they span, the bytes between them as they stand
    // by now, when that stretch lies in one readable range.
    std::uint32_t low = writes[first].address;
    std::uint32_t high = low;
    for (std::size_t i = first; i < last; ++i) {
        low = std::min(low, writes[i].address);
        high = std::max(high, writes[i].address + writes[i].length);
    }
    bool oneRange = std::any_of(ranges.begin(), ranges.end(), [&](const tarvix::MemoryRange& r) {
        return r.begin <= low && high <= r.end;
    });
    if (oneRange) {
        auto stretch = m_scratch.begin() + (low - begin);
        std::copy(m_expected.begin() + (low - begin), m_expected.begin() + (high - begin), stretch);
        for (std::size_t i = first; i < last; ++i) {
            std::copy_n(m_batch.Bytes(writes[i]), writes[i].length,
                        m_scratch.begin() + (writes[i].address - begin));
        }
        if (m_memory.WriteBytes(low, &*stretch, high - low)) {
            std::copy(stretch, stretch + (high - low), m_expected.begin() + (low - begin));
            return last;
        }
    }
    // Halves, in order: the failed write is found in a few calls.
    std::size_t middle = first + (last - first) / 2;
    std::size_t stop = Replay(ranges, first, middle);
    return stop < middle ? stop : Replay(ranges, middle, last);
}

void CPausedEdit::Restore(std::uint32_t first, std::uint32_t last) {
    const std::uint32_t begin = m_region.Begin();
    if (m_memory.WriteBytes(begin + first, &m_expected[first], last - first)) return;
    // A byte that cannot be written still holds what it held.
    if (last - first == 1) return;
    std::uint32_t middle = first + (last - first) / 2;
    std::uint32_t leftEnd = middle;
    while (leftEnd > first && m_stale[leftEnd - 1] == 0) --leftEnd;
    std::uint32_t rightBegin = middle;
    while (rightBegin < last && m_stale[rightBegin] == 0) ++rightBegin;
    if (first < leftEnd) Restore(first, leftEnd);
    if (rightBegin < last) Restore(rightBegin, last);
}
