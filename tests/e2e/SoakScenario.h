#pragma once
// A long run with every freeze and timer on against a ticking SimPark; not in the suite's
// default run.
#include <string>

#include "tests/e2e/E2eHarness.h"

namespace e2e {

// Minutes from TARVIX_SOAK_MINUTES (10 when unset).
void Soak(CScenario& t, const std::string& argument);

}  // namespace e2e
