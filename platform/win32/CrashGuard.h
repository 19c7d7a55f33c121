#pragma once
// Lets the game go when the trainer crashes: a hold must never outlive the trainer.

// Installs the handlers for an unhandled exception (an access violation, a stack overflow, with
// stack kept for the handler), for std::terminate (an uncaught C++ throw: MinGW terminates
// without unwinding, so no destructor would release the hold) and for std::abort. Each lets go of
// every hold in force, then the program ends as it would have. It also starts the guardian
// process (platform/win32/HoldGuardian.h) for the ends no handler sees.
void InstallCrashGuard();
// Before each hold: an injected library may have put a filter of its own in place of ours.
void RenewCrashGuard();
// Keeps stack for the handlers on the calling thread (it covers only that thread): every thread
// of the trainer's that can crash while the game is held calls it.
void KeepStackForCrashGuard();
