#pragma once
// A tiny harness for the cross-process call budgets: each benchmark runs on a fresh FakeGame,
// reports how many calls it made, and is timed over several runs.
#include <functional>
#include <string>

#include "fakes/FakeGame.h"

struct BenchRun {
    long calls = 0;  // cross-process calls the operation made
};

struct BenchCase {
    std::string name;
    long literal = 0;  // calls the design's own sequence makes
    // Prepares the game (untimed) and returns the operation to time on it.
    std::function<std::function<BenchRun()>(FakeGame&)> prepare;
};

void RegisterBench(BenchCase benchCase);

struct BenchRegistrar {
    explicit BenchRegistrar(BenchCase benchCase) { RegisterBench(std::move(benchCase)); }
};
