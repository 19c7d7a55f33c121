/*
 * Finds outside changes by comparing live memory with a private copy, m_seen, and stamping each
 * differing byte's address with the time of the look. OwnWrite puts SimPark's bytes into the copy
 * before they reach memory, so the next Look finds them equal. Changed and ChangedField measure
 * age from the last Look, not from the current time.
 */
#include "sim/ChangeMarks.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace sim {

namespace {

constexpr std::uint32_t kBlock = 4096;

}  // namespace

void CChangeMarks::Watch(const std::uint8_t* memory, std::uint32_t begin, std::uint32_t size) {
    m_pMemory = memory;
    m_begin = begin;
    m_seen.assign(memory, memory + size);
    m_changedAt.clear();
    m_overwritten.clear();
}

void CChangeMarks::Look(std::uint32_t now) {
    m_now = now;
    for (std::uint32_t address : m_overwritten) m_changedAt[address] = now;
    m_overwritten.clear();
    const std::uint32_t size = static_cast<std::uint32_t>(m_seen.size());
    const std::uint8_t* memory = m_pMemory;
    for (std::uint32_t block = 0; block < size; block += kBlock) {
        const std::uint32_t length = std::min(kBlock, size - block);
        if (std::memcmp(memory + block, m_seen.data() + block, length) == 0) continue;
        for (std::uint32_t i = block; i < block + length; ++i) {
            if (memory[i] == m_seen[i]) continue;
            m_seen[i] = memory[i];
            if (m_unmarked == nullptr || !m_unmarked(m_begin + i)) m_changedAt[m_begin + i] = now;
        }
    }
    for (auto it = m_changedAt.begin(); it != m_changedAt.end();) {
        // Unsigned subtraction keeps ages right when the millisecond count wraps: a mark at
        // 0xFFFFFF00 seen at 1000 is 1256 ms old and stays.
        it = now - it->second >= kHoldMs ? m_changedAt.erase(it) : std::next(it);
    }
}

bool CChangeMarks::Changed(std::uint32_t address, std::uint32_t length) const {
    auto it = m_changedAt.lower_bound(address);
    // Testing the first mark at or after `address` is enough, because Look has already erased the
    // expired ones.
    return it != m_changedAt.end() && it->first < address + length && m_now - it->second < kHoldMs;
}

bool CChangeMarks::ChangedField(std::uint32_t first, std::uint32_t stride, std::uint32_t count,
                                std::uint32_t offset, std::uint32_t length) const {
    const auto end = m_changedAt.lower_bound(first + stride * count);
    for (auto it = m_changedAt.lower_bound(first); it != end; ++it) {
        // The remainder drops the record number: with stride 0x260, a mark 0x3A2 past `first` is
        // offset 0x142 of the second record.
        const std::uint32_t at = (it->first - first) % stride;
        if (at >= offset && at < offset + length && m_now - it->second < kHoldMs) return true;
    }
    return false;
}

void CChangeMarks::OwnWrite(std::uint32_t address, const void* data, std::uint32_t length) {
    // The first test must precede the subtraction, which would wrap for an address below m_begin;
    // a write reaching past the end is ignored whole.
    if (address < m_begin || address - m_begin + length > m_seen.size()) return;
    const std::uint32_t at = address - m_begin;
    // A byte that differs from what was seen, before SimPark writes it, was changed from outside
    // since the last look: it is marked at the next look, though this write takes its place.
    for (std::uint32_t i = at; i < at + length; ++i) {
        if (m_pMemory[i] != m_seen[i] && (m_unmarked == nullptr || !m_unmarked(m_begin + i))) {
            m_overwritten.push_back(m_begin + i);
        }
    }
    std::memcpy(m_seen.data() + at, data, length);
}

}  // namespace sim
