#pragma once
// The trainer and SimPark at a screen scale: the main window, the spin lists and their labels,
// and SimPark's view, in a prefix whose LogPixels the suite's pass set; their rows are in
// kScenarios.
#include <string>

#include "tests/e2e/E2eHarness.h"

namespace e2e {

// `dpi`: the LogPixels of the pass the scenario runs in.
void ScreenScale(CScenario& t, const std::string& dpi);

}  // namespace e2e
