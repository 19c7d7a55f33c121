#pragma once
// The peep list held still and read in one snapshot, the one walk over it that every guest and
// staff command makes, and the classifiers that pick the records a command acts on.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "gamelink/MemorySnapshot.h"
#include "gamelink/PausedEdit.h"
#include "guests/PeepRecord.h"

class CGameMemory;

class CPeepList {
public:
    // Holds the game and reads the record table and the list's first index.
    explicit CPeepList(CGameMemory& memory);

    // What a read of the game would give now, the writes queued so far included.
    std::uint8_t Byte(std::uint32_t address) const;
    std::uint16_t Word(std::uint32_t address) const;
    std::uint32_t Dword(std::uint32_t address) const;

    // Writes queued in their order, made by Commit.
    void AddByte(std::uint32_t address, std::uint8_t value);
    void AddWord(std::uint32_t address, std::uint16_t value);
    void AddDword(std::uint32_t address, std::uint32_t value);

    // Calls visit(record) for each record in list order: from the first index to the end
    // marker, at most kPeepWalkBound records. An unreadable index reads as 0, as a failed read
    // gives, and so goes on at record 0. Gives the number of records visited.
    int Walk(const std::function<void(std::uint32_t record)>& visit);

    // Clears `field` (a dialog option) where the one-at-a-time walk would: just before the next
    // write queued, and so only when the writes reach that one. Done by Commit.
    void ClearBeforeNextWrite(std::int32_t& field);

    // Makes the queued writes, lets the game go and clears the fields the writes reached; false
    // at the first failed write.
    bool Commit();
    std::size_t WritesQueued() const { return m_nQueued; }
    // After Commit: the writes made, in queue order, before the first that failed.
    std::size_t WritesMade() const { return m_table.WritesMade(); }

    bool IsHeadReadable() const { return m_table.Region().IsReadable(kPeepListHeadAddress, 2); }

private:
    // A record beyond the table, read where it points when the walk first reaches it.
    void LoadRecord(std::uint32_t record);
    const CMemorySnapshot& SnapshotOf(std::uint32_t address) const;
    void Apply(std::uint32_t address, const void* data, std::uint32_t length);

    CGameMemory& m_memory;
    CPausedEdit m_table;
    std::map<std::uint32_t, CMemorySnapshot> m_outside;  // by record address
    std::size_t m_nQueued = 0;
    // Each field to clear, with the index of the write it comes before; the first time only.
    std::vector<std::pair<std::int32_t*, std::size_t>> m_clears;
};

// Classifiers: 1 when the record at `record` is one the command acts on, 0 otherwise. Whether
// the game is still there is checked once per walk, by WalkPeepList, rather than per record.
std::uint8_t ClassifyGuestSlot(const CPeepList& list, std::uint32_t record);
std::uint8_t IsStaffSlot(const CPeepList& list, std::uint32_t record);

enum class PeepWalkResult {
    kNotAttached,  // the game could not be reached; the user has been warned
    kGameLost,     // the game went away during the walk; the user has been warned
    kWriteFailed,  // a write failed; the failure has been reported
    kDone,         // the walk ended at the end of the list or at its bound
};

using PeepClassifier = std::uint8_t (*)(const CPeepList&, std::uint32_t);

// The frame of every walk: attach, hold and read the list, act(list, record) on each record
// that `classify` accepts, write back, let go, and only then report.
PeepWalkResult WalkPeepList(PeepClassifier classify,
                            const std::function<void(CPeepList&, std::uint32_t)>& act);
