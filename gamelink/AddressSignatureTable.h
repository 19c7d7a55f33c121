#pragma once
// Where the game build keeps what the trainer needs: found by signature, or a version's default.
#include <cstdint>

#include "gamelink/GameAddress.h"

// The four-byte constant that the game builds carry in the cash-reading instruction that row 0's
// signature matches; Freeze Cash writes it back when the freeze ends.
constexpr std::uint32_t kCashInstructionConstant = 0xF4EC9621;

// Freeze Cash writes over that code: mov eax, 50000000 and seven nops, so that the game reads
// $5,000,000 whatever it holds. The scan takes these bytes for row 0 too: the patch stays when a
// trainer ends, and the next one must find the site to undo it.
constexpr int kCashPatchLength = 12;
constexpr std::uint8_t kFrozenCashCode[kCashPatchLength] = {0xB8, 0x80, 0xF0, 0xFA, 0x02, 0x90,
                                                            0x90, 0x90, 0x90, 0x90, 0x90, 0x90};

constexpr int kSignatureRowCount = 10;
constexpr int kSignatureLength = 8;
constexpr int kGameVersionCount = 4;

// Rows other subsystems read.
constexpr int kFreezeCashRow = 0;
constexpr int kLandToolSizeRow = 1;
constexpr int kFirstShowTextRow = 2;
constexpr int kLastShowTextRow = 8;
constexpr int kGameDataBaseRow = 9;

enum GameVersion : std::int16_t {
    kVersionUK = 0,
    kVersionUS = 1,
    kVersionGerman = 2,
    kVersionDutch = 3,
};

struct AddressSignature {
    // Absolute, never relocated: the scan reads the game's process as it is.
    AbsoluteAddress foundAddress;
    std::uint32_t defaultAddress[kGameVersionCount];
    std::uint8_t signature[kSignatureLength];
    std::uint8_t textLength;
    std::int16_t occurrence;
};

extern AddressSignature AddressSignatureTable[kSignatureRowCount];
extern std::uint32_t GameDataBase;
extern std::int16_t g_nGameVersion;

// Puts the table, the base and the version back as the program starts with them.
void ResetAddressSignatureTable();
