#pragma once
// The two kinds of game address. A plain number is a game address under the relocation rule:
// below 0x500000 it is relative to GameDataBase. An AbsoluteAddress (what the signature scan
// finds, and the defaults it falls back to) names a place in the game's process as it is and is
// never relocated, wherever it lies.
#include <cstdint>

struct AbsoluteAddress {
    std::uint32_t value = 0;

    // 0 names no place: a row that the scan did not find.
    constexpr bool IsKnown() const { return value != 0; }
    constexpr bool operator==(const AbsoluteAddress&) const = default;
};

constexpr AbsoluteAddress operator+(AbsoluteAddress address, std::uint32_t offset) {
    return AbsoluteAddress{address.value + offset};
}
