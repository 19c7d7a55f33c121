#pragma once
// Trams of new guests: the park's tram byte, the number of guests still to arrive.
#include <cstdint>

constexpr std::uint32_t kTramGuestsAddress = 0x3F1D45;

struct Tram {
    std::uint8_t guests;
    const char* arrival;  // the confirmation
};

constexpr Tram kHugeTram = {255, "Huge Tram Has Arrived!"};
constexpr Tram kLargeTram = {75, "Large Tram Has Arrived!"};
constexpr Tram kMediumTram = {50, "Medium Tram Has Arrived!"};
constexpr Tram kSmallTram = {16, "Small Tram Has Arrived!"};

// Through theGameMemory; confirmed only when the byte was written.
void SendTram(const Tram& tram);
