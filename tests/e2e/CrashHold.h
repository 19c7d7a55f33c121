#pragma once
// What TarvixCrashHold and its scenarios share.

namespace e2e {

// Set by TarvixCrashHold hang once it holds SimPark, before it sleeps.
constexpr const char* kHoldingEvent = "TarvixCrashHold.Holding";

}  // namespace e2e
