#pragma once
// SimPark --busy driven command by command: each command's round trip timed, and after it the
// reverts SimPark's threads counted, the news, and whether the game runs on.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>

#include "tests/e2e/E2eHarness.h"

namespace e2e {

// What SimPark's busy threads have counted so far.
struct BusyCounts {
    std::uint32_t threads = 0;
    std::uint32_t reverts = 0;
    std::uint32_t areas[4] = {};  // map, people, rides, park
};

class CBusyGame {
public:
    // A command's round trip must stay under this.
    static constexpr int kRoundTripMs = 1000;
    // A call not back by then is taken for a hang.
    static constexpr int kCallLimitMs = 4000;

    CBusyGame(CScenario& t, std::string options) : m_t(t), m_options(std::move(options)) {}

    // SimPark with the options, and the trainer; true once the busy threads are seen at work.
    bool Start();
    BusyCounts Counts() const;

    // A menu command, `times` over, each as a click delivers it but waited for until its handler
    // returns; then the checks (see After). False when the game had to be started again.
    bool Menu(const std::string& what, int id, const std::string& news, int times = 1);
    // A dialog's button, waited for as a menu command is.
    bool Button(const std::string& what, HWND dialog, int button, const std::string& news);
    // A timer's passes, until `seen` (polled) says it has seen enough of them, for at most `ms`:
    // the trainer answers within a round trip throughout, and the checks after a command.
    bool Timer(const std::string& what, int ms, const std::function<bool()>& seen);

    // A dialog of the trainer's that has control `id`, opened by `command`.
    HWND OpenDialog(int command, int id);

private:
    // A message sent to a window of the trainer's and waited for: its round trip in ms, or -1
    // when it did not come back within kCallLimitMs.
    int Call(HWND window, UINT message, WPARAM wParam, LPARAM lParam) const;
    // After `what` (its longest round trip `ms`, -1: hung): the news, no reverts since `before`,
    // and SimPark's clock and threads running within a second. When the game was left held or
    // the trainer hung, both are started afresh and false is given.
    bool After(const std::string& what, int ms, const BusyCounts& before, const std::string& news);
    bool GameRuns() const;

    CScenario& m_t;
    std::string m_options;
};

}  // namespace e2e
