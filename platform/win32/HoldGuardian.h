#pragma once
// A guardian outside the trainer that lets the game go when the trainer cannot: ended from
// outside (End task, TerminateProcess, a kill of its whole process tree or job), killed by a
// failure no handler sees (a fast fail, a stack overflow with no stack left), or stalled while it
// holds the game (a debugger's break, a machine swapping).
//
// It is the program's own exe, started with a command line of its own through a launcher that
// ends at once, so that its parent is no process of the trainer's tree, and out of the trainer's
// job where the job lets it break away. It gets two handles and nothing else (a handle list): the
// hold record's memory and the trainer's process. The record (tarvix::HoldRecord) says which of
// the game's threads carry a suspend of ours, at every instant; the guardian undoes them once
// the trainer has ended, by the record alone.
//
// A hold that has lasted past kGuardianHangLimitMs is a stalled trainer: the guardian marks the
// hold broken, ends the trainer, waits until it has ended, and only then lets the game go, so
// that the trainer never writes a copy it read while held into a game that runs again.
#include "framework/HoldRecord.h"

// The record shared with the guardian, made on first use; nullptr when no memory could be
// shared (then no guardian can run).
tarvix::HoldRecord* GuardedHoldRecord();
// Starts the guardian without waiting for it (at the trainer's start).
void StartHoldGuardian();
// True when a guardian watches the record, starting one where none does (the last one ended, or
// none could be started yet) and waiting for it at most `waitMs`: a guardian not watching yet
// leaves this hold unmade, and the next ones find it. The trainer's first guardian is waited for
// until it watches or its start is given up on. Before each hold.
bool EnsureHoldGuardian(unsigned waitMs);
// The same, waiting up to `waitMs` in all: for a program that holds at once once started (the
// test driver, the benchmarks).
bool WaitForHoldGuardian(unsigned waitMs);

// When this process was started as a guardian or its launcher: does that work and returns true,
// and the caller ends. False for any other command line. Every program that holds a game through
// the Win32 process port calls it first thing.
bool RunHoldGuardianIfAsked(const char* commandLine);

// A hold held longer than this is taken for a stalled trainer.
constexpr unsigned kGuardianHangLimitMs = 1000;
// The exit code of a trainer the guardian ended for holding too long ("HELD").
constexpr unsigned kEndedByGuardianExitCode = 0x48454C44;
