#pragma once
// The hold benchmark's measurements: the floor of holding a region of the game (attach, hold,
// one read of the whole region, one write of it back, release) and the bulk commands on it, run
// in turns so that they meet the same conditions, and the lines that report them.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "bench/TimedPort.h"
#include "platform/win32/Win32ShellPort.h"

// A stretch of the game in game addresses (relocated by the usual rule), as a command's paused
// edit holds it.
struct HoldRegion {
    const char* name;
    std::uint32_t address;
    std::uint32_t length;
};

// The bytes a region is given before each run, so that every run has the same work to do.
struct StartState {
    std::uint32_t address = 0;
    std::vector<std::uint8_t> bytes;
};

// A bulk command as its menu item runs it; false when it said it failed.
using BulkCommand = std::function<bool()>;

struct Measured {
    const char* name;
    const StartState* start;  // nullptr: the command has its work whatever the region holds
    BulkCommand command;
    bool expectFailure = false;  // it must fail, and say so in one box
};

// Over the runs: medians of the time from call to return, of each run's longest hold and of
// where that hold went (the walk is what the port's calls leave of it), and the longest hold.
struct HoldTiming {
    double ms = 0;
    double heldMs = 0;
    double inHoldMs = 0;
    double readMs = 0;
    double queryMs = 0;
    double walkMs = 0;
    double writeMs = 0;
    double releaseMs = 0;
    double longestMs = 0;
    int mostPasses = 0;  // the most passes over the game's threads a hold took
};

// What a command's timing is held against; 0: no such target.
struct HoldTargets {
    double heldFactor;  // its hold at most this many times the floor's
    double msFactor;    // its time at most this many times the floor's
    double heldMs;      // its hold under this
};
constexpr HoldTargets kCommandTargets = {1.5, 2, 16};
constexpr HoldTargets kFailureTargets = {3, 0, 0};

// The shell port whose boxes return at once, remembered: nobody is there to close them.
class CRecordingShellPort : public CWin32ShellPort {
public:
    void ShowMessage(const std::string& text, const std::string& caption,
                     tarvix::MessageIcon) override {
        m_boxes.push_back(caption + ": " + text);
    }

    std::vector<std::string> m_boxes;
};

// The figures of each run, as the port measured them since its last Reset.
class CHoldRuns {
public:
    void Add(double ms, const CTimedPort& port);
    HoldTiming Result() const;

private:
    static constexpr int kSteps = 5;  // in Hold, reads, queries, writes, in Release
    std::vector<double> m_ms, m_held, m_walk;
    std::vector<double> m_steps[kSteps];
    int m_nMostPasses = 0;
};

class CHoldBench {
public:
    static constexpr int kRuns = 7;

    // `game`: the benchmark's own handle, for the start states, outside any timing.
    CHoldBench(CTimedPort& port, CRecordingShellPort& shell, HANDLE game)
        : m_port(port), m_shell(shell), m_game(game) {}

    // The floor of `region` and each command on it, in turns for kRuns rounds, reported; false
    // when a run did not work. `floor` receives the floor's timing.
    bool Region(const HoldRegion& region, const std::vector<Measured>& commands, HoldTiming& floor);
    // One command on `region` alone, reported against a floor measured before.
    bool Alone(const HoldRegion& region, const Measured& command, const HoldTiming& floor,
               const HoldTargets& targets, bool withPasses = false);

    // The region's bytes as the game holds them now, and put back.
    bool Read(const HoldRegion& region, StartState& state) const;
    bool Write(const StartState& state) const;

private:
    bool FloorRun(const HoldRegion& region, std::vector<std::uint8_t>& bytes, CHoldRuns& runs);
    bool CommandRun(const Measured& measured, int run, CHoldRuns& runs);

    CTimedPort& m_port;
    CRecordingShellPort& m_shell;
    HANDLE m_game;
};

// bench <name>-wine region=<region> ms=<median> held_ms=<hold> [passes=<most>], and a line on
// where the hold went; given the region's floor, the line also says how the timing compares with
// it and which targets it misses.
void ReportHold(const char* name, const HoldRegion& region, const HoldTiming& timing,
                const HoldTiming* floor = nullptr, const HoldTargets& targets = kCommandTargets,
                bool withPasses = false);
