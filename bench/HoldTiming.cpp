/*
 * Times holds on the running game and prints the results: a bare floor (hold, read, write back,
 * release) and whole commands run through the same timed port. Each run resets the port, is
 * clocked from start to return and is added to a run collector, which turns the figures into
 * medians once the rounds are over. The game handle passed to the bench serves only to save and
 * restore start states, so that work stays out of the port's figures. The first run that goes
 * wrong ends the measurement with nothing reported for it.
 */
#include "bench/HoldTiming.h"

#include <algorithm>
#include <cstdio>

#include "gamelink/GameMemory.h"
#include "framework/CommandBracket.h"

namespace {

// Takes a copy, so sorting leaves the caller's run order alone. Needs at least one value; seven
// runs give index 3, the fourth smallest, and an even count gives the upper of the two middle
// values.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

void CHoldRuns::Add(double ms, const CTimedPort& port) {
    const double held = Milliseconds(port.m_longestHold);
    // The order here is what Result relies on when it reads m_steps by index.
    const double steps[kSteps] = {Milliseconds(port.m_holdTicks), Milliseconds(port.m_readTicks),
                                  Milliseconds(port.m_queryTicks), Milliseconds(port.m_writeTicks),
                                  Milliseconds(port.m_releaseTicks)};
    m_ms.push_back(ms);
    m_held.push_back(held);
    double rest = held;
    for (int i = 0; i < kSteps; ++i) {
        m_steps[i].push_back(steps[i]);
        rest -= steps[i];
    }
    // What the port's calls leave of the longest hold: 10 ms held with steps of 1, 2, 1, 3 and 1
    // leaves 2. The steps can add up to more than that one hold, and the clamp then gives 0
    // instead of a negative time.
    m_walk.push_back(std::max(0.0, rest));
    m_nMostPasses = std::max(m_nMostPasses, port.m_nMostPasses);
}

// Needs at least one Add. Each figure is its own median, possibly from different runs, so the
// parts need not add up to heldMs.
HoldTiming CHoldRuns::Result() const {
    HoldTiming t;
    t.ms = Median(m_ms);
    t.heldMs = Median(m_held);
    t.inHoldMs = Median(m_steps[0]);
    t.readMs = Median(m_steps[1]);
    t.queryMs = Median(m_steps[2]);
    t.writeMs = Median(m_steps[3]);
    t.releaseMs = Median(m_steps[4]);
    t.walkMs = Median(m_walk);
    t.longestMs = *std::max_element(m_held.begin(), m_held.end());
    t.mostPasses = m_nMostPasses;
    return t;
}

bool CHoldBench::Read(const HoldRegion& region, StartState& state) const {
    // Kept unrelocated, because Write relocates it again.
    state.address = region.address;
    state.bytes.assign(region.length, 0);
    return ReadProcessMemory(m_game, reinterpret_cast<LPCVOID>(RelocateGameAddress(region.address)),
                             state.bytes.data(), region.length, nullptr) != FALSE;
}

bool CHoldBench::Write(const StartState& state) const {
    return WriteProcessMemory(m_game, reinterpret_cast<LPVOID>(RelocateGameAddress(state.address)),
                              state.bytes.data(), state.bytes.size(), nullptr) != FALSE;
}

bool CHoldBench::Region(const HoldRegion& region, const std::vector<Measured>& commands,
                        HoldTiming& floor) {
    // Allocated before any clock starts, as the paused edit allocates before it holds.
    std::vector<std::uint8_t> bytes(region.length);
    CHoldRuns floorRuns;
    std::vector<CHoldRuns> commandRuns(commands.size());
    // A round is one floor run and then one run of each command, so a slow spell on the machine
    // falls on all of them and not on one alone.
    for (int run = 0; run < kRuns; ++run) {
        if (!FloorRun(region, bytes, floorRuns)) return false;
        for (std::size_t i = 0; i < commands.size(); ++i) {
            if (!CommandRun(commands[i], run, commandRuns[i])) return false;
        }
    }
    floor = floorRuns.Result();
    ReportHold("floor", region, floor);
    for (std::size_t i = 0; i < commands.size(); ++i) {
        ReportHold(commands[i].name, region, commandRuns[i].Result(), &floor);
    }
    return true;
}

bool CHoldBench::Alone(const HoldRegion& region, const Measured& command, const HoldTiming& floor,
                       const HoldTargets& targets, bool withPasses) {
    CHoldRuns runs;
    for (int run = 0; run < kRuns; ++run) {
        if (!CommandRun(command, run, runs)) return false;
    }
    ReportHold(command.name, region, runs.Result(), &floor, targets, withPasses);
    return true;
}

bool CHoldBench::FloorRun(const HoldRegion& region, std::vector<std::uint8_t>& bytes,
                          CHoldRuns& runs) {
    const std::uint32_t target = RelocateGameAddress(region.address);
    CGameMemory finder;
    // Clears the previous run's figures, which Add would otherwise count again.
    m_port.Reset();
    const LONGLONG start = Now();
    // Attached as a command attaches: the window found, the process opened with its rights.
    const tarvix::ProcessHandle process = finder.OpenGameProcess();
    const tarvix::HoldFailure failure =
        process != 0 ? m_port.Hold(process) : tarvix::HoldFailure::kNoProcess;
    const bool held = failure == tarvix::HoldFailure::kNone;
    bool ok = held && m_port.Read(process, target, bytes.data(), region.length);
    // Written only after a successful read; otherwise the buffer's old contents would go over the
    // game's region.
    ok = ok && m_port.Write(process, target, bytes.data(), region.length);
    // Also reached when the read or write failed, so the game does not stay held. It comes before
    // the end time because releasing is part of the floor, while closing is not.
    if (process != 0) m_port.Release(process);
    const LONGLONG end = Now();
    if (process != 0) m_port.Close(process);
    if (!ok) {
        std::fprintf(stderr, "floor of %s: %s\n", region.name,
                     process == 0 ? "SimPark not found"
                     : !held      ? tarvix::HoldFailureName(failure)
                                  : "the region could not be read or written");
        return false;
    }
    runs.Add(Milliseconds(end - start), m_port);
    return true;
}

bool CHoldBench::CommandRun(const Measured& measured, int run, CHoldRuns& runs) {
    const char* name = measured.name;
    // Done before the clock starts and before the hold, so restoring the region costs the command
    // nothing.
    if (measured.start != nullptr && !Write(*measured.start)) {
        std::fprintf(stderr, "%s: its start state cannot be written\n", name);
        return false;
    }
    m_shell.m_boxes.clear();
    m_port.Reset();
    const LONGLONG begin = Now();
    bool ok = false;
    {
        // The inner block ends the bracket before the clock is read below, so whatever its
        // destructor does counts towards the command's time.
        tarvix::CCommandBracket command;  // as the menu runs it: one hold, its news included
        ok = measured.command();
    }
    runs.Add(Milliseconds(Now() - begin), m_port);

    // Must match the "caption: text" form in which CRecordingShellPort stores a box.
    const std::string failureBox = std::string(kCommandFailedCaption) + ": " + kCommandFailedText;
    // Any box counts as failure, even when the command returned true.
    const bool failed = !ok || !m_shell.m_boxes.empty();
    const char* problem = nullptr;
    // An expected failure passes only with exactly one box holding the standard text; a second box
    // or other wording is a problem too.
    if (failed != measured.expectFailure) {
        problem = failed ? "failed" : "did not fail";
    } else if (failed && (m_shell.m_boxes.size() != 1 || m_shell.m_boxes[0] != failureBox)) {
        problem = "did not report its failure in one box";
    }
    if (problem != nullptr) {
        std::fprintf(stderr, "%s, run %d: %s\n", name, run + 1, problem);
        for (const std::string& box : m_shell.m_boxes) {
            std::fprintf(stderr, "  box: %s\n", box.c_str());
        }
        return false;
    }
    // Not failures of the command, but its line then measures something else.
    if (m_port.m_longestHold == 0) {
        std::fprintf(stderr, "%s, run %d: the game was not held\n", name, run + 1);
    } else if (m_port.m_nHeldWrites == 0) {
        std::fprintf(stderr, "%s, run %d: nothing was written while held\n", name, run + 1);
    }
    return true;
}

void ReportHold(const char* name, const HoldRegion& region, const HoldTiming& timing,
                const HoldTiming* floor, const HoldTargets& targets, bool withPasses) {
    std::printf("bench %s-wine region=%s ms=%.1f held_ms=%.2f", name, region.name, timing.ms,
                timing.heldMs);
    if (withPasses) std::printf(" passes=%d", timing.mostPasses);
    std::printf("\n");
    std::printf(
        "  (hold %.2f + read %.2f + query %.2f + walk %.2f + write %.2f + release %.2f ms, "
        "longest %.2f",
        timing.inHoldMs, timing.readMs, timing.queryMs, timing.walkMs, timing.writeMs,
        timing.releaseMs, timing.longestMs);
    if (floor == nullptr) {
        std::printf(")\n");
        return;
    }
    std::string missed;
    char text[32];
    // Reads `text` as it stands at the call, so each check fills it first. Two misses give ":
    // misses held <= 1.5 x, ms <= 2 x".
    auto miss = [&] { missed += (missed.empty() ? ": misses " : ", ") + std::string(text); };
    // Meeting the factor exactly passes: with a floor of 4 ms and a factor of 1.5, 6 ms is still
    // within target. Unlike the two checks below, a factor of 0 does not switch this one off.
    if (timing.heldMs > targets.heldFactor * floor->heldMs) {
        std::snprintf(text, sizeof(text), "held <= %.1f x", targets.heldFactor);
        miss();
    }
    // Here the limit itself already misses: 16 ms against a target of 16 is reported.
    if (targets.heldMs > 0 && timing.heldMs >= targets.heldMs) {
        std::snprintf(text, sizeof(text), "held < %.0f ms", targets.heldMs);
        miss();
    }
    if (targets.msFactor > 0 && timing.ms > targets.msFactor * floor->ms) {
        std::snprintf(text, sizeof(text), "ms <= %.0f x", targets.msFactor);
        miss();
    }
    // The floor's figures are divisors, so they must be above zero for the ratios to mean
    // anything.
    std::printf("; %.1f x the floor's hold, %.1f x its ms%s)\n", timing.heldMs / floor->heldMs,
                timing.ms / floor->ms, missed.empty() ? ": targets met" : missed.c_str());
}
