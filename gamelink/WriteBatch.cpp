#include "gamelink/WriteBatch.h"

#include "gamelink/GameMemory.h"
#include "gamelink/LittleEndian.h"
#include "gamelink/MemorySnapshot.h"

void CWriteBatch::Reserve(std::size_t writes) {
    const std::size_t writesBefore = m_writes.size();
    const std::size_t bytesBefore = m_bytes.size();
    if (m_writes.capacity() - writesBefore >= writes &&
        m_bytes.capacity() - bytesBefore >= 2 * writes) {
        return;  // the room is there, touched when it was made
    }
    // Growing the vectors through their size touches every page; clearing keeps the room.
    m_writes.resize(writesBefore + writes);
    m_bytes.resize(bytesBefore + 2 * writes);
    m_writes.resize(writesBefore);
    m_bytes.resize(bytesBefore);
}

void CWriteBatch::Add(AbsoluteAddress address, const void* data, std::uint32_t length) {
    Queue(Kind::Absolute, address.value, data, length);
}

void CWriteBatch::AddByte(AbsoluteAddress address, std::uint8_t value) { Add(address, &value, 1); }

void CWriteBatch::AddWord(std::uint32_t address, std::uint16_t value) {
    std::uint8_t bytes[2];
    StoreLittleEndian16(bytes, value);
    Add(address, bytes, 2);
}

void CWriteBatch::AddDword(std::uint32_t address, std::uint32_t value) {
    std::uint8_t bytes[4];
    StoreLittleEndian32(bytes, value);
    Add(address, bytes, 4);
}

bool CWriteBatch::Commit(CGameMemory& memory, CMemorySnapshot* pSnapshot) {
    bool ok = true;
    std::size_t first = 0;
    m_nMade = 0;
    // One hold for the step's writes, where it can be had: each write would hold on its own.
    CGameHold hold(memory, !m_writes.empty());
    while (ok && first < m_writes.size()) {
        // A run is a sequence of writes each starting where the one before ended, all relative
        // or all absolute.
        std::size_t last = first;
        const int side = Side(m_writes[first]);
        while (last + 1 < m_writes.size()) {
            const Write& here = m_writes[last];
            const Write& next = m_writes[last + 1];
            if (next.address != here.address + here.length) break;
            if (Side(next) != side) break;
            ++last;
        }
        ok = CommitRun(memory, pSnapshot, first, last);
        first = last + 1;
    }
    Clear();
    return ok;
}

void CWriteBatch::Clear() {
    m_writes.clear();
    m_bytes.clear();
}

int CWriteBatch::Side(const Write& write) {
    // From the boundary up both kinds name the same places.
    if (write.kind == Kind::Absolute || write.address >= kFirstAbsoluteAddress) return 1;
    return 0;
}

bool CWriteBatch::Send(CGameMemory& memory, CMemorySnapshot* pSnapshot, const Write& head,
                       std::uint32_t length) {
    const std::uint8_t* data = &m_bytes[head.offset];
    if (head.kind == Kind::Absolute) {
        if (!memory.WriteBytes(AbsoluteAddress{head.address}, data, length)) return false;
        // The snapshot is in relocated addresses: only from the boundary up is it the same place.
        if (pSnapshot != nullptr && head.address >= kFirstAbsoluteAddress) {
            pSnapshot->Apply(head.address, data, length);
        }
        return true;
    }
    if (!memory.WriteBytes(head.address, data, length)) return false;
    if (pSnapshot != nullptr) pSnapshot->Apply(head.address, data, length);
    return true;
}

bool CWriteBatch::CommitRun(CGameMemory& memory, CMemorySnapshot* pSnapshot, std::size_t first,
                            std::size_t last) {
    const Write& head = m_writes[first];
    const Write& tail = m_writes[last];
    if (Send(memory, pSnapshot, head, tail.offset + tail.length - head.offset)) {
        m_nMade = last + 1;
        return true;
    }
    if (first == last) return false;
    for (std::size_t i = first; i <= last; ++i) {
        if (!Send(memory, pSnapshot, m_writes[i], m_writes[i].length)) return false;
        m_nMade = i + 1;
    }
    return true;
}
