#pragma once
// The scenarios of the paused whole-map edit against a full SimPark map; their rows are in
// kScenarios.
#include <string>

#include "tests/e2e/E2eHarness.h"

namespace e2e {

void PausedMowGrass(CScenario& t, const std::string&);
void PausedEditFailsMidway(CScenario& t, const std::string&);

}  // namespace e2e
