#pragma once
// The scenarios of the game link's safety: a game that is closed under the running trainer, and
// one that is started again; their rows are in kScenarios.
#include <string>

#include "tests/e2e/E2eHarness.h"

namespace e2e {

void OneWarningThenExit(CScenario& t, const std::string&);
void GameRestarted(CScenario& t, const std::string&);
void DefaultValuesWrongVersion(CScenario& t, const std::string&);
void TickFailureBoxInFront(CScenario& t, const std::string&);

}  // namespace e2e
