#pragma once
// The scenarios of the Landscaping menu: the landscaping dialog, the whole-map commands and the
// special build mode; their rows are in kScenarios.
#include <string>

#include "tests/e2e/E2eHarness.h"

namespace e2e {

void LandscapingDialog(CScenario& t, const std::string&);
void WholeMapCommands(CScenario& t, const std::string&);
void SpecialBuildMode(CScenario& t, const std::string&);

}  // namespace e2e
