#pragma once
// The peep list walks done the plain way: one value read or written per call, on a game the
// caller has attached `m` to. Tests compare the trainer's writes with these. The layout is stated
// here again on purpose. Also the guest options' bits, as the tests tick them in the dialog.
#include <cstdint>
#include <functional>

#include "gamelink/GameMemory.h"
#include "guests/GuestEvents.h"
#include "guests/GuestOptionsDlg.h"

namespace reference {

// The guest options, one bit each.
enum GuestOption {
    kHappy = 1 << 0,
    kEnergetic = 1 << 1,
    kNausea = 1 << 2,
    kHunger = 1 << 3,
    kThirst = 1 << 4,
    kBathroom = 1 << 5,
    kMacho = 1 << 6,
    kRich = 1 << 7,
    kPatient = 1 << 8,
    kAllOptions = (1 << 9) - 1,
};

inline void Choose(CGuestOptionsDlg& dlg, int options) {
    dlg.m_bMakeHappy = (options & kHappy) ? 1 : 0;
    dlg.m_bMakeEnergetic = (options & kEnergetic) ? 1 : 0;
    dlg.m_bReduceNausea = (options & kNausea) ? 1 : 0;
    dlg.m_bReduceHunger = (options & kHunger) ? 1 : 0;
    dlg.m_bReduceThirst = (options & kThirst) ? 1 : 0;
    dlg.m_bReduceBathroom = (options & kBathroom) ? 1 : 0;
    dlg.m_bMakeMacho = (options & kMacho) ? 1 : 0;
    dlg.m_bMakeRich = (options & kRich) ? 1 : 0;
    dlg.m_bMakePatient = (options & kPatient) ? 1 : 0;
}

// What a command does to the record at a; false when a write failed.
using Act = std::function<bool(CGameMemory&, std::uint32_t)>;

// The fuzz build's lower bound, as the trainer's walk is built there.
#ifdef TARVIX_PEEP_WALK_BOUND
constexpr int kWalkBound = TARVIX_PEEP_WALK_BOUND;
#else
constexpr int kWalkBound = 10000;
#endif

// At most 10,000 records from the list's head. Attaching afresh per record would serve only to
// notice a game that has gone; the reference game stays, so this attaches once. Stops at the first
// failed write, false then.
inline bool PeepWalk(CGameMemory& m, bool staff, const Act& act) {
    std::uint16_t h = m.ReadWord(0x3F1018);
    if (h == 0xFFFF) return true;
    std::uint32_t a = 0x180014 + 256 * h;
    for (int counter = 1;;) {
        std::uint8_t k = m.ReadByte(a + 0x2D);
        bool person = m.ReadByte(a) == 1;
        bool guest = person && (k == 0 || !((k >= 1 && k <= 15) || k == 20));
        bool staffMember = person && k >= 1 && k <= 11;
        if ((staff ? staffMember : guest) && !act(m, a)) return false;
        std::uint16_t n = m.ReadWord(a + 4);
        if (n == 0xFFFF) return true;
        a = 0x180014 + 256 * n;
        if (++counter > kWalkBound) return true;
    }
}

inline Act GuestOptions(int o) {
    return [o](CGameMemory& m, std::uint32_t a) {
        if ((o & kHappy) && !m.WriteWord(a + 0x3A, 0xFFFF)) return false;
        if ((o & kEnergetic) && !m.WriteWord(a + 0x38, 0xFEFE)) return false;
        if ((o & kNausea) && !m.WriteWord(a + 0x3C, 0)) return false;
        if ((o & kHunger) && !m.WriteByte(a + 0x3E, 0xFF)) return false;
        if ((o & kThirst) && !m.WriteByte(a + 0x3F, 0xFF)) return false;
        if ((o & kBathroom) && !m.WriteByte(a + 0x40, 0)) return false;
        if ((o & kMacho) && !(m.WriteByte(a + 0x43, 0xF0) && m.WriteByte(a + 0x44, 3))) {
            return false;
        }
        if ((o & kRich) && !m.WriteDword(a + 0xA0, 10000)) return false;
        if (o & kPatient) {
            std::uint8_t s = m.ReadByte(a + 0x2B);
            if (s == 6 || s == 8) {
                if (!(o & kHappy) && m.ReadByte(a + 0x3A) < 0x7F &&
                    !m.WriteWord(a + 0x3A, 0x7F7F)) {
                    return false;
                }
                if (s == 6 && !m.WriteDword(a + 0x7A, 0)) return false;
            }
        }
        return true;
    };
}

inline Act GiveMaps() {
    return [](CGameMemory& m, std::uint32_t a) {
        return m.WriteByte(a + 0xFC, m.ReadByte(a + 0xFC) | 4);
    };
}

// Draws from the trainer's generator, as the command does: seed it alike before each walk.
inline Act GiveBalloons() {
    return [](CGameMemory& m, std::uint32_t a) {
        std::uint8_t f = m.ReadByte(a + 0xFC);
        return m.WriteByte(a + 0xF6, static_cast<std::uint8_t>(RandomUpTo(32))) &&
               m.WriteByte(a + 0xFC, f | 1);
    };
}

inline Act FastStaff() {
    return [](CGameMemory& m, std::uint32_t a) { return m.WriteWord(a + 0x38, 0x00FF); };
}

inline Act MakeHungry() {
    return [](CGameMemory& m, std::uint32_t a) { return m.WriteWord(a + 0x3E, 0); };
}

inline Act MakeLeave() {
    return [](CGameMemory& m, std::uint32_t a) { return m.WriteByte(a + 0xC8, 1); };
}

inline Act StartEpidemic() {
    return [](CGameMemory& m, std::uint32_t a) {
        return m.WriteWord(a + 0x3C, 0xFFFF) && m.WriteByte(a + 0x40, 0xFF);
    };
}

inline Act StartRiot() {
    return [](CGameMemory& m, std::uint32_t a) {
        return m.WriteByte(a + 0xF3, 9) && m.WriteByte(a + 0xC9, 2);
    };
}

inline Act StartCombustion() {
    return [](CGameMemory& m, std::uint32_t a) { return m.WriteByte(a + 0xCA, 4); };
}

inline Act StopDisaster() {
    return [](CGameMemory& m, std::uint32_t a) {
        return m.WriteByte(a + 0xCA, 0) && m.WriteWord(a + 0x3C, 0) && m.WriteByte(a + 0x40, 0) &&
               m.WriteByte(a + 0xF3, 0) && m.WriteByte(a + 0xC9, 0);
    };
}

}  // namespace reference
