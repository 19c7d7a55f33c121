#pragma once
// The scenarios of the park commands, the shows and films and the messages; their rows are in
// kScenarios.
#include <string>

#include "tests/e2e/E2eHarness.h"

namespace e2e {

void Weather(CScenario& t, const std::string& kind);
void FreezeWeather(CScenario& t, const std::string&);
void FreezeTime(CScenario& t, const std::string&);
void FreezeParkRating(CScenario& t, const std::string&);
void Advertisements(CScenario& t, const std::string&);
void OpenClosePark(CScenario& t, const std::string&);
void FixPark(CScenario& t, const std::string&);
void ResetDate(CScenario& t, const std::string&);
void RenewParkData(CScenario& t, const std::string&);
void ParkOptions(CScenario& t, const std::string&);
void EntryFee(CScenario& t, const std::string&);
void ShowsAndFilms(CScenario& t, const std::string& build);
void CustomMessage(CScenario& t, const std::string&);
void ClearMessages(CScenario& t, const std::string&);

}  // namespace e2e
