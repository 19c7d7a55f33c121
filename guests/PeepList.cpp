#include "guests/PeepList.h"

#include "gamelink/GameMemory.h"
#include "gamelink/LittleEndian.h"

namespace {

// The table and the first index after it, in one read.
constexpr std::uint32_t kListRegionLength = kPeepListHeadAddress + 2 - kPeepRecordsAddress;

bool InTable(std::uint32_t record) { return record < kPeepTableEnd; }

// The record that holds `address`, for addresses within a record of the list.
std::uint32_t RecordOf(std::uint32_t address) {
    return address - (address - kPeepRecordsAddress) % kPeepRecordSize;
}

// What the per-record attach would have noticed: the game is gone. Warns as it would.
bool GameHasGone() {
    CGameMemory check;
    return !check.EnsureAttached(true);
}

}  // namespace

CPeepList::CPeepList(CGameMemory& memory)
    : m_memory(memory), m_table(memory, kPeepRecordsAddress, kListRegionLength) {}

const CMemorySnapshot& CPeepList::SnapshotOf(std::uint32_t address) const {
    if (m_table.Region().Contains(address, 1)) return m_table.Region();
    auto found = m_outside.find(RecordOf(address));
    // Every record the walk reaches is loaded before it is read; anything else reads as 0.
    return found != m_outside.end() ? found->second : m_table.Region();
}

std::uint8_t CPeepList::Byte(std::uint32_t address) const {
    return SnapshotOf(address).Byte(address);
}

std::uint16_t CPeepList::Word(std::uint32_t address) const {
    return SnapshotOf(address).Word(address);
}

std::uint32_t CPeepList::Dword(std::uint32_t address) const {
    return SnapshotOf(address).Dword(address);
}

void CPeepList::Apply(std::uint32_t address, const void* data, std::uint32_t length) {
    // The table's copy sees the write through the edit; a record beyond it through its own copy.
    auto found = m_outside.find(RecordOf(address));
    if (found != m_outside.end()) found->second.Apply(address, data, length);
}

void CPeepList::AddByte(std::uint32_t address, std::uint8_t value) {
    ++m_nQueued;
    m_table.AddByte(address, value);
    Apply(address, &value, 1);
}

void CPeepList::AddWord(std::uint32_t address, std::uint16_t value) {
    ++m_nQueued;
    m_table.AddWord(address, value);
    std::uint8_t bytes[2];
    StoreLittleEndian16(bytes, value);
    Apply(address, bytes, 2);
}

void CPeepList::AddDword(std::uint32_t address, std::uint32_t value) {
    ++m_nQueued;
    m_table.AddDword(address, value);
    std::uint8_t bytes[4];
    StoreLittleEndian32(bytes, value);
    Apply(address, bytes, 4);
}

void CPeepList::LoadRecord(std::uint32_t record) {
    if (InTable(record) || m_outside.count(record) != 0) return;
    m_outside.emplace(record, m_memory.ReadBlock(record, kPeepRecordSize));
}

int CPeepList::Walk(const std::function<void(std::uint32_t record)>& visit) {
    std::uint16_t index = Word(kPeepListHeadAddress);
    if (index == kPeepListEnd) return 0;
    std::uint32_t record = PeepRecordAddress(index);
    for (int visits = 1;; ++visits) {
        LoadRecord(record);
        visit(record);
        std::uint16_t next = Word(record + kPeepNextOffset);
        if (next == kPeepListEnd || visits >= kPeepWalkBound) return visits;
        record = PeepRecordAddress(next);
    }
}

void CPeepList::ClearBeforeNextWrite(std::int32_t& field) {
    // Clearing again later changes nothing: the first place decides.
    for (const auto& clear : m_clears) {
        if (clear.first == &field) return;
    }
    m_clears.emplace_back(&field, m_nQueued);
}

bool CPeepList::Commit() {
    bool ok = m_table.Commit();
    // Writing one at a time stops at the failed write, having cleared what comes before it.
    const std::size_t reached = WritesMade();
    for (const auto& [field, before] : m_clears) {
        if (before <= reached) *field = 0;
    }
    m_clears.clear();
    return ok;
}

std::uint8_t ClassifyGuestSlot(const CPeepList& list, std::uint32_t record) {
    if (list.Byte(record + kPeepRecordKindOffset) != kPersonRecord) return 0;
    std::uint8_t kind = list.Byte(record + kPeepPersonKindOffset);
    if (kind == 0) return 1;
    if (kind <= kLastNonGuestKind || kind == kOtherNonGuestKind) return 0;
    return 1;
}

std::uint8_t IsStaffSlot(const CPeepList& list, std::uint32_t record) {
    if (list.Byte(record + kPeepRecordKindOffset) != kPersonRecord) return 0;
    std::uint8_t kind = list.Byte(record + kPeepPersonKindOffset);
    return kind >= kFirstStaffKind && kind <= kLastStaffKind ? 1 : 0;
}

PeepWalkResult WalkPeepList(PeepClassifier classify,
                            const std::function<void(CPeepList&, std::uint32_t)>& act) {
    CGameMemory memory;
    if (!memory.EnsureAttached(true)) return PeepWalkResult::kNotAttached;
    bool ok;
    bool seenSinceRead;
    {
        CPeepList list(memory);
        bool headReadable = list.IsHeadReadable();
        int visited = list.Walk([&](std::uint32_t record) {
            if (classify(list, record) == 1) act(list, record);
        });
        ok = list.Commit();
        // Writes that went through show the game still there after the read; with none to make,
        // nothing does, and the per-record attach would have met a game gone meanwhile.
        seenSinceRead = headReadable && (visited == 0 || list.WritesQueued() > 0);
    }
    // The game has been let go. A list that could not be read, a write that failed, or a walk
    // that wrote nothing may hide a game that has gone: the user then hears what the per-record
    // attach would have said.
    if ((!ok || !seenSinceRead) && GameHasGone()) return PeepWalkResult::kGameLost;
    if (!ok) {
        memory.ReportCommandFailure(false);
        return PeepWalkResult::kWriteFailed;
    }
    return PeepWalkResult::kDone;
}
