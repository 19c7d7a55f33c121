#pragma once
// The game's ride records: 255 slots of 0x260 bytes, and the offsets of the fields the trainer
// reads or writes.
#include <cstdint>

// Relative game address of slot 0; slot s starts kRideRecordSize * s after it.
constexpr std::uint32_t kRideRecordsAddress = 0x3FC550;
constexpr std::uint32_t kRideRecordSize = 0x260;
constexpr int kRideSlotCount = 255;
constexpr std::uint32_t kRideRecordsLength = kRideRecordSize * kRideSlotCount;

constexpr std::uint32_t RideRecordAddress(int slot) {
    return kRideRecordsAddress + kRideRecordSize * static_cast<std::uint32_t>(slot);
}

// Byte offsets within a record.
constexpr std::uint32_t kRideTypeOffset = 0x000;  // 0xFF: the slot is empty
constexpr std::uint32_t kRideVehicleOffset = 0x001;
constexpr std::uint32_t kRideModeOffset = 0x004;
constexpr std::uint32_t kRideHomeTimeByteOffset = 0x049;
constexpr std::uint32_t kRideNameNumberOffset = 0x04A;
constexpr std::uint32_t kRideTrainsOffset = 0x0C8;
constexpr std::uint32_t kRideCarsPerTrainOffset = 0x0C9;
constexpr std::uint32_t kRideLaunchSpeedOffset = 0x0D0;  // rotations in the rotation modes
constexpr std::uint32_t kRideAdmissionPriceOffset = 0x138;
constexpr std::uint32_t kRideExcitementOffset = 0x140;
constexpr std::uint32_t kRideIntensityOffset = 0x142;
constexpr std::uint32_t kRideNauseaOffset = 0x144;
constexpr std::uint32_t kRideBuildDateOffset = 0x180;
constexpr std::uint32_t kRideInspectionOffset = 0x19A;
constexpr std::uint32_t kRideLiftHillSpeedOffset = 0x1CD;
constexpr std::uint32_t kRideCircuitsOffset = 0x1F7;
constexpr std::uint32_t kRideStatusDwordOffset = 0x200;

// The statistics that Renew Park Data resets, named by where they lie.
constexpr std::uint32_t kRideStat124Offset = 0x124;      // byte
constexpr std::uint32_t kRideStat14AOffset = 0x14A;      // byte
constexpr std::uint32_t kRideStat150Offset = 0x150;      // dword
constexpr std::uint32_t kRideStat154Offset = 0x154;      // dword
constexpr std::uint32_t kRideStat158Offset = 0x158;      // byte
constexpr std::uint32_t kRideStat182Offset = 0x182;      // word
constexpr std::uint32_t kRideReliabilityOffset = 0x188;  // byte, 100 when renewed
constexpr std::uint32_t kRideStat18AOffset = 0x18A;      // byte
constexpr std::uint32_t kRideStat1B0Offset = 0x1B0;      // dword
constexpr std::uint32_t kRideStat1B4Offset = 0x1B4;      // dword
constexpr std::uint32_t kRideStat1B8Offset = 0x1B8;      // byte

// The ride's name: 32 bytes, zero-terminated unless it fills them, in the name table.
constexpr std::uint32_t kRideNameTableAddress = 0x2E454C;
constexpr std::uint32_t kRideNameLength = 32;

constexpr std::uint32_t RideNameAddress(std::uint16_t nameNumber) {
    return kRideNameTableAddress + kRideNameLength * nameNumber;
}

// A ride's age as the trainer shows it is the game date less the build date, in these units.
constexpr int kRideAgeDateUnits = 8;

// The game date less the build date, in date units: the difference of the two words as a signed
// 16-bit number, so that a ride built before the date wrapped past 65535 is still older, not newer.
constexpr int RideAgeInDateUnits(std::uint16_t date, std::uint16_t buildDate) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(date - buildDate));
}

// The build date that gives a ride `age` on `date`, modulo 65536.
constexpr std::uint16_t BuildDateForAge(std::uint16_t date, std::uint16_t age) {
    return static_cast<std::uint16_t>(date - kRideAgeDateUnits * age);
}

constexpr std::uint8_t kEmptyRideSlot = 0xFF;

// Operating modes that the guest events single out.
constexpr std::uint8_t kRideModeUpwardLaunch = 6;
constexpr std::uint8_t kRideModeBumperCars = 13;
constexpr std::uint8_t kRideModeShopStall = 15;
constexpr std::uint8_t kRideModeLimLaunch = 23;
