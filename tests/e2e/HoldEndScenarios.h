#pragma once
// The scenarios of the hold's end at every instant; their rows are in kScenarios.
#include <string>

#include "tests/e2e/E2eHarness.h"

namespace e2e {

void HoldEndedAtEveryStep(CScenario& t, const std::string&);
// `order`: "holder-first" or "children-first".
void HoldTreeKilled(CScenario& t, const std::string& order);
void HoldGuardianGone(CScenario& t, const std::string&);
void HoldStalled(CScenario& t, const std::string&);
void HoldTurnKept(CScenario& t, const std::string&);

}  // namespace e2e
