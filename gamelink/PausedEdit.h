#pragma once
// One step's many writes inside one region of the game, made while the game is held still.
//
// The rule: a step that writes more than a handful of runs inside one region (a walk over the
// map-element store, the peep list or the ride slots) makes them through a CPausedEdit; a step
// of a few writes uses a CWriteBatch.
//
// Construct it on the region: it holds the game and reads the region. Read from it, queue the
// writes in their order (each is applied to the copy, so that later reads see it) and Commit.
// The game is held only for that read, the walk and the write-back: Commit and the destructor
// let it go on every path, so report failures and post messages after Commit.
//
// Commit writes each changed stretch back in one call per readable range, the gaps between
// written bytes filled with the bytes read while the game was held. When a call fails, the
// writes are replayed in their order, halves of them per call until the failing write is found,
// and the bytes the failed calls may have left beyond it put back, so that the step stops at
// the same write and leaves the same bytes as writing one at a time would. Where the game
// cannot be held, or a write falls where the copy could not be read, the writes go out as a
// CWriteBatch sends them.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "gamelink/MemorySnapshot.h"
#include "gamelink/WriteBatch.h"

class CGameMemory;

class CPausedEdit {
public:
    // The region in game addresses, relocated by the usual rule.
    CPausedEdit(CGameMemory& memory, std::uint32_t address, std::uint32_t length);
    ~CPausedEdit();
    CPausedEdit(const CPausedEdit&) = delete;
    CPausedEdit& operator=(const CPausedEdit&) = delete;

    // The region as the game held it, with the writes queued so far.
    const CMemorySnapshot& Region() const { return m_region; }
    std::uint8_t Byte(std::uint32_t address) const { return m_region.Byte(address); }
    std::uint16_t Word(std::uint32_t address) const { return m_region.Word(address); }
    std::uint32_t Dword(std::uint32_t address) const { return m_region.Dword(address); }

    void Add(std::uint32_t address, const void* data, std::uint32_t length);
    void AddByte(std::uint32_t address, std::uint8_t value);
    void AddWord(std::uint32_t address, std::uint16_t value);
    void AddDword(std::uint32_t address, std::uint32_t value);
    bool IsEmpty() const { return m_batch.IsEmpty(); }

    // Makes the queued writes and lets the game go; false at the first write that fails.
    bool Commit();
    // After Commit: how many of the queued writes, in queue order, took effect (all of them on
    // success; on failure the count before the first failing one).
    // TEMPORARY stand-in on branch issue-18 until the paused edit's rewrite in main provides it.
    std::size_t WritesMade() const { return m_nWritesMade; }

    bool IsHolding() const { return m_bHeld; }

private:
    bool CommitHeld();
    bool ReplayAfterFailure(const std::vector<tarvix::MemoryRange>& ranges);
    // Writes [first, last) of the queue in order in few calls; the index of the first write
    // that fails, or last.
    std::size_t Replay(const std::vector<tarvix::MemoryRange>& ranges, std::size_t first,
                       std::size_t last);
    // Puts back [first, last) of the region (offsets) from m_expected.
    void Restore(std::uint32_t first, std::uint32_t last);
    void LetGo();

    CGameMemory& m_memory;
    CMemorySnapshot m_region;
    std::vector<std::uint8_t> m_original;  // the region as read
    // For a failed write-back: the region as writing one at a time leaves it so far, the bytes
    // of the call being made, and the bytes that may need putting back.
    std::vector<std::uint8_t> m_expected;
    std::vector<std::uint8_t> m_scratch;
    std::vector<std::uint8_t> m_stale;
    CWriteBatch m_batch;
    bool m_bHeld = false;
    bool m_bWritesOutsideCopy = false;
    std::size_t m_nWritesMade = 0;  // TEMPORARY, see WritesMade
};
