#pragma once
// The Park menu's commands that write one fixed byte, a row each, and the bytes only they write.
#include <cstdint>

#include "gamelink/GameByteCommand.h"
#include "res/resource.h"

// Relative game address of the loan's interest rate, percent a year.
constexpr std::uint32_t kInterestRateAddress = 0x3F2FA2;

inline constexpr GameByteCommand kParkByteCommands[] = {
    {ID_PARK_ZERO_INTEREST, kInterestRateAddress, 0, "Interest Rate Set to Zero"},
};
