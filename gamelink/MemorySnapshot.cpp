#include "gamelink/MemorySnapshot.h"

#include <algorithm>

#include "framework/Platform.h"
#include "gamelink/LittleEndian.h"

bool CMemorySnapshot::Contains(std::uint32_t address, std::uint32_t length) const {
    return address >= m_begin && length <= m_bytes.size() &&
           address - m_begin <= m_bytes.size() - length;
}

bool CMemorySnapshot::IsReadable(std::uint32_t address, std::uint32_t length) const {
    if (!Contains(address, length)) return false;
    std::uint64_t end = static_cast<std::uint64_t>(address) + length;
    for (const tarvix::MemoryRange& range : m_readable) {
        if (address >= range.begin && end <= range.end) return true;
        if (range.begin > address) break;
    }
    return false;
}

std::uint8_t CMemorySnapshot::Byte(std::uint32_t address) const {
    return IsReadable(address, 1) ? *Data(address) : 0;
}

std::uint16_t CMemorySnapshot::Word(std::uint32_t address) const {
    return IsReadable(address, 2) ? LoadLittleEndian16(Data(address)) : 0;
}

std::uint32_t CMemorySnapshot::Dword(std::uint32_t address) const {
    return IsReadable(address, 4) ? LoadLittleEndian32(Data(address)) : 0;
}

void CMemorySnapshot::Apply(std::uint32_t address, const void* data, std::uint32_t length) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    for (std::uint32_t i = 0; i < length; ++i) {
        if (Contains(address + i, 1)) m_bytes[address + i - m_begin] = bytes[i];
    }
}

void CMemorySnapshot::FillFrom(tarvix::ProcessHandle process, std::uint32_t address,
                               std::uint32_t length, std::uint32_t processAddress) {
    if (length == 0 || !Contains(address, length)) return;
    tarvix::IProcessPort& port = tarvix::ProcessPort();
    std::uint8_t* target = &m_bytes[address - m_begin];
    if (port.Read(process, processAddress, target, length)) {
        MarkReadable(address, address + length);
        return;
    }
    std::fill(target, target + length, 0);
    std::uint32_t processEnd = processAddress + length;
    for (const tarvix::MemoryRange& range :
         port.ReadableRanges(process, processAddress, processEnd)) {
        std::uint32_t begin = std::max(range.begin, processAddress);
        std::uint32_t end = std::min(range.end, processEnd);
        if (begin >= end) continue;
        std::uint8_t* part = target + (begin - processAddress);
        if (port.Read(process, begin, part, end - begin)) {
            MarkReadable(address + (begin - processAddress), address + (end - processAddress));
        } else {
            std::fill(part, part + (end - begin), 0);
        }
    }
}

void CMemorySnapshot::MarkReadable(std::uint32_t begin, std::uint32_t end) {
    m_readable.push_back({begin, end});
    std::sort(m_readable.begin(), m_readable.end(),
              [](const tarvix::MemoryRange& a, const tarvix::MemoryRange& b) {
                  return a.begin < b.begin;
              });
    std::vector<tarvix::MemoryRange> merged;
    for (const tarvix::MemoryRange& range : m_readable) {
        if (!merged.empty() && range.begin <= merged.back().end) {
            merged.back().end = std::max(merged.back().end, range.end);
        } else {
            merged.push_back(range);
        }
    }
    m_readable = std::move(merged);
}
