#pragma once
// Trams of new guests: the park's tram byte, the number of guests still to arrive, and the Trams
// menu's commands, a row each.
#include <cstdint>

#include "gamelink/GameByteCommand.h"
#include "res/resource.h"

constexpr std::uint32_t kTramGuestsAddress = 0x3F1D45;

inline constexpr GameByteCommand kTramCommands[] = {
    {ID_TRAM_HUGE, kTramGuestsAddress, 255, "Huge Tram Has Arrived!"},
    {ID_TRAM_LARGE, kTramGuestsAddress, 75, "Large Tram Has Arrived!"},
    {ID_TRAM_MEDIUM, kTramGuestsAddress, 50, "Medium Tram Has Arrived!"},
    {ID_TRAM_SMALL, kTramGuestsAddress, 16, "Small Tram Has Arrived!"},
};
