#pragma once
// A tiny harness for the cross-process call budgets: each benchmark runs on a fresh FakeGame,
// reports how many calls it made, and is timed over several runs.
#include <functional>
#include <string>

#include "fakes/FakeGame.h"

// What a run reports. The harness counts the calls from the game's log: `calls` the memory calls
// (reads, writes, region queries, the hold and the release), `attach` the window searches,
// process openings, exit checks and closings. A run that measures a part of them sets `calls`.
struct BenchRun {
    long calls = -1;
};

struct BenchCase {
    std::string name;
    long literal = 0;  // calls the same work makes done one value per call
    // Prepares the game (untimed) and returns the operation to time on it.
    std::function<std::function<BenchRun()>(FakeGame&)> prepare;
};

void RegisterBench(BenchCase benchCase);

struct BenchRegistrar {
    explicit BenchRegistrar(BenchCase benchCase) { RegisterBench(std::move(benchCase)); }
};
