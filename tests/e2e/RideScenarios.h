#pragma once
// The scenarios of the ride options dialog, its freeze and the ride-wide commands; their rows
// are in kScenarios.
#include <string>

#include "tests/e2e/E2eHarness.h"

namespace e2e {

void RideDialog(CScenario& t, const std::string&);
void RideFreeze(CScenario& t, const std::string&);
void RideAllBox(CScenario& t, const std::string&);
void RideWideCommands(CScenario& t, const std::string&);

}  // namespace e2e
