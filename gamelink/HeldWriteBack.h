#pragma once
// The write-back of a paused edit, made while the game is held: the queued writes' stretches in
// few calls, and, when a call fails, the end state that writing one at a time would have left.
//
// Each call covers one stretch of one memory protection (the platform may re-protect a whole
// call from its first page), from the first to the last byte that a queued write touches; every
// byte in it comes from the held read or from a queued write. When a call fails, the byte where
// it stopped is found by probes that write back what the game holds already (so they change
// nothing), and the stretches after a refusing one are not written at all. The first write in
// queue order that cannot be made is found from there, and only the bytes that calls really
// wrote (by the platform's own count) are set to what writing one at a time would have left.
// Realistic failures (a page that refuses writes) take a handful of calls, so the hold stays
// short.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/ProcessPort.h"

class CGameMemory;
class CMemorySnapshot;
class CWriteBatch;

class CHeldWriteBack {
public:
    // Everything the write-back needs for a region of `length` bytes is allocated here, before
    // the game is held.
    CHeldWriteBack(std::uint32_t begin, std::uint32_t length);

    // The region as the held read found it.
    void KeepOriginal(const CMemorySnapshot& region);

    // Writes the batch (already applied to `region`) back; how many of its writes, in their
    // order, took effect: all of them, or those before the first that could not be made.
    std::size_t Write(CGameMemory& memory, const CMemorySnapshot& region, const CWriteBatch& batch);

private:
    using Range = tarvix::MemoryRange;

    void MarkTouched(const CWriteBatch& batch);
    // The calls of the first pass: per readable range of the copy, the touched stretch, cut where
    // the protection changes and trimmed to touched bytes.
    void CutPieces(CGameMemory& memory, const CMemorySnapshot& region, const CWriteBatch& batch);
    // After a failed call: each byte's state, and what the game holds, from the calls so far.
    void TakeStock(const CMemorySnapshot& region, const CWriteBatch& batch);
    // One call of `data` over [begin, end): what it wrote is recorded; false on failure, with
    // `stop` where the written part ends.
    bool Send(CGameMemory& memory, std::uint32_t begin, std::uint32_t end, const std::uint8_t* data,
              std::uint32_t& stop);
    // Looks for refusing bytes in what a failed call did not reach, a few at most, and marks the
    // rest unknown; true when one was found.
    bool SearchRefused(CGameMemory& memory, Range rest);
    void MarkUnknown(Range range);
    // The first byte of [begin, end) that refuses a write, or `end` when none does; found with
    // probes of what the game holds.
    std::uint32_t FirstRefused(CGameMemory& memory, std::uint32_t begin, std::uint32_t end);
    // The index of the first write, from those touching refused or unknown bytes, that cannot be
    // made; writes.size() when all can.
    std::size_t FirstFailingWrite(CGameMemory& memory, const CWriteBatch& batch);
    // Sets every byte that was written to what writing one at a time leaves after `made` writes.
    void Settle(CGameMemory& memory, const CWriteBatch& batch, std::size_t made);

    std::uint32_t First(std::uint32_t begin, std::uint32_t end) const;  // first touched, or end
    std::uint32_t Last(std::uint32_t begin, std::uint32_t end) const;   // past the last touched
    std::uint8_t* At(std::unique_ptr<std::uint8_t[]>& bytes, std::uint32_t address) {
        return &bytes[address - m_begin];
    }
    bool Touches(std::uint32_t address, std::uint32_t length, std::uint8_t state) const;

    std::uint32_t m_begin;
    std::uint32_t m_length;
    std::vector<std::uint8_t> m_original;  // the held read
    // Needed only after a failed call: allocated beforehand but left untouched, so that the
    // system gives them pages only when a failure uses them.
    std::unique_ptr<std::uint8_t[]> m_now;    // what the game holds now, as far as calls tell
    std::unique_ptr<std::uint8_t[]> m_goal;   // what writing one at a time leaves
    std::unique_ptr<std::uint8_t[]> m_state;  // per byte: touched, known writable, refused
    std::vector<Range> m_pieces;
    std::vector<Range> m_written;    // stretches that calls wrote (or probed)
    std::vector<Range> m_unknown;    // not written by a failed call, writability not known
    std::vector<Range> m_ranges;     // the copy's readable ranges, cut at the boundary
    std::vector<Range> m_stretches;  // the written stretch of each
    bool m_bGameGone = false;
};
