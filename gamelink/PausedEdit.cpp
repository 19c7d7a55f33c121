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
    // Everything the held stretch needs is allocated before the game is held.
    m_original.reserve(length);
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
    if (m_bHeld && !m_bWritesOutsideCopy) {
        ok = CommitHeld();
    } else {
        // Unheld, or a write whose bytes around it are unknown: each write as it was queued.
        ok = m_batch.Commit(m_memory);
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
        auto range = std::upper_bound(ranges.begin(), ranges.end(), write.address,
                                      [](std::uint32_t address, const tarvix::MemoryRange& r) {
                                          return address < r.begin;
                                      });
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
            return ReplayAfterFailure();
        }
    }
    return true;
}

bool CPausedEdit::ReplayAfterFailure() {
    const std::vector<CWriteBatch::Write>& writes = m_batch.Writes();
    std::size_t failed = writes.size();
    for (std::size_t i = 0; i < writes.size(); ++i) {
        const CWriteBatch::Write& write = writes[i];
        if (!m_memory.WriteBytes(write.address, m_batch.Bytes(write), write.length)) {
            failed = i;
            break;
        }
    }
    if (failed == writes.size()) return true;

    // The stretches may have carried writes from the failed one on; where they did, put back
    // what writing one at a time leaves there: the bytes read, with the writes before it.
    const std::uint32_t begin = m_region.Begin();
    std::vector<std::uint8_t> expected = m_original;
    for (std::size_t i = 0; i < failed; ++i) {
        const CWriteBatch::Write& write = writes[i];
        std::copy_n(m_batch.Bytes(write), write.length, expected.begin() + (write.address - begin));
    }
    std::vector<std::uint32_t> stale;
    for (std::size_t i = failed; i < writes.size(); ++i) {
        for (std::uint32_t a = writes[i].address; a < writes[i].address + writes[i].length; ++a) {
            if (*m_region.Data(a) != expected[a - begin]) stale.push_back(a);
        }
    }
    std::sort(stale.begin(), stale.end());
    stale.erase(std::unique(stale.begin(), stale.end()), stale.end());
    for (std::size_t first = 0; first < stale.size();) {
        std::size_t last = first;
        while (last + 1 < stale.size() && stale[last + 1] == stale[last] + 1 &&
               stale[last + 1] != kFirstAbsoluteAddress) {
            ++last;
        }
        std::uint32_t length = static_cast<std::uint32_t>(last - first + 1);
        const std::uint8_t* bytes = &expected[stale[first] - begin];
        if (!m_memory.WriteBytes(stale[first], bytes, length)) {
            // Only bytes the failed call could reach need it; the rest fail harmlessly.
            for (std::uint32_t i = 0; i < length; ++i) {
                m_memory.WriteBytes(stale[first] + i, bytes + i, 1);
            }
        }
        first = last + 1;
    }
    return false;
}
