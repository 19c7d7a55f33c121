#pragma once
// The dialogs from the keyboard: where the focus starts, where Tab takes it, Enter and Escape.
// Their rows are in kScenarios.
#include <string>

#include "tests/e2e/E2eHarness.h"

namespace e2e {

void KeyboardEntryFee(CScenario& t, const std::string&);
void KeyboardEntryFeePaste(CScenario& t, const std::string&);
void KeyboardCustomMessage(CScenario& t, const std::string&);
void KeyboardCustomMessagePunctuation(CScenario& t, const std::string&);
void KeyboardParkOptions(CScenario& t, const std::string&);
void KeyboardVersion(CScenario& t, const std::string&);
void KeyboardVersionEscape(CScenario& t, const std::string&);
void KeyboardDefaultValuesKept(CScenario& t, const std::string&);
void KeyboardFeatureDialogs(CScenario& t, const std::string&);
void KeyboardAbout(CScenario& t, const std::string&);

}  // namespace e2e
