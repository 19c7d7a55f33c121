#include "gamelink/HeldWriteBack.h"

#include <algorithm>

#include "gamelink/GameMemory.h"
#include "gamelink/MemorySnapshot.h"
#include "gamelink/WriteBatch.h"

namespace {

// Per byte of the region.
constexpr std::uint8_t kTouched = 1;   // a queued write sets it
constexpr std::uint8_t kWritable = 2;  // a call wrote it
constexpr std::uint8_t kRefused = 4;   // a call stopped there
constexpr std::uint8_t kUnknown = 8;   // a failed call did not reach it, and no probe did since

// Refused bytes looked for in one failed stretch before the rest is left to the writes' own calls.
constexpr int kSearchesPerStretch = 2;

// The readable ranges of the copy, cut at the relocation boundary.
void WriteBackRanges(const CMemorySnapshot& region, std::vector<tarvix::MemoryRange>& ranges) {
    ranges.clear();
    for (const tarvix::MemoryRange& range : region.ReadableRanges()) {
        if (range.begin < kFirstAbsoluteAddress && range.end > kFirstAbsoluteAddress) {
            ranges.push_back({range.begin, kFirstAbsoluteAddress});
            ranges.push_back({kFirstAbsoluteAddress, range.end});
        } else {
            ranges.push_back(range);
        }
    }
}

}  // namespace

CHeldWriteBack::CHeldWriteBack(std::uint32_t begin, std::uint32_t length)
    : m_begin(begin),
      m_length(std::min(length, kMaxSnapshotLength)),
      m_original(m_length),
      m_now(new std::uint8_t[m_length]),
      m_goal(new std::uint8_t[m_length]),
      m_state(new std::uint8_t[m_length]) {
    m_pieces.reserve(64);
    m_written.reserve(256);
    m_ranges.reserve(64);
    m_stretches.reserve(64);
}

void CHeldWriteBack::KeepOriginal(const CMemorySnapshot& region) {
    const std::size_t length = std::min<std::size_t>(m_original.size(), region.End() - m_begin);
    if (length > 0) std::copy_n(region.Data(m_begin), length, m_original.begin());
}

std::uint32_t CHeldWriteBack::First(std::uint32_t begin, std::uint32_t end) const {
    while (begin < end && !(m_state[begin - m_begin] & kTouched)) ++begin;
    return begin;
}

std::uint32_t CHeldWriteBack::Last(std::uint32_t begin, std::uint32_t end) const {
    while (end > begin && !(m_state[end - 1 - m_begin] & kTouched)) --end;
    return end;
}

bool CHeldWriteBack::Touches(std::uint32_t address, std::uint32_t length,
                             std::uint8_t state) const {
    for (std::uint32_t i = 0; i < length; ++i) {
        if (m_state[address + i - m_begin] & state) return true;
    }
    return false;
}

void CHeldWriteBack::MarkTouched(const CWriteBatch& batch) {
    std::fill_n(m_state.get(), m_length, 0);
    for (const CWriteBatch::Write& write : batch.Writes()) {
        std::fill_n(At(m_state, write.address), write.length, kTouched);
    }
}

void CHeldWriteBack::CutPieces(CGameMemory& memory, const CMemorySnapshot& region,
                               const CWriteBatch& batch) {
    const std::vector<CWriteBatch::Write>& writes = batch.Writes();
    m_pieces.clear();
    WriteBackRanges(region, m_ranges);
    if (m_ranges.empty()) return;  // nothing was readable, so nothing was queued here
    // The first and last written byte in each range, from the writes alone: a walk over a held
    // region must not pay for a look at every byte of it. Walks queue in ascending order, so
    // the range of the write before is asked first.
    m_stretches.assign(m_ranges.size(), {0, 0});
    std::size_t in = 0;
    for (const CWriteBatch::Write& write : writes) {
        const Range& last = m_ranges[in];
        if (write.address < last.begin || write.address >= last.end) {
            auto range = std::upper_bound(
                m_ranges.begin(), m_ranges.end(), write.address,
                [](std::uint32_t address, const Range& r) { return address < r.begin; });
            in = static_cast<std::size_t>(std::prev(range) - m_ranges.begin());
        }
        Range& stretch = m_stretches[in];
        const std::uint32_t end = write.address + write.length;
        if (stretch.begin == stretch.end) {
            stretch = {write.address, end};
        } else {
            stretch.begin = std::min(stretch.begin, write.address);
            stretch.end = std::max(stretch.end, end);
        }
    }
    for (const Range& stretch : m_stretches) {
        if (stretch.begin == stretch.end) continue;
        const std::size_t first = m_pieces.size();
        // No call spans two protections: cut where a run of one protection ends.
        std::uint32_t at = stretch.begin;
        for (const Range& run : memory.ProtectionRuns(stretch.begin, stretch.end - stretch.begin)) {
            for (std::uint32_t edge : {run.begin, run.end}) {
                if (at < edge && edge < stretch.end) {
                    m_pieces.push_back({at, edge});
                    at = edge;
                }
            }
        }
        m_pieces.push_back({at, stretch.end});
        if (m_pieces.size() - first == 1) continue;
        // Cut pieces shrink to the bytes written in them.
        std::vector<Range> trimmed(m_pieces.begin() + first, m_pieces.end());
        for (Range& piece : trimmed) piece = {piece.end, piece.begin};
        for (const CWriteBatch::Write& write : writes) {
            for (std::size_t i = 0; i < trimmed.size(); ++i) {
                const Range& piece = m_pieces[first + i];
                const std::uint32_t low = std::max(write.address, piece.begin);
                const std::uint32_t high = std::min(write.address + write.length, piece.end);
                if (low >= high) continue;
                trimmed[i].begin = std::min(trimmed[i].begin, low);
                trimmed[i].end = std::max(trimmed[i].end, high);
            }
        }
        m_pieces.resize(first);
        for (const Range& piece : trimmed) {
            if (piece.begin < piece.end) m_pieces.push_back(piece);
        }
    }
}

