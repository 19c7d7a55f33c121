#pragma once
// The Win32 side of the hold, against the real system: the wait for a suspended thread, the cut
// of a process's readable ranges where the protection changes, and two trainers taking turns on
// one game; their rows are in kScenarios.
#include <string>

#include "tests/e2e/E2eHarness.h"

namespace e2e {

void ThreadWaitStopsThread(CScenario& t, const std::string&);
void RangesCutAtProtection(CScenario& t, const std::string&);
void TwoTrainersTakeTurns(CScenario& t, const std::string&);

}  // namespace e2e
