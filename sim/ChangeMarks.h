#pragma once
// Which bytes of the game memory changed lately from outside SimPark (the trainer's writes), so
// that the view can highlight the values they hold. SimPark's own writes are told to it by the
// image, so the park's own ticking never counts as a change.
//
// A section of the view asks, for each value it draws, whether it changed, and draws it with
// CPainter::Value (ParkView.cpp), which highlights it while it did:
//   paint.Value(x, y, text, marks.Changed(address, 2));                // one value
//   marks.ChangedField(first, recordSize, records, fieldOffset, size)  // a field of a table
#include <cstdint>
#include <map>
#include <vector>

#include "sim/GameImage.h"

namespace sim {

class CChangeMarks : public IOwnWrites {
public:
    // How long a change stays marked.
    static constexpr std::uint32_t kHoldMs = 4000;

    // Watches the `size` bytes at `memory`, the game addresses from `begin` on; what they hold
    // now counts as seen.
    void Watch(const std::uint8_t* memory, std::uint32_t begin, std::uint32_t size);
    // Marks each byte that differs from what was last seen, at `now` (milliseconds), and forgets
    // marks older than kHoldMs. The view calls it before it draws.
    void Look(std::uint32_t now);

    // A byte of [address, address + length) changed within kHoldMs before the last Look.
    bool Changed(std::uint32_t address, std::uint32_t length) const;
    // The same for the field [offset, offset + length) of any of `count` records of `stride`
    // bytes from `first`.
    bool ChangedField(std::uint32_t first, std::uint32_t stride, std::uint32_t count,
                      std::uint32_t offset, std::uint32_t length) const;

    // Told before SimPark writes the bytes, so that a change from outside that the write would
    // cover before the next look is still marked.
    void OwnWrite(std::uint32_t address, const void* data, std::uint32_t length) override;
    // Bytes that SimPark's own threads change without telling (--busy's counters) are never
    // marked.
    using Unmarked = bool (*)(std::uint32_t address);
    void Ignore(Unmarked unmarked) { m_unmarked = unmarked; }

private:
    const std::uint8_t* m_pMemory = nullptr;
    std::uint32_t m_begin = 0;
    std::vector<std::uint8_t> m_seen;
    std::map<std::uint32_t, std::uint32_t> m_changedAt;  // address: when it changed
    std::vector<std::uint32_t> m_overwritten;  // changed from outside, then written by SimPark
    std::uint32_t m_now = 0;
    Unmarked m_unmarked = nullptr;
};

}  // namespace sim
