#include "gamelink/WriteBatch.h"

#include "gamelink/GameMemory.h"
#include "gamelink/LittleEndian.h"
#include "gamelink/MemorySnapshot.h"

void CWriteBatch::Add(std::uint32_t address, const void* data, std::uint32_t length) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    m_writes.push_back({address, static_cast<std::uint32_t>(m_bytes.size()), length});
    m_bytes.insert(m_bytes.end(), bytes, bytes + length);
}

void CWriteBatch::AddByte(std::uint32_t address, std::uint8_t value) { Add(address, &value, 1); }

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
    while (ok && first < m_writes.size()) {
        // A run is a sequence of writes each starting where the one before ended, all on one
        // side of the relocation boundary.
        std::size_t last = first;
        bool relative = m_writes[first].address < kFirstAbsoluteAddress;
        while (last + 1 < m_writes.size()) {
            const Write& here = m_writes[last];
            const Write& next = m_writes[last + 1];
            if (next.address != here.address + here.length) break;
            if ((next.address < kFirstAbsoluteAddress) != relative) break;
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

bool CWriteBatch::CommitRun(CGameMemory& memory, CMemorySnapshot* pSnapshot, std::size_t first,
                            std::size_t last) {
    const Write& head = m_writes[first];
    const Write& tail = m_writes[last];
    std::uint32_t length = tail.offset + tail.length - head.offset;
    if (memory.WriteBytes(head.address, &m_bytes[head.offset], length)) {
        if (pSnapshot != nullptr) pSnapshot->Apply(head.address, &m_bytes[head.offset], length);
        return true;
    }
    if (first == last) return false;
    for (std::size_t i = first; i <= last; ++i) {
        const Write& write = m_writes[i];
        if (!memory.WriteBytes(write.address, &m_bytes[write.offset], write.length)) return false;
        if (pSnapshot != nullptr) pSnapshot->Apply(write.address, &m_bytes[write.offset], write.length);
    }
    return true;
}
