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

constexpr std::uint8_t kEmptyRideSlot = 0xFF;

// Operating modes that the guest events single out.
constexpr std::uint8_t kRideModeUpwardLaunch = 6;
constexpr std::uint8_t kRideModeBumperCars = 13;
constexpr std::uint8_t kRideModeShopStall = 15;
constexpr std::uint8_t kRideModeLimLaunch = 23;
