#pragma once
// The hold benchmark of single writes, and against SimPark --busy --crowd --full-map, whose
// threads keep starting short-lived ones: a single write held against the same write unheld
// (against the park of the other lines, and against the busy one), and Own All Land beside the
// map's floor of the same run.
//   bench Sunny-held-wine ms=<median, call to return> unheld_ms=<the same, the hold refused>
//   bench Sunny-held-busy-wine ms=<the same against the busy park> unheld_ms=<...>
//   bench OwnAllLand-busy-wine region=map ms=<median> held_ms=<hold> passes=<most>
#include "bench/HoldTiming.h"

// How long one measurement may take: past it the hold is taken to hang, the benchmark says so,
// ends SimPark and ends with exit code 1.
constexpr unsigned long kBusyMeasureLimitMs = 60000;

// Sunny held and unheld in turns, printed as `line`; false when the command failed.
bool MeasureSingleWrite(CTimedPort& port, CRecordingShellPort& shell, const char* line);
// False when a command failed.
bool MeasureBusy(const char* exe, CTimedPort& port, CRecordingShellPort& shell,
                 const HoldTiming& mapFloor);
