#pragma once
// A guardian outside the trainer's process that lets the game go when the trainer cannot: ended
// from outside (End task, TerminateProcess), killed by a failure no handler sees (a fast fail, a
// stack overflow with no stack left, a debugger's break), or hung while it holds the game.
//
// It is the program's own exe, started once with a command line of its own. The held threads
// are listed in memory shared with it (tarvix::HoldRecord); each suspend there is undone exactly
// once, by whoever exchanges its slot first. So the guardian and the trainer's own release never
// undo one twice.
#include "framework/ThreadHold.h"

// Starts the guardian; the record it watches, or nullptr when it could not be started (the
// in-process crash guard still covers what it can).
tarvix::HoldRecord* StartHoldGuardian();
// The record shared with the guardian, once started.
tarvix::HoldRecord* GuardedHoldRecord();

// When this process was started as a guardian: watches its trainer until it ends and returns
// true, and the caller ends. False for any other command line.
bool RunHoldGuardianIfAsked(const char* commandLine);

// A hold held longer than this is taken for a hung trainer, and the game is let go.
constexpr unsigned kGuardianHangLimitMs = 1000;
