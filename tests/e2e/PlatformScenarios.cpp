// The Win32 side of the hold, on a thread and pages of the driver's own: the wait for a suspended
// thread asks the system for its context (had only once the thread has stopped), so that a busy
// thread never runs on after it; and a range list that joins two protections would let one
// write-back call span them.
#include "tests/e2e/PlatformScenarios.h"

#include <windows.h>

#include <atomic>
#include <string>
#include <vector>

#include "gamelink/GameMemory.h"
#include "platform/win32/Win32ProcessPort.h"
#include "platform/win32/Win32ThreadControl.h"

namespace e2e {

namespace {

std::atomic<bool> g_spin{true};
volatile unsigned long g_spins = 0;

DWORD WINAPI Spin(void*) {
    while (g_spin.load(std::memory_order_relaxed)) g_spins = g_spins + 1;
    return 0;
}

// The other trainer: a port of its own on a thread of its own (a mutex is its owning thread's
// however often it is taken), holding or writing once and telling when it is done.
struct OtherTrainer {
    CWin32ProcessPort* port;
    tarvix::ProcessHandle process;
    bool hold;  // else write `value` at `address`
    std::uint32_t address = 0;
    std::uint8_t value = 0;
    std::atomic<bool> done{false};
    bool held = false;
};

DWORD WINAPI OtherTrainerCall(void* p) {
    auto* other = static_cast<OtherTrainer*>(p);
    if (other->hold) {
        other->held = other->port->Hold(other->process) == tarvix::HoldFailure::kNone;
        other->port->Release(other->process);
    } else {
        other->port->Write(other->process, other->address, &other->value, 1);
    }
    other->done = true;
    return 0;
}

bool RunOther(OtherTrainer& other, int ms) {
    HANDLE thread = CreateThread(nullptr, 0, OtherTrainerCall, &other, 0, nullptr);
    if (thread == nullptr) return false;
    const bool ended = WaitForSingleObject(thread, ms) == WAIT_OBJECT_0;
    CloseHandle(thread);
    return ended;
}

}  // namespace

void ThreadWaitStopsThread(CScenario& t, const std::string&) {
    CWin32ThreadControl control;
    control.BeforeHold();  // the waiter is made before a hold
    g_spin = true;
    HANDLE spinner = CreateThread(nullptr, 0, Spin, nullptr, 0, nullptr);
    if (!t.Check(spinner != nullptr, "a busy thread starts")) return;
    HANDLE thread = OpenThread(CWin32ThreadControl::ThreadAccess(), FALSE, GetThreadId(spinner));
    const auto handle = reinterpret_cast<tarvix::ThreadHandle>(thread);
    int ranOn = 0;
    int waitsFailed = 0;
    constexpr int kTrials = 40;
    for (int trial = 0; trial < kTrials && thread != nullptr; ++trial) {
        Sleep(2);  // the thread runs again in between
        if (control.SuspendThread(handle) != 0) {
            ++waitsFailed;
            break;
        }
        if (control.WaitStopped(&handle, 1, 10, 100) != tarvix::WaitResult::kStopped) ++waitsFailed;
        const unsigned long after = g_spins;
        Sleep(5);
        if (g_spins != after) ++ranOn;
        control.ResumeThread(handle);
    }
    // The wait asks the system for the thread's context, which is had only once the thread has
    // stopped: through a handle without the right to it, the wait cannot tell, and says so.
    HANDLE blind = OpenThread(THREAD_SUSPEND_RESUME | SYNCHRONIZE, FALSE, GetThreadId(spinner));
    const auto blindHandle = reinterpret_cast<tarvix::ThreadHandle>(blind);
    control.SuspendThread(blindHandle);
    const tarvix::WaitResult unseen = control.WaitStopped(&blindHandle, 1, 10, 100);
    control.ResumeThread(blindHandle);
    if (blind != nullptr) CloseHandle(blind);
    // A thread that was never suspended passes the wait at once, as the system documents: the
    // wait is only for threads the hold suspended, and it returns within its bound.
    const std::uint32_t before = control.Milliseconds();
    const tarvix::WaitResult unsuspended = control.WaitStopped(&handle, 1, 10, 100);
    const std::uint32_t took = control.Milliseconds() - before;
    g_spin = false;
    WaitForSingleObject(spinner, 1000);
    // An ended thread counts as stopped: it cannot run again.
    const long ended = control.SuspendThread(handle);
    if (thread != nullptr) CloseHandle(thread);
    CloseHandle(spinner);
    t.Check(thread != nullptr, "the thread opens with the hold's rights");
    t.Check(waitsFailed == 0, "every wait for the suspended thread succeeds");
    t.Check(ranOn == 0, "the thread never runs on after the wait (" + std::to_string(ranOn) +
                            " of " + std::to_string(kTrials) + " trials)");
    t.Check(unseen == tarvix::WaitResult::kFailed,
            "a wait that cannot have the thread's context does not pass it as stopped");
    t.Check(unsuspended == tarvix::WaitResult::kStopped && took < 100,
            "a wait on a thread never suspended returns within its bound");
    t.Check(ended == tarvix::IThreadControl::kThreadEnded, "an ended thread tells so");

    // Made suspended: its count says so, and a suspend of ours undone leaves it as it was.
    HANDLE unstarted = CreateThread(nullptr, 0, Spin, nullptr, CREATE_SUSPENDED, nullptr);
    const auto unstartedHandle = reinterpret_cast<tarvix::ThreadHandle>(unstarted);
    const long count = control.SuspendCount(unstartedHandle);
    control.SuspendThread(unstartedHandle);
    const long countHeld = control.SuspendCount(unstartedHandle);
    control.ResumeThread(unstartedHandle);
    t.Check(count == 1 && countHeld == 2 && control.SuspendCount(unstartedHandle) == 1,
            "a thread made suspended counts 1, 2 while ours holds it, 1 again after");
    g_spin = false;
    ResumeThread(unstarted);
    WaitForSingleObject(unstarted, 1000);
    CloseHandle(unstarted);

    // A handle's value is reused once it is closed: a thread's id is asked of the thread the
    // handle is now, not remembered from the one it was.
    HANDLE one = OpenThread(CWin32ThreadControl::ThreadAccess(), FALSE, GetCurrentThreadId());
    const auto oneHandle = reinterpret_cast<tarvix::ThreadHandle>(one);
    const std::uint32_t firstId = control.ThreadId(oneHandle);
    control.CloseThread(oneHandle);
    g_spin = true;
    HANDLE other = CreateThread(nullptr, 0, Spin, nullptr, 0, nullptr);
    HANDLE reopened = OpenThread(CWin32ThreadControl::ThreadAccess(), FALSE, GetThreadId(other));
    const auto reopenedHandle = reinterpret_cast<tarvix::ThreadHandle>(reopened);
    t.Check(firstId == GetCurrentThreadId() &&
                control.ThreadId(reopenedHandle) == GetThreadId(other),
            std::string("a thread's id is its own") +
                (reopened == one ? ", through a handle value reused" : ""));
    g_spin = false;
    WaitForSingleObject(other, 1000);
    control.CloseThread(reopenedHandle);
    CloseHandle(other);
}

void RangesCutAtProtection(CScenario& t, const std::string&) {
    SYSTEM_INFO system = {};
    GetSystemInfo(&system);
    const DWORD page = system.dwPageSize;
    auto* pages = static_cast<unsigned char*>(
        VirtualAlloc(nullptr, 4 * page, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
    if (!t.Check(pages != nullptr, "four pages are made")) return;
    DWORD old = 0;
    // Read-write, read-only, read-write, no access.
    VirtualProtect(pages + page, page, PAGE_READONLY, &old);
    VirtualProtect(pages + 3 * page, page, PAGE_NOACCESS, &old);
    HANDLE self =
        OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, GetCurrentProcessId());
    CWin32ProcessPort port;
    const auto base = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(pages));
    const std::vector<tarvix::MemoryRange> ranges =
        port.ReadableRanges(reinterpret_cast<tarvix::ProcessHandle>(self), base, base + 4 * page);
    const std::vector<tarvix::MemoryRange> expected = {
        {base, base + page}, {base + page, base + 2 * page}, {base + 2 * page, base + 3 * page}};
    bool same = ranges.size() == expected.size();
    for (std::size_t i = 0; same && i < ranges.size(); ++i) {
        same = ranges[i].begin == expected[i].begin && ranges[i].end == expected[i].end;
    }
    t.Check(same, "three ranges, one per protection, and none over the page with no access (got " +
                      std::to_string(ranges.size()) + ")");
    if (self != nullptr) CloseHandle(self);
    VirtualFree(pages, 0, MEM_RELEASE);
}

// Two trainers on one game take turns: while one holds SimPark, the other's hold waits for its
// turn at most its bound and then holds all the same, and the other's unheld write goes out only
// once the first has let go, so that it cannot fall between the first's held read and its
// write-back; an unheld write gives its turn back.
void TwoTrainersTakeTurns(CScenario& t, const std::string&) {
    if (!t.Check(t.game.Start("--hold-still"), "SimPark starts")) return;
    DWORD processId = 0;
    GetWindowThreadProcessId(t.game.Window(), &processId);
    CWin32ProcessPort first, second;
    const tarvix::ProcessHandle a = first.OpenProcess(kGameProcessAccess, processId);
    const tarvix::ProcessHandle b = second.OpenProcess(kGameProcessAccess, processId);
    if (!t.Check(a != 0 && b != 0, "both open SimPark")) return;
    if (!t.Check(first.Hold(a) == tarvix::HoldFailure::kNone, "the first holds SimPark")) return;
    CWin32ThreadControl clock;
    std::uint32_t began = clock.Milliseconds();
    OtherTrainer hold{&second, b, true};
    RunOther(hold, 5000);
    const std::uint32_t waited = clock.Milliseconds() - began;
    // The turn is a courtesy: past its bound the second holds all the same.
    t.Check(hold.held && waited + 10 >= CWin32ProcessPort::kTurnWaitMs &&
                waited < CWin32ProcessPort::kTurnWaitMs + 100,
            "the second's hold waits for its turn at most its bound, then holds all the same (" +
                std::to_string(waited) + " ms)");
    // The second's write of a byte as it stands, made while the first holds.
    const std::uint32_t at = t.game.Base() + 0x2;
    OtherTrainer write{&second, b, false, at, t.game.Byte(at)};
    HANDLE writer = CreateThread(nullptr, 0, OtherTrainerCall, &write, 0, nullptr);
    Sleep(100);
    const bool wroteWhileHeld = write.done;
    first.Release(a);
    if (writer != nullptr) {
        WaitForSingleObject(writer, 2000);
        CloseHandle(writer);
    }
    t.Check(!wroteWhileHeld && write.done,
            "the second's unheld write waits until the first lets go");
    // An unheld write on a thread that lives on gives its turn back: the other's hold does not
    // wait for it.
    first.Write(a, at, &write.value, 1);
    began = clock.Milliseconds();
    OtherTrainer after{&second, b, true};
    RunOther(after, 5000);
    const std::uint32_t waitedAfter = clock.Milliseconds() - began;
    t.Check(after.held && waitedAfter < CWin32ProcessPort::kTurnWaitMs / 2,
            "then the second holds SimPark at once (" + std::to_string(waitedAfter) + " ms)");
    first.Close(a);
    second.Close(b);
}

}  // namespace e2e
