#pragma once
// The game's list of people, guests and staff alike: where it lies, the record layout, and the
// person kinds that tell guests from staff.
#include <cstdint>

// Relative game addresses. Record i starts kPeepRecordSize * i after record 0.
constexpr std::uint32_t kPeepRecordsAddress = 0x180014;
constexpr std::uint32_t kPeepRecordSize = 256;
// The table the list normally runs through; an index beyond it is read where it points.
constexpr std::uint32_t kPeepTableRecords = 10000;
constexpr std::uint32_t kPeepTableEnd = kPeepRecordsAddress + kPeepRecordSize * kPeepTableRecords;
constexpr std::uint32_t kPeepListHeadAddress = 0x3F1018;  // word: index of the first record

constexpr std::uint16_t kPeepListEnd = 0xFFFF;
// No walk visits more records than this, whatever the list's links say. The fuzz build lowers
// it: there a list that loops would otherwise cost ten thousand visits for a few input bytes.
#ifdef TARVIX_PEEP_WALK_BOUND
constexpr int kPeepWalkBound = TARVIX_PEEP_WALK_BOUND;
#else
constexpr int kPeepWalkBound = 10000;
#endif

constexpr std::uint32_t PeepRecordAddress(std::uint16_t index) {
    return kPeepRecordsAddress + kPeepRecordSize * index;
}

// Byte offsets within a record.
constexpr std::uint32_t kPeepRecordKindOffset = 0x00;  // kPersonRecord for guests and staff
constexpr std::uint32_t kPeepNextOffset = 0x04;        // word: index of the next record
constexpr std::uint32_t kPeepActivityOffset = 0x2B;
constexpr std::uint32_t kPeepPersonKindOffset = 0x2D;
constexpr std::uint32_t kPeepEnergyOffset = 0x38;     // written as a word
constexpr std::uint32_t kPeepHappinessOffset = 0x3A;  // written as a word
constexpr std::uint32_t kPeepNauseaOffset = 0x3C;     // written as a word
constexpr std::uint32_t kPeepHungerOffset = 0x3E;     // 0xFF: not hungry
constexpr std::uint32_t kPeepThirstOffset = 0x3F;     // 0xFF: not thirsty
constexpr std::uint32_t kPeepBathroomOffset = 0x40;   // 0: no need
constexpr std::uint32_t kPeepMachoOffset = 0x43;      // two bytes
constexpr std::uint32_t kPeepWaitingOffset = 0x7A;    // dword that Make Patient clears
constexpr std::uint32_t kPeepCashOffset = 0xA0;       // dword, tenths of a dollar
constexpr std::uint32_t kPeepGoHomeOffset = 0xC8;
constexpr std::uint32_t kPeepRiotOffset = 0xC9;
constexpr std::uint32_t kPeepCombustionOffset = 0xCA;
constexpr std::uint32_t kPeepSecondRiotOffset = 0xF3;
constexpr std::uint32_t kPeepBalloonOffset = 0xF6;
constexpr std::uint32_t kPeepItemsOffset = 0xFC;  // one bit per carried item

constexpr std::uint8_t kPersonRecord = 1;
constexpr std::uint8_t kItemBalloon = 0x01;
constexpr std::uint8_t kItemParkMap = 0x04;

// Person kinds: staff 1 to 11; 12 to 15 and 20 are neither guest nor staff; the rest are guests.
constexpr std::uint8_t kFirstStaffKind = 1;
constexpr std::uint8_t kLastStaffKind = 11;
constexpr std::uint8_t kLastNonGuestKind = 15;
constexpr std::uint8_t kOtherNonGuestKind = 20;
