#pragma once
// The park options walk done the plain way: one value read or written per call, on a game the
// caller has attached `m` to. Tests compare the trainer's writes with it. The layout is stated
// here again on purpose.
#include <cstdint>

#include "gamelink/GameMemory.h"

namespace reference {

// The options, one bit each.
constexpr int kTrash = 1;
constexpr int kMow = 2;
constexpr int kWater = 4;

// From the store's first slot to the first zero dword or the store's end; stops at the first
// failed write, false then.
inline bool ParkOptions(CGameMemory& m, int options) {
    std::uint32_t e = 0x10;
    for (;;) {
        if (options & kTrash) {
            std::uint8_t t = m.ReadByte(e);
            if (t >= 0x04 && t <= 0x07 && m.ReadByte(e + 5) != 0) {
                std::uint8_t s = m.ReadByte(e + 7);
                if (s >= 0xF0 && s <= 0xFE && !m.WriteByte(e + 7, 0xFF)) return false;
            }
        }
        if (options & kMow) {
            std::uint8_t t = m.ReadByte(e);
            if ((t == 0x00 || t == 0x01) && !m.WriteByte(e + 6, 0)) return false;
        }
        if (options & kWater) {
            std::uint8_t t = m.ReadByte(e);
            std::uint8_t o = (t & 0x3C) == 0x0C ? m.ReadByte(e + 4) : 0;
            bool flower = (o >= 65 && o <= 77) || (o >= 172 && o <= 178) || o == 201 || o == 202;
            if ((t & 0x3C) == 0x0C && flower && !m.WriteByte(e + 5, 0)) return false;
        }
        e += 8;
        if (m.ReadDword(e) == 0 || e >= 0x17FFF7) return true;
    }
}

}  // namespace reference
