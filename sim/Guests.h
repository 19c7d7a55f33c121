#pragma once
// SimPark's crowd and what its view shows of the staff.
#include <string>

#include "sim/GameImage.h"

namespace sim {

// Fills every free record of the people table with a person, appended to the list, so that the
// list runs through the table's 10,000 records but for the few that hold the ride names: every
// twentieth a staff member, the rest guests.
void FillCrowd(CGameImage& image);

// The staff's energy, the value Fast Staff raises, for the view.
std::string StaffEnergySummary(const CGameImage& image);

}  // namespace sim
