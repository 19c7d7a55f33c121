/*
 * Runs the registered benchmarks and prints one line for each, with its call counts and its median
 * time. Registrars add their cases before main walks the list. Each run installs new fakes and
 * resets the global game state before the case prepares its game, then times only the returned
 * operation. The exit code is 1 when a case ends without a positive call count.
 */
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "Bench.h"
#include "fakes/FakeDialogHost.h"
#include "fakes/FakeShell.h"
#include "fakes/GameTest.h"
#include "framework/Platform.h"
#include "gamelink/AddressSignatureTable.h"
#include "gamelink/GameMemory.h"

namespace {

std::vector<BenchCase>& Cases() {
    // A local static is created on first use, so registrars in other source files can add cases
    // whatever the order in which globals are constructed.
    static std::vector<BenchCase> cases;
    return cases;
}

constexpr int kRuns = 5;

}  // namespace

void RegisterBench(BenchCase benchCase) { Cases().push_back(std::move(benchCase)); }

int main() {
    int failures = 0;
    for (const BenchCase& benchCase : Cases()) {
        std::vector<double> times;
        long calls = 0;
        long attach = 0;
        for (int run = 0; run < kRuns; ++run) {
            FakeGame game;
            FakeShell shell;
            FakeDialogHost dialogs;
            tarvix::InstallProcessPort(&game);
            tarvix::InstallShellPort(&shell);
            tarvix::InstallDialogHost(&dialogs);
            ResetAddressSignatureTable();
            ResetGlobalGameMemory();

            auto operation = benchCase.prepare(game);
            // Forgets the calls made while preparing, such as an attach, so that only the
            // operation's own are counted.
            game.ClearCalls();
            auto start = std::chrono::steady_clock::now();
            BenchRun result = operation();
            auto stop = std::chrono::steady_clock::now();
            times.push_back(std::chrono::duration<double, std::milli>(stop - start).count());
            // Both counts start again in each run, so the line printed shows those of the last
            // run.
            calls = 0;
            attach = 0;
            for (const FakeGame::Call& call : game.Calls()) {
                switch (call.kind) {
                    case FakeGame::CallKind::Read:
                    case FakeGame::CallKind::Write:
                    case FakeGame::CallKind::ReadableRanges:
                    case FakeGame::CallKind::Hold:
                    case FakeGame::CallKind::Release:
                        ++calls;
                        break;
                    default:
                        ++attach;
                        break;
                }
            }
            if (result.calls >= 0) calls = result.calls;

            // The reset comes while the fakes still exist, as they are destroyed when this
            // iteration ends.
            ResetGlobalGameMemory();
        }
        std::sort(times.begin(), times.end());
        // With five sorted times, index 5 / 2 = 2 picks the median, which one slow run cannot
        // shift far.
        std::printf("bench %s calls=%ld literal=%ld ms=%.3f attach=%ld\n", benchCase.name.c_str(),
                    calls, benchCase.literal, times[times.size() / 2], attach);
        if (calls <= 0) ++failures;
    }
    std::fflush(stdout);
    return failures == 0 ? 0 : 1;
}