void CHeldWriteBack::TakeStock(const CMemorySnapshot& region, const CWriteBatch& batch) {
    MarkTouched(batch);
    std::copy(m_original.begin(), m_original.end(), m_now.get());
    for (const Range& run : m_written) {
        std::copy_n(region.Data(run.begin), run.end - run.begin, At(m_now, run.begin));
        std::uint8_t* state = At(m_state, run.begin);
        for (std::uint32_t i = 0; i < run.end - run.begin; ++i) state[i] |= kWritable;
    }
}

bool CHeldWriteBack::Send(CGameMemory& memory, std::uint32_t begin, std::uint32_t end,
                          const std::uint8_t* data, std::uint32_t& stop) {
    const std::uint32_t length = end - begin;
    std::uint32_t written = 0;
    const bool ok = memory.WriteBytes(begin, data, length, written);
    written = ok ? length : std::min(written, length);
    if (written > 0) {
        std::copy_n(data, written, At(m_now, begin));
        std::uint8_t* state = At(m_state, begin);
        for (std::uint32_t i = 0; i < written; ++i) {
            state[i] = static_cast<std::uint8_t>((state[i] & ~kUnknown) | kWritable);
        }
        m_written.push_back({begin, begin + written});
    }
    stop = begin + written;
    return ok;
}

std::uint32_t CHeldWriteBack::FirstRefused(CGameMemory& memory, std::uint32_t begin,
                                           std::uint32_t end) {
    // Probes write what the game holds there already.
    auto probe = [&](std::uint32_t from, std::uint32_t to, std::uint32_t& stop) {
        return Send(memory, from, to, At(m_now, from), stop);
    };
    std::uint32_t stop = 0;
    // Most platforms stop a failed call at the refusing byte: try that byte alone first.
    if (!probe(begin, begin + 1, stop)) return begin;
    std::uint32_t low = begin + 1;
    std::uint32_t high = end;
    if (low == high || probe(low, high, stop)) return end;  // a passing failure
    low = stop;
    // A refusing byte lies in [low, high).
    while (high - low > 1) {
        const std::uint32_t middle = low + (high - low) / 2;
        if (probe(low, middle, stop)) {
            low = middle;
        } else {
            low = stop;
            high = middle;
        }
    }
    return low;
}

std::size_t CHeldWriteBack::FirstFailingWrite(CGameMemory& memory, const CWriteBatch& batch) {
    const std::vector<CWriteBatch::Write>& writes = batch.Writes();
    std::size_t refused = writes.size();
    for (std::size_t i = 0; i < writes.size(); ++i) {
        if (Touches(writes[i].address, writes[i].length, kRefused)) {
            refused = i;
            break;
        }
    }
    // Before it, a write that touches bytes of unknown writability tells by its own call, in
    // queue order, as writing one at a time would.
    for (std::size_t i = 0; i < refused; ++i) {
        const CWriteBatch::Write& write = writes[i];
        if (!Touches(write.address, write.length, kUnknown)) continue;
        if (m_bGameGone) return i;
        std::uint32_t stop = 0;
        if (!Send(memory, write.address, write.address + write.length, batch.Bytes(write), stop)) {
            return i;
        }
    }
    return refused;
}

