#pragma once
// What TarvixCrashHold and its scenarios share.

namespace e2e {

// Set by TarvixCrashHold hang once it holds SimPark, before it sleeps; by its step modes once
// they have come to the step named, before they sleep there.
constexpr const char* kHoldingEvent = "TarvixCrashHold.Holding";
// guardian-gone: set once its guardian watches; the holder then waits for kGoEvent to hold.
constexpr const char* kGuardianUpEvent = "TarvixCrashHold.GuardianUp";
constexpr const char* kGoEvent = "TarvixCrashHold.Go";
// Exit codes besides a crash's own.
constexpr int kNotHeldExit = 2;
constexpr int kClockRanExit = 4;
constexpr int kStepNotReachedExit = 5;

}  // namespace e2e
