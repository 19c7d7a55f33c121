#pragma once
// One step's many writes inside one region of the game, made while the game is held still.
//
// The rule: a step that writes more than a handful of runs inside one region (a walk over the
// map-element store, the peep list or the ride slots) makes them through a CPausedEdit; a step
// of a few writes uses a CWriteBatch.
//
// Construct it on the region: it holds the game and reads the region. Read from it, queue the
// writes in their order (each is applied to the copy, so that later reads see it) and Commit.
// The game is held only for that read, the walk and the write-back. It is let go by Commit, and
// on every other path by the destructor, a throw in the constructor included; a crash of the
// trainer lets it go through the crash guard. So report failures and post messages after Commit.
//
// The copy and the write-back's buffers are allocated before the hold. What grows while held
// (the queue, a peep record beyond the table) can only throw, and a throw lets the game go.
//
// Commit writes the changed stretches back as CHeldWriteBack describes: every byte written comes
// from the held read or from a queued write, no call spans two memory protections, and after a
// failed call the game is left as writing one at a time would have left it. Where the game
// cannot be held, or a write falls where the copy could not be read, the writes go out as a
// CWriteBatch sends them.
#include <cstddef>
#include <cstdint>

#include "gamelink/GameMemory.h"
#include "gamelink/HeldWriteBack.h"
#include "gamelink/MemorySnapshot.h"
#include "gamelink/WriteBatch.h"

class CPausedEdit {
public:
    // The region in game addresses, relocated by the usual rule; at most kMaxSnapshotLength.
    // Room for `expectedWrites` queued writes is made before the game is held.
    CPausedEdit(CGameMemory& memory, std::uint32_t address, std::uint32_t length,
                std::size_t expectedWrites = 256);
    ~CPausedEdit();
    CPausedEdit(const CPausedEdit&) = delete;
    CPausedEdit& operator=(const CPausedEdit&) = delete;

    // The region as the game held it, with the writes queued so far.
    const CMemorySnapshot& Region() const { return m_region; }
    std::uint8_t Byte(std::uint32_t address) const { return m_region.Byte(address); }
    std::uint16_t Word(std::uint32_t address) const { return m_region.Word(address); }
    std::uint32_t Dword(std::uint32_t address) const { return m_region.Dword(address); }

    // Inline, as the batch's and the copy's: walks queue many writes while the game is held.
    // A copy in one piece never spans the relocation boundary, so a write inside it needs no
    // further look.
    void Add(std::uint32_t address, const void* data, std::uint32_t length) {
        m_batch.Add(address, data, length);
        if (!m_region.ApplyInWhole(address, data, length)) ApplyOutsideWhole(address, data, length);
    }
    void AddByte(std::uint32_t address, std::uint8_t value) {
        m_batch.AddByte(address, value);
        if (!m_region.ApplyInWhole(address, &value, 1)) ApplyOutsideWhole(address, &value, 1);
    }
    void AddWord(std::uint32_t address, std::uint16_t value);
    void AddDword(std::uint32_t address, std::uint32_t value);
    bool IsEmpty() const { return m_batch.IsEmpty(); }

    // Makes the queued writes and lets the game go; false at the first write that fails.
    bool Commit();
    // After Commit: how many of the queued writes, in their order, took effect: all of them, or
    // those before the first that failed, as writing one at a time would have left it.
    std::size_t WritesMade() const { return m_nMade; }

    bool IsHolding() const { return m_hold.IsHeld(); }

private:
    // The queue's room is kept from one edit to the next: making and touching megabytes of it
    // costs more than many a walk. An edit takes the kept queue, or a new one while another
    // edit has it.
    static CWriteBatch TakeQueue(std::size_t writes);
    // A write that Add could not apply to a copy read in one piece.
    void ApplyOutsideWhole(std::uint32_t address, const void* data, std::uint32_t length);

    CGameMemory& m_memory;
    CMemorySnapshot m_region;
    CHeldWriteBack m_writeBack;
    CWriteBatch m_batch;
    bool m_bWritesOutsideCopy = false;
    std::size_t m_nMade = 0;
    // The game held for the edit's life: last, taken once the buffers are there and let go
    // before they go, however the edit ends.
    CGameHold m_hold;
};