void CHeldWriteBack::Settle(CGameMemory& memory, const CWriteBatch& batch, std::size_t made) {
    const std::vector<CWriteBatch::Write>& writes = batch.Writes();
    std::copy(m_original.begin(), m_original.end(), m_goal.get());
    for (std::size_t i = 0; i < made; ++i) {
        std::copy_n(batch.Bytes(writes[i]), writes[i].length, At(m_goal, writes[i].address));
    }
    // The stretches calls wrote, merged, and cut again where a piece (and so a protection) ends.
    std::vector<Range>& runs = m_written;
    std::sort(runs.begin(), runs.end(),
              [](const Range& a, const Range& b) { return a.begin < b.begin; });
    std::size_t merged = 0;
    for (const Range& run : runs) {
        if (merged > 0 && run.begin <= runs[merged - 1].end) {
            runs[merged - 1].end = std::max(runs[merged - 1].end, run.end);
        } else {
            runs[merged++] = run;
        }
    }
    runs.resize(merged);
    const std::size_t count = runs.size();
    for (std::size_t r = 0; r < count; ++r) {
        const Range run = runs[r];
        for (const Range& piece : m_pieces) {
            std::uint32_t begin = std::max(run.begin, piece.begin);
            std::uint32_t end = std::min(run.end, piece.end);
            while (begin < end && m_now[begin - m_begin] == m_goal[begin - m_begin]) ++begin;
            while (end > begin && m_now[end - 1 - m_begin] == m_goal[end - 1 - m_begin]) --end;
            std::uint32_t stop = 0;
            if (begin < end) Send(memory, begin, end, At(m_goal, begin), stop);
        }
    }
}

bool CHeldWriteBack::SearchRefused(CGameMemory& memory, Range rest) {
    bool found = false;
    for (int search = 0; search < kSearchesPerStretch && !m_bGameGone; ++search) {
        rest.begin = First(rest.begin, rest.end);
        if (rest.begin == rest.end) break;
        const std::uint32_t refused = FirstRefused(memory, rest.begin, rest.end);
        if (refused == rest.end) {
            rest.begin = rest.end;
            break;
        }
        m_state[refused - m_begin] |= kRefused;
        found = true;
        rest.begin = refused + 1;
    }
    MarkUnknown(rest);
    return found;
}

void CHeldWriteBack::MarkUnknown(Range range) {
    for (std::uint32_t a = range.begin; a < range.end; ++a) {
        std::uint8_t& state = m_state[a - m_begin];
        if (!(state & (kWritable | kRefused))) state |= kUnknown;
    }
}

std::size_t CHeldWriteBack::Write(CGameMemory& memory, const CMemorySnapshot& region,
                                  const CWriteBatch& batch) {
    const std::vector<CWriteBatch::Write>& writes = batch.Writes();
    if (writes.empty()) return 0;
    m_written.clear();
    CutPieces(memory, region, batch);
    bool failed = false;
    std::size_t piece = 0;
    for (; piece < m_pieces.size(); ++piece) {
        const Range& here = m_pieces[piece];
        const std::uint32_t length = here.end - here.begin;
        std::uint32_t stop = 0;
        bool ok;
        if (!failed) {
            // No per-byte picture while every call succeeds.
            std::uint32_t written = 0;
            ok = memory.WriteBytes(here.begin, region.Data(here.begin), length, written);
            written = ok ? length : std::min(written, length);
            if (written > 0) m_written.push_back({here.begin, here.begin + written});
            stop = here.begin + written;
        } else {
            ok = Send(memory, here.begin, here.end, region.Data(here.begin), stop);
        }
        if (ok) continue;
        if (!failed) {
            failed = true;
            TakeStock(region, batch);
            // A game that has gone takes no probes: the first write that met the failure stops
            // the step.
            m_bGameGone = memory.HasGameExited();
        }
        // A stretch that refuses stops the pass: what the stretches after it should hold
        // depends on where the step stops, and their writability is not known.
        if (SearchRefused(memory, {stop, here.end}) || m_bGameGone) break;
    }
    if (!failed) return writes.size();
    for (++piece; piece < m_pieces.size(); ++piece) MarkUnknown(m_pieces[piece]);

    std::size_t made = FirstFailingWrite(memory, batch);
    if (m_bGameGone) return made;
    Settle(memory, batch, made);
    if (made < writes.size()) {
        // The write that stops the step, in a call of its own, as writing one at a time makes
        // it: a platform that copies part of a call leaves that part.
        const CWriteBatch::Write& failing = writes[made];
        std::uint32_t stop = 0;
        if (Send(memory, failing.address, failing.address + failing.length, batch.Bytes(failing),
                 stop)) {
            ++made;
        }
    }
    return made;
}
