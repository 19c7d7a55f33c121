#pragma once
// The landscape commands' walks done the plain way: one value read or written per call, on a
// game the caller has attached `m` to. Tests compare the trainer's writes with these; the
// benchmarks count their calls. The layout is stated here again on purpose.
#include <cstdint>
#include <functional>

#include "gamelink/GameMemory.h"

namespace reference {

inline bool Surface(std::uint8_t t) { return t == 0x00 || t == 0x01; }
inline int TypeNumber(std::uint8_t t) { return t == 0xFF ? 0 : 1 + ((t >> 2) & 7); }
inline bool ZeroQword(CGameMemory& m, std::uint32_t a) {
    return m.ReadDword(a) == 0 && m.ReadDword(a + 4) == 0;
}

inline void OwnAllLand(CGameMemory& m) {
    std::uint32_t a = 24;
    for (;;) {
        std::uint8_t t = m.ReadByte(a);
        if (Surface(t)) {
            std::uint8_t n = m.ReadByte(a + 8);
            if (n < 0x04 || n > 0x07) {
                if (!m.WriteByte(a + 7, 0x20)) return;
            } else if (m.ReadByte(a + 9) & 0x80) {
                a += 8;
            }
        } else if (t >= 0x04 && t <= 0x07) {
            if (Surface(m.ReadByte(a + 8))) a += 8;
        }
        a += 8;
        if (ZeroQword(m, a) || a >= 0x17FFF7) return;
    }
}

inline void ZeroAllClearances(CGameMemory& m, std::uint32_t start) {
    std::uint32_t a = start != 0 ? start : 0x10;
    if (a >= 0x17FFF7) return;
    for (;;) {
        std::uint8_t t = m.ReadByte(a);
        std::uint8_t b = m.ReadByte(a + 2);
        if (!Surface(t) && b != 0xFF && !m.WriteByte(a + 3, 0)) return;
        a += 8;
        if (ZeroQword(m, a) || a >= 0x17FFF7) return;
    }
}

inline void RemovePropertyBoundary(CGameMemory& m) {
    std::uint32_t a = 24;
    for (;;) {
        if (Surface(m.ReadByte(a))) {
            std::uint8_t o = m.ReadByte(a + 7);
            int w = -1;
            if (o >= 0x01 && o <= 0x0F) w = 0x00;
            if (o >= 0x11 && o <= 0x1F) w = 0x10;
            if (o >= 0x21 && o <= 0x2F) w = 0x20;
            if (o >= 0x81 && o <= 0x8F) w = 0x80;
            if (w >= 0 && !m.WriteByte(a + 7, static_cast<std::uint8_t>(w))) return;
        }
        a += 8;
        if (ZeroQword(m, a) || a >= 0x17FFF7) return;
    }
}

// One rule of the last items at a; false when a write failed.
using Rule = std::function<bool(CGameMemory&, std::uint32_t)>;

inline void LastItems(CGameMemory& m, std::uint32_t s, const Rule& rule) {
    if (s >= 0x17FFF7) return;
    std::uint32_t a = s;
    for (;;) {
        if (!rule(m, a)) return;
        a += 8;
        if (m.ReadDword(a) == 0 || a >= 0x17FFF7) return;
    }
}

// Build Thru, Stack, Move (to base) and Sink: what is written in bytes, wrapping as bytes do,
// except where the decided rule keeps an element whose heights would leave 0 to 255.
inline Rule Heights(int mode, int base = 0) {
    return [mode, base](CGameMemory& m, std::uint32_t a) {
        std::uint8_t t = m.ReadByte(a);
        std::uint8_t b = m.ReadByte(a + 2);
        if (Surface(t) || b == 0xFF) return true;
        std::uint8_t c = m.ReadByte(a + 3);
        if (mode == 0) return m.WriteByte(a + 3, 0);
        int nb = mode == 1 ? c : mode == 2 ? base : 2;
        int nc = nb + (c - b);
        if (nb > 255 || nc < 0 || nc > 255) return true;
        return m.WriteByte(a + 2, static_cast<std::uint8_t>(nb)) &&
               m.WriteByte(a + 3, static_cast<std::uint8_t>(nc));
    };
}

inline Rule BuildRoads() {
    return [](CGameMemory& m, std::uint32_t a) {
        std::uint8_t t = m.ReadByte(a);
        if (t < 0x04 || t > 0x06 || m.ReadByte(a + 2) == 0xFF) return true;
        return m.WriteByte(a, 0x06) && m.WriteByte(a + 4, 0x40);
    };
}

inline Rule DoubleWidePaths() {
    return [](CGameMemory& m, std::uint32_t a) {
        if (TypeNumber(m.ReadByte(a)) != 2 || (m.ReadByte(a + 4) & 7) != 0) return true;
        for (std::uint32_t i = a - 8; i >= 0x10; i -= 8) {
            if (Surface(m.ReadByte(i))) {
                std::uint8_t s = m.ReadByte(i + 2);
                if (s + 8 > 255) return true;
                return m.WriteByte(a + 2, s) &&
                       m.WriteByte(a + 3, static_cast<std::uint8_t>(s + 8));
            }
        }
        return true;
    };
}

inline Rule IndestructibleTrack() {
    return [](CGameMemory& m, std::uint32_t a) {
        if (TypeNumber(m.ReadByte(a)) != 3) return true;
        return m.WriteByte(a + 1, static_cast<std::uint8_t>(m.ReadByte(a + 1) | 0x40));
    };
}

inline Rule Rotate(int kind, std::uint8_t type, std::uint8_t& met) {
    return [kind, type, &met](CGameMemory& m, std::uint32_t a) {
        if (TypeNumber(m.ReadByte(a)) != 5) return true;
        met = m.ReadByte(a + 4);
        return met != kind || m.WriteByte(a, type);
    };
}

}  // namespace reference
