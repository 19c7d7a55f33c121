#include "tests/e2e/BusyGame.h"

#include <algorithm>
#include <cstdio>

#include "tests/e2e/BusyScenarios.h"

namespace e2e {

namespace {

// SimPark's own counts (--busy), relative to the data base: the threads its spawner started,
// the reverts in all, and a dword per area.
constexpr std::uint32_t kThreadsStarted = 0x470008;
constexpr std::uint32_t kReverts = 0x47000C;
constexpr std::uint32_t kAreaReverts = 0x470010;
constexpr const char* kAreaNames[] = {"map", "people", "rides", "park"};
constexpr std::uint32_t kClock = 0x2;  // the time of day, a word; it ticks every 100 ms

// A revert is seen at a thread's next look, a millisecond or two after the write.
constexpr int kLookMs = 100;

std::string Reverts(const BusyCounts& before, const BusyCounts& after) {
    const std::uint32_t reverts = after.reverts - before.reverts;
    std::string text = std::to_string(reverts) + (reverts == 1 ? " revert (" : " reverts (");
    for (int a = 0; a < 4; ++a) {
        text += std::string(a ? ", " : "") + kAreaNames[a] + " " +
                std::to_string(after.areas[a] - before.areas[a]);
    }
    return text + ")";
}

}  // namespace

bool CBusyGame::Start() {
    m_t.trainer.Stop();
    if (!m_t.StartGameAndTrainer(m_options)) return false;
    const BusyCounts first = Counts();
    return m_t.Check(
        CScenario::WaitFor([&] { return Counts().threads > first.threads + 50; }, 3000),
        "SimPark " + m_options +
            " starts its short-lived threads: " + std::to_string(Counts().threads) + " started");
}

BusyCounts CBusyGame::Counts() const {
    BusyCounts counts;
    std::uint32_t words[6] = {};
    if (!m_t.game.Read(m_t.game.Base() + kThreadsStarted, words, sizeof(words))) return counts;
    counts.threads = words[0];
    counts.reverts = words[1];
    std::copy(words + 2, words + 6, counts.areas);
    return counts;
}

int CBusyGame::Call(HWND window, UINT message, WPARAM wParam, LPARAM lParam) const {
    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    DWORD_PTR result = 0;
    const LRESULT sent =
        SendMessageTimeoutA(window, message, wParam, lParam, SMTO_NORMAL, kCallLimitMs, &result);
    QueryPerformanceCounter(&end);
    if (sent == 0) return -1;
    return static_cast<int>((end.QuadPart - start.QuadPart) * 1000 / frequency.QuadPart);
}

bool CBusyGame::GameRuns() const {
    const std::uint16_t time = m_t.game.RelWord(kClock);
    const std::uint32_t threads = Counts().threads;
    return CScenario::WaitFor(
        [&] { return m_t.game.RelWord(kClock) != time && Counts().threads != threads; }, 1000);
}

bool CBusyGame::After(const std::string& what, int ms, const BusyCounts& before,
                      const std::string& news) {
    // A box the command opened would keep the call from returning as well.
    HWND box = ms >= 0 ? nullptr : FindTopLevel(m_t.trainer.Id(), [](HWND w) {
        char name[16] = {};
        GetClassNameA(w, name, sizeof(name));
        return std::string(name) == "#32770";
    });
    const std::string why = box != nullptr
                                ? " (a box is up: \"" + CScenario::MessageBoxText(box) + "\")"
                                : " (the trainer hangs)";
    bool ok = m_t.Check(
        ms >= 0, what + ": did not return within " + std::to_string(kCallLimitMs) + " ms" + why);
    if (ms >= 0) {
        std::printf("  %s: %d ms\n", what.c_str(), ms);
        m_t.Check(ms <= kRoundTripMs, what + ": took " + std::to_string(ms) + " ms, over " +
                                          std::to_string(kRoundTripMs) + " ms");
    }
    if (!news.empty() && ms >= 0) {
        m_t.Check(CScenario::WaitFor([&] { return m_t.game.News() == news; }, 2000),
                  what + ": news \"" + m_t.game.News() + "\", expected \"" + news + "\"");
    }
    const bool runs = GameRuns();
    ok = m_t.Check(runs, what +
                             ": SimPark's clock and threads stand still a second after it "
                             "(the game is left held)") &&
         ok;
    Sleep(kLookMs);
    const BusyCounts after = Counts();
    m_t.Check(after.reverts == before.reverts,
              what + ": " + Reverts(before, after) + " next to the bytes it writes");
    if (ok) return true;
    // A hung trainer or a held game would fail every command after: both start afresh.
    m_t.Screenshot("hung");
    m_t.trainer.Kill();
    m_t.game.Kill();
    Start();
    return false;
}

bool CBusyGame::Menu(const std::string& what, int id, const std::string& news, int times) {
    const BusyCounts before = Counts();
    int longest = 0;
    for (int i = 0; i < times && longest >= 0; ++i) {
        const int ms = Call(m_t.trainer.Window(), WM_COMMAND, MAKEWPARAM(id, 0), 0);
        longest = ms < 0 ? -1 : std::max(longest, ms);
    }
    return After(times > 1 ? what + " (" + std::to_string(times) + " times)" : what, longest,
                 before, news);
}

bool CBusyGame::Button(const std::string& what, HWND dialog, int button, const std::string& news) {
    if (dialog == nullptr) return false;
    const BusyCounts before = Counts();
    const int ms = Call(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                        reinterpret_cast<LPARAM>(GetDlgItem(dialog, button)));
    return After(what, ms, before, news);
}

bool CBusyGame::Timer(const std::string& what, int ms, const std::function<bool()>& seen) {
    const BusyCounts before = Counts();
    const DWORD start = GetTickCount();
    int longest = 0;
    bool enough = false;
    while (!enough && longest >= 0 && static_cast<int>(GetTickCount() - start) < ms) {
        // A pass runs on the trainer's window thread: a message waits for the pass under way.
        const int answer = Call(m_t.trainer.Window(), WM_NULL, 0, 0);
        longest = answer < 0 ? -1 : std::max(longest, answer);
        enough = seen();
        Sleep(20);
    }
    m_t.Check(enough || longest < 0,
              what + ": its passes are not seen in " + std::to_string(ms) + " ms");
    return After(what + ", the trainer's longest answer", longest, before, "");
}

HWND CBusyGame::OpenDialog(int command, int id) {
    m_t.trainer.Command(command);
    return WaitForDialogWith(m_t, id, 10000);
}

namespace {

// A word of SimPark's put back from outside as it read a while ago: a stale write, as a write
// under Wine makes of the bytes around the ones it is given.
void PutBackLater(CScenario& t, std::uint32_t address) {
    std::uint8_t word[8] = {};
    t.game.Read(address, word, sizeof(word));
    Sleep(30);
    DWORD process = 0;
    GetWindowThreadProcessId(t.game.Window(), &process);
    HANDLE handle = OpenProcess(PROCESS_VM_WRITE | PROCESS_VM_OPERATION, FALSE, process);
    if (handle == nullptr) return;
    WriteProcessMemory(handle, reinterpret_cast<void*>(address), word, sizeof(word), nullptr);
    CloseHandle(handle);
}

}  // namespace

// SimPark --busy alone counts no revert; a stale write of a word holding a counter, in each
// area, is counted there.
void BusyCountsReverts(CScenario& t, const std::string&) {
    if (!t.Check(t.game.Start("--busy"), "SimPark --busy starts")) return;
    CBusyGame busy(t, "");
    const BusyCounts start = busy.Counts();
    Sleep(1500);
    const BusyCounts idle = busy.Counts();
    t.Check(idle.threads > start.threads + 300,
            "threads started in 1.5 s: " + std::to_string(idle.threads - start.threads));
    t.Check(idle.reverts == 0, "on its own: " + Reverts(BusyCounts(), idle));
    const std::uint32_t base = t.game.Base();
    // The first land surface at a counter's slot (every 16th from slot 1), the first person
    // record, slot 0's ride, and the weather pairs' word.
    std::uint32_t land = 0;
    for (std::uint32_t slot = 1; land == 0 && slot < 4096; slot += 16) {
        const std::uint32_t e = base + 0x10 + 8 * slot;
        if (t.game.Byte(e) <= 1) land = e;
    }
    const std::uint32_t person = base + 0x180014 + 256 * t.game.RelWord(0x3F1018);
    const std::uint32_t words[4] = {land, person + 0x3C, base + 0x3FC550 + 0x140, base + 0x4643A0};
    for (int area = 0; area < 4; ++area) {
        const BusyCounts before = busy.Counts();
        PutBackLater(t, words[area]);
        Sleep(100);
        const BusyCounts after = busy.Counts();
        t.Check(after.areas[area] > before.areas[area],
                std::string("a stale write in the ") + kAreaNames[area] + " at " +
                    Hex(words[area]) + ": " + Reverts(before, after));
    }
}

}  // namespace e2e
