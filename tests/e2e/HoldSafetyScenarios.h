#pragma once
// The scenarios of a hold's safety: a trainer that crashes while it holds SimPark lets it go, and
// a shell folder window named as the game is neither written nor held; their rows are in
// kScenarios.
#include <string>

#include "tests/e2e/E2eHarness.h"

namespace e2e {

// `how`: "av", "throw" or "hang" (killed while it holds), then TarvixCrashHold's options.
void CrashLetsGo(CScenario& t, const std::string& how);
// `kind`: "helper" (TarvixFolderWindow) or "wine-explorer" (Wine's own folder window).
void FolderWindowIgnored(CScenario& t, const std::string& kind);

}  // namespace e2e
