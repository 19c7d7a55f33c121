#pragma once
// The ride dialog's state that outlives the dialog: its working values and, per ride slot, the
// frozen statistics and which of them are frozen.
#include <array>
#include <cstdint>

#include "rides/RideRecord.h"

struct RideFreezeEntry {
    std::uint16_t excitement = 0;
    std::uint16_t intensity = 0;
    std::uint16_t nausea = 0;
    std::uint16_t age = 0;
    std::int32_t freezeExcitement = 0;
    std::int32_t freezeIntensity = 0;
    std::int32_t freezeNausea = 0;
    std::int32_t freezeAge = 0;
    // The date units the frozen age has beyond its whole units (-7 to 7): Modify keeps the build
    // date of an age no list item shows, and the freeze keeps that age as the ride had it.
    std::int16_t ageRemainder = 0;
    // A Modify has stored the values. A box ticked for a ride that no Modify has filled, then
    // Cancel, would otherwise freeze values the player neither saw nor chose (zeros).
    bool filled = false;

    bool AnyFlag() const {
        return freezeExcitement != 0 || freezeIntensity != 0 || freezeNausea != 0 || freezeAge != 0;
    }
    // What the freeze writes: the ticked values of a filled entry.
    bool Frozen() const { return filled && AnyFlag(); }
    // The build date that keeps the frozen age on `date`.
    std::uint16_t FrozenBuildDate(std::uint16_t date) const {
        return static_cast<std::uint16_t>(BuildDateForAge(date, age) - ageRemainder);
    }
};

// Indexed by slot number; an entry stays with its slot whatever ride the game puts there.
extern std::array<RideFreezeEntry, kRideSlotCount> RideFreezeTable;

constexpr std::uint8_t kNoCurrentRide = 255;
constexpr std::uint8_t kNoLaunchSpeed = 255;
constexpr std::uint8_t kNoRotations = 31;

struct RideEditState {
    std::uint8_t currentRide = 0;  // a slot number, or kNoCurrentRide
    std::uint8_t vehicle = 0;      // as read; never written to the game
    std::uint8_t mode = 0;
    std::uint8_t trains = 0;
    std::uint8_t carsPerTrain = 0;
    std::uint8_t launchSpeed = 0;  // kNoLaunchSpeed: the ride has none
    std::uint8_t liftHillSpeed = 0;
    std::uint8_t rotations = 0;  // kNoRotations: the ride has none
    std::uint8_t circuits = 0;
    std::uint16_t price = 0;
    std::uint16_t excitement = 0;
    std::uint16_t intensity = 0;
    std::uint16_t nausea = 0;
    std::uint16_t age = 0;
};

extern RideEditState RideEditValues;

// Both as at the program's start.
void ResetRideDialogState();
