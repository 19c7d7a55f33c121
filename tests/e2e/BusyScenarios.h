#pragma once
// The scenarios of the commands against SimPark --busy; their rows are in kScenarios.
#include <string>

#include "tests/e2e/E2eHarness.h"

namespace e2e {

// SimPark --busy itself: no revert of its own, and a stale write counted in each area.
void BusyCountsReverts(CScenario& t, const std::string&);
void BusyMap(CScenario& t, const std::string&);
void BusyPeople(CScenario& t, const std::string&);
void BusyParkAndRides(CScenario& t, const std::string&);

}  // namespace e2e
