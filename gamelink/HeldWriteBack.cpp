#include "gamelink/HeldWriteBack.h"

#include <algorithm>
#include <iterator>

#include "gamelink/GameMemory.h"
#include "gamelink/MemorySnapshot.h"

namespace {

// m_byteState, per byte of the region.
constexpr std::uint8_t kTouched = 1;   // a queued write sets it
constexpr std::uint8_t kWritable = 2;  // a call wrote it
constexpr std::uint8_t kRefused = 4;   // a call stopped there
constexpr std::uint8_t kUnknown = 8;   // a failed call did not reach it, and no probe did since

// Refused bytes looked for in one failed call before the rest is left to the writes' own calls.
constexpr int kSearchesPerCall = 2;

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
      m_gameHolds(new std::uint8_t[m_length]),
      m_oneAtATime(new std::uint8_t[m_length]),
      m_byteState(new std::uint8_t[m_length]) {
    m_readable.reserve(64);
    m_touched.reserve(64);
    m_firstPass.reserve(64);
    m_trimmed.reserve(64);
    m_written.reserve(256);
    m_writtenMerged.reserve(256);
}

void CHeldWriteBack::KeepOriginal(const CMemorySnapshot& region) {
    const std::size_t length = std::min<std::size_t>(m_original.size(), region.End() - m_begin);
    if (length > 0) std::copy_n(region.Data(m_begin), length, m_original.begin());
}

std::size_t CHeldWriteBack::Write(CGameMemory& memory, const CMemorySnapshot& region,
                                  const CWriteBatch& batch) {
    const std::vector<Queued>& writes = batch.Writes();
    if (writes.empty()) return 0;
    m_written.clear();
    PlanFirstPass(memory, region, writes);
    if (!FirstPassFailed(memory, region, batch)) return writes.size();
    std::size_t made = FirstFailingWrite(memory, batch);
    if (m_bGameGone) return made;
    Settle(memory, batch, made);
    // The write that stops the step, in a call of its own, as writing one at a time makes it: a
    // platform that copies part of a call leaves that part.
    if (made < writes.size() && SendQueued(memory, batch, writes[made]).ok) ++made;
    return made;
}

void CHeldWriteBack::PlanFirstPass(CGameMemory& memory, const CMemorySnapshot& region,
                                   const std::vector<Queued>& writes) {
    m_firstPass.clear();
    WriteBackRanges(region, m_readable);
    if (m_readable.empty()) return;  // nothing was readable, so nothing was queued here
    // The first and last touched byte in each range, from the writes alone: a walk over a held
    // region must not pay for a look at every byte of it. Walks queue in ascending order, so
    // the range of the write before is asked first.
    m_touched.assign(m_readable.size(), {0, 0});
    std::size_t in = 0;
    for (const Queued& write : writes) {
        if (write.address < m_readable[in].begin || write.address >= m_readable[in].end) {
            auto range = std::upper_bound(
                m_readable.begin(), m_readable.end(), write.address,
                [](std::uint32_t address, const Range& r) { return address < r.begin; });
            in = static_cast<std::size_t>(std::prev(range) - m_readable.begin());
        }
        Range& touched = m_touched[in];
        const std::uint32_t end = write.address + write.length;
        if (touched.begin == touched.end) {
            touched = {write.address, end};
        } else {
            touched.begin = std::min(touched.begin, write.address);
            touched.end = std::max(touched.end, end);
        }
    }
    for (const Range& stretch : m_touched) {
        if (stretch.begin == stretch.end) continue;
        const std::size_t first = m_firstPass.size();
        // No call spans two protections: cut where a run of one protection ends.
        std::uint32_t at = stretch.begin;
        for (const Range& run : memory.ProtectionRuns(stretch.begin, stretch.end - stretch.begin)) {
            for (std::uint32_t edge : {run.begin, run.end}) {
                if (at < edge && edge < stretch.end) {
                    m_firstPass.push_back({at, edge});
                    at = edge;
                }
            }
        }
        m_firstPass.push_back({at, stretch.end});
        if (m_firstPass.size() - first > 1) TrimPieces(writes, first);
    }
}

// The pieces from `first` on, cut from one stretch, shrink to the bytes written in them; a piece
// that no write touches goes.
void CHeldWriteBack::TrimPieces(const std::vector<Queued>& writes, std::size_t first) {
    m_trimmed.clear();
    // Each starts empty, inside out, so that the first write it meets sets both ends.
    for (std::size_t i = first; i < m_firstPass.size(); ++i) {
        m_trimmed.push_back({m_firstPass[i].end, m_firstPass[i].begin});
    }
    for (const Queued& write : writes) {
        for (std::size_t i = 0; i < m_trimmed.size(); ++i) {
            const Range& piece = m_firstPass[first + i];
            const std::uint32_t low = std::max(write.address, piece.begin);
            const std::uint32_t high = std::min(write.address + write.length, piece.end);
            if (low >= high) continue;
            m_trimmed[i].begin = std::min(m_trimmed[i].begin, low);
            m_trimmed[i].end = std::max(m_trimmed[i].end, high);
        }
    }
    m_firstPass.resize(first);
    std::copy_if(m_trimmed.begin(), m_trimmed.end(), std::back_inserter(m_firstPass),
                 [](const Range& piece) { return piece.begin < piece.end; });
}

bool CHeldWriteBack::FirstPassFailed(CGameMemory& memory, const CMemorySnapshot& region,
                                     const CWriteBatch& batch) {
    bool failed = false;
    std::size_t call = 0;
    for (; call < m_firstPass.size(); ++call) {
        const Range here = m_firstPass[call];
        // No per-byte picture while every call succeeds.
        const Sent sent = Send(memory, here, region.Data(here.begin), failed);
        if (sent.ok) continue;
        if (!failed) {
            failed = true;
            DrawPicture(region, batch.Writes());
            // A game that has gone takes no probes: the first write that met the failure stops
            // the step.
            m_bGameGone = memory.HasGameExited();
        }
        // A call that refuses stops the pass: what the calls after it should write depends on
        // where the step stops, and their writability is not known.
        if (FindRefused(memory, {sent.end, here.end}) || m_bGameGone) break;
    }
    if (!failed) return false;
    for (++call; call < m_firstPass.size(); ++call) MarkUnknown(m_firstPass[call]);
    return true;
}

void CHeldWriteBack::DrawPicture(const CMemorySnapshot& region, const std::vector<Queued>& writes) {
    std::fill_n(m_byteState.get(), m_length, 0);
    for (const Queued& write : writes) {
        std::fill_n(At(m_byteState, write.address), write.length, kTouched);
    }
    std::copy(m_original.begin(), m_original.end(), m_gameHolds.get());
    for (const Range& run : m_written) {
        std::copy_n(region.Data(run.begin), run.end - run.begin, At(m_gameHolds, run.begin));
        std::uint8_t* state = At(m_byteState, run.begin);
        for (std::uint32_t i = 0; i < run.end - run.begin; ++i) state[i] |= kWritable;
    }
}

CHeldWriteBack::Sent CHeldWriteBack::Send(CGameMemory& memory, Range range,
                                          const std::uint8_t* data, bool picture) {
    const std::uint32_t length = range.end - range.begin;
    std::uint32_t written = 0;
    const bool ok = memory.WriteBytes(range.begin, data, length, written);
    written = ok ? length : std::min(written, length);
    if (written > 0) {
        m_written.push_back({range.begin, range.begin + written});
        if (picture) {
            std::copy_n(data, written, At(m_gameHolds, range.begin));
            std::uint8_t* state = At(m_byteState, range.begin);
            for (std::uint32_t i = 0; i < written; ++i) {
                state[i] = static_cast<std::uint8_t>((state[i] & ~kUnknown) | kWritable);
            }
        }
    }
    return {ok, range.begin + written};
}

CHeldWriteBack::Sent CHeldWriteBack::SendQueued(CGameMemory& memory, const CWriteBatch& batch,
                                                const Queued& write) {
    return Send(memory, {write.address, write.address + write.length}, batch.Bytes(write), true);
}

bool CHeldWriteBack::FindRefused(CGameMemory& memory, Range rest) {
    bool found = false;
    for (int search = 0; search < kSearchesPerCall && !m_bGameGone; ++search) {
        rest.begin = FirstTouched(rest.begin, rest.end);
        if (rest.begin == rest.end) break;
        const std::uint32_t refused = FirstRefusingByte(memory, rest.begin, rest.end);
        if (refused == rest.end) {
            rest.begin = rest.end;
            break;
        }
        m_byteState[refused - m_begin] |= kRefused;
        found = true;
        rest.begin = refused + 1;
    }
    MarkUnknown(rest);
    return found;
}

std::uint32_t CHeldWriteBack::FirstRefusingByte(CGameMemory& memory, std::uint32_t begin,
                                                std::uint32_t end) {
    // Probes write what the game holds there already.
    auto probe = [&](std::uint32_t from, std::uint32_t to) {
        return Send(memory, {from, to}, At(m_gameHolds, from), true);
    };
    // Most platforms stop a failed call at the refusing byte: try that byte alone first.
    if (!probe(begin, begin + 1).ok) return begin;
    std::uint32_t low = begin + 1;
    std::uint32_t high = end;
    if (low == high) return end;
    Sent sent = probe(low, high);
    if (sent.ok) return end;  // a passing failure
    low = sent.end;
    // A refusing byte lies in [low, high).
    while (high - low > 1) {
        const std::uint32_t middle = low + (high - low) / 2;
        sent = probe(low, middle);
        if (sent.ok) {
            low = middle;
        } else {
            low = sent.end;
            high = middle;
        }
    }
    return low;
}

void CHeldWriteBack::MarkUnknown(Range range) {
    for (std::uint32_t a = range.begin; a < range.end; ++a) {
        std::uint8_t& state = m_byteState[a - m_begin];
        if (!(state & (kWritable | kRefused))) state |= kUnknown;
    }
}

std::size_t CHeldWriteBack::FirstFailingWrite(CGameMemory& memory, const CWriteBatch& batch) {
    const std::vector<Queued>& writes = batch.Writes();
    std::size_t refused = writes.size();
    for (std::size_t i = 0; i < writes.size(); ++i) {
        if (AnyByteIs(writes[i], kRefused)) {
            refused = i;
            break;
        }
    }
    // Before it, a write that touches bytes of unknown writability tells by its own call, in
    // queue order, as writing one at a time would.
    for (std::size_t i = 0; i < refused; ++i) {
        if (!AnyByteIs(writes[i], kUnknown)) continue;
        if (m_bGameGone || !SendQueued(memory, batch, writes[i]).ok) return i;
    }
    return refused;
}

void CHeldWriteBack::Settle(CGameMemory& memory, const CWriteBatch& batch, std::size_t made) {
    const std::vector<Queued>& writes = batch.Writes();
    std::copy(m_original.begin(), m_original.end(), m_oneAtATime.get());
    for (std::size_t i = 0; i < made; ++i) {
        std::copy_n(batch.Bytes(writes[i]), writes[i].length, At(m_oneAtATime, writes[i].address));
    }
    // The runs are merged apart from m_written: the sends below add to m_written, which is not
    // read again. Each merged run is cut again where a first-pass call (and so a protection) ends.
    MergeWritten();
    for (const Range& run : m_writtenMerged) {
        for (const Range& call : m_firstPass) {
            std::uint32_t begin = std::max(run.begin, call.begin);
            std::uint32_t end = std::min(run.end, call.end);
            while (begin < end && m_gameHolds[begin - m_begin] == m_oneAtATime[begin - m_begin]) {
                ++begin;
            }
            while (end > begin &&
                   m_gameHolds[end - 1 - m_begin] == m_oneAtATime[end - 1 - m_begin]) {
                --end;
            }
            if (begin < end) Send(memory, {begin, end}, At(m_oneAtATime, begin), true);
        }
    }
}

// m_written into m_writtenMerged, in address order, overlapping and adjoining runs joined.
void CHeldWriteBack::MergeWritten() {
    m_writtenMerged.assign(m_written.begin(), m_written.end());
    std::sort(m_writtenMerged.begin(), m_writtenMerged.end(),
              [](const Range& a, const Range& b) { return a.begin < b.begin; });
    std::size_t merged = 0;
    for (const Range& run : m_writtenMerged) {
        if (merged > 0 && run.begin <= m_writtenMerged[merged - 1].end) {
            m_writtenMerged[merged - 1].end = std::max(m_writtenMerged[merged - 1].end, run.end);
        } else {
            m_writtenMerged[merged++] = run;
        }
    }
    m_writtenMerged.resize(merged);
}

std::uint32_t CHeldWriteBack::FirstTouched(std::uint32_t begin, std::uint32_t end) const {
    while (begin < end && !(m_byteState[begin - m_begin] & kTouched)) ++begin;
    return begin;
}

bool CHeldWriteBack::AnyByteIs(const Queued& write, std::uint8_t flag) const {
    for (std::uint32_t i = 0; i < write.length; ++i) {
        if (m_byteState[write.address + i - m_begin] & flag) return true;
    }
    return false;
}
