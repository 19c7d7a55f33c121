#pragma once
// The write-back of a paused edit, made while the game is held.
//
// Construct it on the region before the game is held, give it the held read (KeepOriginal) and,
// once the batch has been applied to the copy, Write the batch. Write returns how many of the
// queued writes, in their order, took effect: all of them, or those before the first that cannot
// be made; the game is then left as making the writes one at a time, in that order, leaves it.
//
// What is written: one call per stretch of one memory protection (the platform may re-protect a
// whole call from its first page), from the first to the last byte that queued writes touch in
// it, in address order. Every byte of a call comes from the held read or from a queued write, so
// bytes that could not be read are never written.
//
// When a call fails: the byte where it stopped is looked for with probes that write back what
// the game holds already (so they change nothing), and after a call with a refusing byte no
// further call of the pass is made. The first write in queue order that cannot be made is found
// from there: before it, a write over bytes whose writability no call has told goes out in a
// call of its own, in queue order. Then only the bytes that calls really wrote (by the
// platform's own count) are set to what writing one at a time leaves, and the write that stops
// the step goes out on its own, as writing one at a time makes it (a platform that copies part
// of a call leaves that part). A game that has gone gets no further call: the first write over
// bytes the failed call did not write stops the step. A refused page takes a handful of calls,
// so the hold stays short.
//
// Allocation: the constructor makes the per-byte buffers (touched only after a failed call) and
// room for the lists. While held, a list grows only past that room (more than 64 readable ranges
// or calls of the first pass, more than 256 calls that wrote), and each stretch's protections
// come in a new list from CGameMemory::ProtectionRuns. Growing can only throw, and a throw lets
// the game go (see CPausedEdit).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/ProcessPort.h"
#include "gamelink/WriteBatch.h"

class CGameMemory;
class CMemorySnapshot;

class CHeldWriteBack {
public:
    CHeldWriteBack(std::uint32_t begin, std::uint32_t length);

    // The region as the held read found it.
    void KeepOriginal(const CMemorySnapshot& region);

    // Writes the batch (already applied to `region`) back; how many of its writes, in their
    // order, took effect.
    std::size_t Write(CGameMemory& memory, const CMemorySnapshot& region, const CWriteBatch& batch);

private:
    using Range = tarvix::MemoryRange;
    using Queued = CWriteBatch::Write;

    // What one call did: `end` is past the last byte it really wrote.
    struct Sent {
        bool ok;
        std::uint32_t end;
    };

    // The first pass's calls: per readable range of the copy, its touched stretch, cut where the
    // protection changes, each cut piece trimmed to its touched bytes.
    void PlanFirstPass(CGameMemory& memory, const CMemorySnapshot& region,
                       const std::vector<Queued>& writes);
    void TrimPieces(const std::vector<Queued>& writes, std::size_t first);
    // Makes the first pass's calls; false when all of them succeeded, true after a failure, with
    // the picture drawn and each refusing byte found marked.
    bool FirstPassFailed(CGameMemory& memory, const CMemorySnapshot& region,
                         const CWriteBatch& batch);
    // After the first failed call: each byte's state, and what the game holds, from what the
    // calls so far wrote.
    void DrawPicture(const CMemorySnapshot& region, const std::vector<Queued>& writes);

    // One call of `data` over `range`. What it wrote goes into m_written and, with `picture`
    // (every call after the first failed one), into m_gameHolds and m_byteState.
    Sent Send(CGameMemory& memory, Range range, const std::uint8_t* data, bool picture);
    Sent SendQueued(CGameMemory& memory, const CWriteBatch& batch, const Queued& write);

    // Looks for refusing bytes in the part of a failed call that it did not write, a few at
    // most, and marks the rest unknown; true when one was found.
    bool FindRefused(CGameMemory& memory, Range rest);
    // The first byte of [begin, end) that refuses a write, or `end` when none does.
    std::uint32_t FirstRefusingByte(CGameMemory& memory, std::uint32_t begin, std::uint32_t end);
    void MarkUnknown(Range range);
    // The index of the first queued write that cannot be made; writes.size() when all can.
    std::size_t FirstFailingWrite(CGameMemory& memory, const CWriteBatch& batch);
    // Sets every byte that calls wrote to what writing one at a time leaves after `made` writes.
    void Settle(CGameMemory& memory, const CWriteBatch& batch, std::size_t made);
    void MergeWritten();

    // The first touched byte of [begin, end), or end.
    std::uint32_t FirstTouched(std::uint32_t begin, std::uint32_t end) const;
    bool AnyByteIs(const Queued& write, std::uint8_t flag) const;
    std::uint8_t* At(std::unique_ptr<std::uint8_t[]>& bytes, std::uint32_t address) {
        return &bytes[address - m_begin];
    }

    std::uint32_t m_begin;
    std::uint32_t m_length;
    std::vector<std::uint8_t> m_original;  // the held read
    // Needed only after a failed call: allocated beforehand but left untouched, so that the
    // system gives them pages only when a failure uses them.
    std::unique_ptr<std::uint8_t[]> m_gameHolds;   // what the game holds, as the calls tell
    std::unique_ptr<std::uint8_t[]> m_oneAtATime;  // what writing one at a time leaves
    std::unique_ptr<std::uint8_t[]> m_byteState;   // touched, written, refused, unknown
    std::vector<Range> m_readable;   // the copy's readable ranges, cut at the relocation boundary
    std::vector<Range> m_touched;    // per readable range: first to last touched byte
    std::vector<Range> m_firstPass;  // the calls, in address order
    std::vector<Range> m_trimmed;    // the pieces of one cut stretch, while they are trimmed
    std::vector<Range> m_written;    // what each call, probes included, wrote
    std::vector<Range> m_writtenMerged;  // m_written sorted and merged
    bool m_bGameGone = false;
};
