#pragma once
// The scenarios of the guest, staff and disaster commands; their rows are in kScenarios.
#include <string>

#include "tests/e2e/E2eHarness.h"

namespace e2e {

void GuestOptions(CScenario& t, const std::string&);
void GuestOptionsTimer(CScenario& t, const std::string&);
void GuestItems(CScenario& t, const std::string&);
void GuestDisasters(CScenario& t, const std::string&);
void LunchTimeAndFastStaff(CScenario& t, const std::string&);
void PowerSurge(CScenario& t, const std::string&);
void HomeTime(CScenario& t, const std::string&);
void GuestCrowd(CScenario& t, const std::string&);

}  // namespace e2e
