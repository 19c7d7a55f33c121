#pragma once
// Lets the game go when the trainer crashes: a hold must never outlive the trainer.

// Installs the handlers for an unhandled exception (an access violation, say) and for
// std::terminate (an uncaught C++ throw: MinGW terminates without unwinding, so no destructor
// would release the hold). Each lets go of every hold in force, then the program ends as it would
// have.
void InstallCrashGuard();
