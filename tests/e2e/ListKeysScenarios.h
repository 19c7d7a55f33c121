#pragma once
// The ride and landscaping dialogs' lists as a player's hands drive them: letters typed into the
// combo boxes, the arrow keys in the one-row lists, then Modify. Its row is in kScenarios.
#include <string>

#include "tests/e2e/E2eHarness.h"

namespace e2e {

void KeyboardLists(CScenario& t, const std::string&);

}  // namespace e2e
