#pragma once
// Finds the game's data base and the other table rows by scanning the game's memory.
#include <cstdint>

#include "gamelink/AddressSignatureTable.h"

// Scan bounds and block geometry of the search.
constexpr std::uint32_t kScanBegin = 0x400000;
constexpr std::uint32_t kScanLimit = 0xFFFFFF;
constexpr std::uint32_t kScanBlockSize = 496;
constexpr std::uint32_t kScanBlockStep = kScanBlockSize - (kSignatureLength - 1);
constexpr int kBaseWalkMaxSteps = 1000;

// Searches [first, end) for the row signatures from `row` on (row 0 by Freeze Cash's code as
// well as the game's); see the definition for the rules.
int MatchSignatures(const std::uint8_t* first, const std::uint8_t* end, int compareLength,
                    int& row);

// True when the table is complete: row 9 was found, or the chosen version's defaults were
// taken. The caller announces it; the game link posts nothing itself.
bool DiscoverAddresses();
// Asks for the version and takes its defaults for every row; false, with nothing changed, unless
// a version was picked and OK pressed.
bool ApplyVersionDefaults();
// Said when the running game does not hold the chosen version's base signature where that
// version keeps it: nothing is applied.
extern const char* const kNotThatVersionText;
bool IsZeroQword(std::uint32_t address);
