/*
 * Both objects start zeroed, which leaves every freeze flag off.
 */
#include "rides/RideFreezeTable.h"

std::array<RideFreezeEntry, kRideSlotCount> RideFreezeTable{};
RideEditState RideEditValues{};

void ResetRideDialogState() {
    RideFreezeTable = {};
    RideEditValues = {};
}
