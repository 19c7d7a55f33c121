#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "app/IdleScheduler.h"
#include "fakes/GameTest.h"
#include "framework/WinApp.h"
#include "gamelink/AddressSignatureTable.h"
#include "gamelink/GameMemory.h"
#include "res/resource.h"

namespace {

class SchedulerTest : public GameTest {
protected:
    SchedulerTest() {
        // Discovery has run: these passes only poll timers.
        theGameMemory.SetInitialized(1);
        for (int timer = 0; timer < kIdleTimerCount; ++timer) {
            scheduler.Bind(static_cast<IdleTimer>(timer), [this, timer] { return flags[timer]; },
                           [this, timer] { runs.push_back(timer); });
        }
    }

    bool IdleAt(std::uint32_t now) {
        shell.now = now;
        return scheduler.OnIdle();
    }

    // The times, among those of the idle calls made, at which some operation ran.
    std::vector<std::uint32_t> FiringTimes(const std::vector<std::uint32_t>& times) {
        std::vector<std::uint32_t> fired;
        for (std::uint32_t now : times) {
            std::size_t before = runs.size();
            IdleAt(now);
            if (runs.size() > before) fired.push_back(now);
        }
        return fired;
    }

    CIdleScheduler scheduler;
    bool flags[kIdleTimerCount] = {};
    std::vector<int> runs;
};

TEST_F(SchedulerTest, TheEightIntervals) {
    EXPECT_EQ(kIdleTimerIntervals, (std::array<std::uint32_t, kIdleTimerCount>{
                                       1000, 20000, 2000000, 1000, 20000, 20000, 400000, 1000}));
}

TEST_F(SchedulerTest, WithEveryFlagClearNothingRunsAndEveryCallAsksForMore) {
    game.Map(0x500000, 0x1000);
    ASSERT_TRUE(theGameMemory.EnsureAttached(false));
    game.ClearCalls();
    for (std::uint32_t now = 0; now < 5000000; now += 250000) EXPECT_TRUE(IdleAt(now));
    EXPECT_TRUE(runs.empty());
    EXPECT_EQ(game.CrossProcessCalls(), 0);
    EXPECT_TRUE(shell.messages.empty());
}

TEST_F(SchedulerTest, FiresAtTheFirstCallMoreThanItsIntervalAfterTheLastRun) {
    flags[kTimerFreezeTime] = true;
    // The first call sets the stamps; the comparison is strict.
    EXPECT_EQ(FiringTimes({5000, 5500, 6000, 6001, 6500, 7001, 7002, 9000}),
              (std::vector<std::uint32_t>{6001, 7002, 9000}));
    EXPECT_EQ(runs, (std::vector<int>{kTimerFreezeTime, kTimerFreezeTime, kTimerFreezeTime}));
}

TEST_F(SchedulerTest, AFlagSetLongAfterStartFiresAtTheNextCall) {
    IdleAt(100);
    IdleAt(600000);
    EXPECT_TRUE(runs.empty());
    flags[kTimerFreezeParkRating] = true;
    EXPECT_EQ(FiringTimes({600010, 601000, 601011, 602011, 602012}),
              (std::vector<std::uint32_t>{600010, 601011, 602012}));
}

TEST_F(SchedulerTest, AClearedFlagKeepsTheOldStamp) {
    flags[kTimerFreezeWeather] = true;
    IdleAt(0);
    IdleAt(20001);
    ASSERT_EQ(runs.size(), 1u);
    flags[kTimerFreezeWeather] = false;
    IdleAt(30000);
    flags[kTimerFreezeWeather] = true;
    // 20001 + 20000 has not passed yet, however long the flag was clear.
    EXPECT_EQ(FiringTimes({35000, 40001, 40002}),
              (std::vector<std::uint32_t>{40002}));
}

TEST_F(SchedulerTest, TheParkTimerFirstFiresMoreThan2000SecondsAfterTheFirstCall) {
    IdleAt(1000);
    flags[kTimerParkOptions] = true;
    EXPECT_EQ(FiringTimes({1001, 1000000, 2001000, 2001001}),
              (std::vector<std::uint32_t>{2001001}));
}

// The tick count wraps every 49.7 days. Each timer, polled at steps a little over a quarter of
// its interval from half an interval before the wrap, fires at every fourth pass: not at every
// pass before the wrap, and not never after it.
TEST_F(SchedulerTest, EveryTimerKeepsItsIntervalThroughTheTickCountsWrap) {
    for (int timer = 0; timer < kIdleTimerCount; ++timer) {
        SCOPED_TRACE("timer " + std::to_string(timer));
        const std::uint32_t interval = kIdleTimerIntervals[timer];
        const std::uint32_t step = interval / 4 + 1;
        CIdleScheduler alone;
        int fired = 0;
        alone.Bind(
            static_cast<IdleTimer>(timer), [] { return true; }, [&fired] { ++fired; });
        std::uint32_t now = 0u - interval / 2;
        shell.now = now;
        alone.OnIdle();
        std::vector<int> firingPasses;
        for (int pass = 1; pass <= 12; ++pass) {
            now += step;  // wraps past 0 in the second pass
            shell.now = now;
            const int before = fired;
            alone.OnIdle();
            if (fired > before) firingPasses.push_back(pass);
        }
        EXPECT_EQ(firingPasses, (std::vector<int>{4, 8, 12}));

        // A run that fell due just below 2^32 but was polled only after the wrap.
        CIdleScheduler late;
        fired = 0;
        late.Bind(
            static_cast<IdleTimer>(timer), [] { return true; }, [&fired] { ++fired; });
        shell.now = 0u - interval - 10;
        late.OnIdle();
        shell.now = 5;
        late.OnIdle();
        EXPECT_EQ(fired, 1);
    }
}

// Fifty days of a trainer with every timer on, its tick count wrapping on the 25th: the loop
// sleeps as long as the scheduler asks, and a message now and then wakes it early. Each timer
// runs once per interval and a millisecond, never twice at one pass, on both sides of the wrap.
TEST_F(SchedulerTest, FiftyDaysWithEveryTimerOn) {
    for (bool& flag : flags) flag = true;
    constexpr std::uint64_t kDays50 = 50ull * 24 * 60 * 60 * 1000;
    const std::uint32_t start = 0u - static_cast<std::uint32_t>(25ull * 24 * 60 * 60 * 1000);
    std::array<std::vector<std::uint64_t>, kIdleTimerCount> fired;  // elapsed ms since start
    std::uint64_t elapsed = 0;
    std::uint32_t wakeups = 12345;
    while (elapsed <= kDays50) {
        shell.now = start + static_cast<std::uint32_t>(elapsed);
        const std::size_t before = runs.size();
        ASSERT_TRUE(scheduler.OnIdle());
        std::array<int, kIdleTimerCount> once = {};
        for (std::size_t i = before; i < runs.size(); ++i) {
            ASSERT_EQ(++once[runs[i]], 1) << "twice in one pass";
            fired[runs[i]].push_back(elapsed);
        }
        std::uint32_t wait = scheduler.IdleWaitMs();
        ASSERT_GE(wait, 1u);
        ASSERT_LE(wait, 2000001u);
        // Now and then a message comes before the wait is over.
        wakeups = wakeups * 1103515245u + 12345u;
        if ((wakeups >> 16) % 8 == 0) wait = 1 + (wakeups >> 8) % wait;
        elapsed += wait;
    }
    for (int timer = 0; timer < kIdleTimerCount; ++timer) {
        SCOPED_TRACE("timer " + std::to_string(timer));
        const std::uint64_t period = kIdleTimerIntervals[timer] + 1ull;
        ASSERT_EQ(fired[timer].size(), kDays50 / period);
        for (std::size_t n = 0; n < fired[timer].size(); ++n) {
            ASSERT_EQ(fired[timer][n], (n + 1) * period) << "run " << n;
        }
    }
}

// Between passes the loop waits for a message, at most until the next timer is due; before
// discovery, at most until the game's window is looked for again.
TEST_F(SchedulerTest, TheLoopWaitsUntilTheNextTimerIsDue) {
    const struct {
        const char* name;
        std::vector<int> set;
        bool discovered;
        std::uint32_t now;  // after a first pass at 0
        std::uint32_t wait;
    } cases[] = {
        {"nothing set", {}, true, 500, tarvix::kWaitForever},
        {"game not found yet", {}, false, 500, 250},
        {"time frozen", {kTimerFreezeTime}, true, 400, 601},
        {"the sooner of two", {kTimerFreezeWeather, kTimerFreezeParkRating}, true, 0, 1001},
        {"sooner than the search", {kTimerFreezeParkRating}, false, 900, 101},
        {"due now", {kTimerFreezeTime}, true, 1001, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CIdleScheduler fresh;
        for (int timer : c.set) {
            fresh.Bind(static_cast<IdleTimer>(timer), [] { return true; }, [] {});
        }
        theGameMemory.SetInitialized(c.discovered ? 1 : 0);
        game.SetRunning(c.discovered);
        shell.now = 0;
        fresh.OnIdle();
        shell.now = c.now;
        EXPECT_EQ(fresh.IdleWaitMs(), c.wait);
    }
}

TEST_F(SchedulerTest, DueTimersRunInTableOrder) {
    for (bool& flag : flags) flag = true;
    IdleAt(0);
    IdleAt(3000000);
    EXPECT_EQ(runs, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(SchedulerTest, AnUnboundTimerNeverFires) {
    CIdleScheduler bare;
    shell.now = 0;
    EXPECT_TRUE(bare.OnIdle());
    shell.now = 5000000;
    EXPECT_TRUE(bare.OnIdle());
}

// Every timed operation attaches an accessor of its own, as the freezes do. The first that
// cannot reach the game warns and asks to quit; no timer runs after it, in that pass or later,
// and the warning is the only one.
class SchedulerQuitTest : public SchedulerTest, public ::testing::WithParamInterface<int> {};

TEST_P(SchedulerQuitTest, TheFirstQuitStopsEveryLaterTimer) {
    const int quitter = GetParam();
    for (bool& flag : flags) flag = true;
    for (int timer = 0; timer < kIdleTimerCount; ++timer) {
        scheduler.Bind(
            static_cast<IdleTimer>(timer), [] { return true; },
            [this, timer, quitter] {
                runs.push_back(timer);
                if (timer < quitter) return;
                CGameMemory memory;
                memory.EnsureAttached(true);
            });
    }
    IdleAt(0);
    EXPECT_TRUE(IdleAt(0)) << "nothing due yet";
    game.SetRunning(false);
    EXPECT_FALSE(IdleAt(3000000));
    EXPECT_FALSE(IdleAt(6000000));
    std::vector<int> expected;
    for (int timer = 0; timer <= quitter; ++timer) expected.push_back(timer);
    EXPECT_EQ(runs, expected);
    EXPECT_EQ(shell.messages.size(), 1u);
    EXPECT_EQ(shell.quitCodes, std::vector<int>{1});
}

INSTANTIATE_TEST_SUITE_P(EachTimer, SchedulerQuitTest,
                         ::testing::Range(0, static_cast<int>(kIdleTimerCount)));

TEST_F(SchedulerTest, OnceQuittingItReturnsFalseWithoutReadingTheClock) {
    game.SetRunning(false);
    theGameMemory.SetInitialized(0);
    theGameMemory.EnsureAttached(true);
    ASSERT_TRUE(theGameMemory.IsQuitting());
    flags[kTimerFreezeTime] = true;
    EXPECT_FALSE(IdleAt(0));
    EXPECT_FALSE(IdleAt(100000));
    EXPECT_EQ(shell.tickCalls, 0);
    EXPECT_TRUE(runs.empty());
}

TEST_F(SchedulerTest, DiscoveryWaitsForTheGameAndRunsOnce) {
    theGameMemory.SetInitialized(0);
    game.SetRunning(false);
    for (std::uint32_t now = 0; now < 5; ++now) EXPECT_TRUE(IdleAt(now));
    EXPECT_TRUE(dialogs.Shown().empty());
    EXPECT_EQ(theGameMemory.IsInitialized(), 0);
    EXPECT_TRUE(shell.messages.empty()) << "the silent attach shows nothing";

    // The game appears; its memory holds no signature table, so the version is asked for.
    game.SetRunning(true);
    MapDataArea(AddressSignatureTable[kGameDataBaseRow].defaultAddress[kVersionUK] - 16);
    dialogs.Expect(IDD_VERSION, [](FakeDialogWindow& window) { window.Click(IDC_OK_VERSION); });
    EXPECT_TRUE(IdleAt(10));
    EXPECT_EQ(dialogs.Shown(), std::vector<int>{IDD_VERSION});
    EXPECT_EQ(theGameMemory.IsInitialized(), 1);
    // The scheduler, not the discovery, announces it in the game.
    const std::uint32_t base = AddressSignatureTable[kGameDataBaseRow].foundAddress.value - 16;
    EXPECT_EQ(game.Peek(base + 0x4643B9, 19),
              (std::vector<std::uint8_t>{'T', 'a', 'r', 'v', 'i', 'x', ' ', 'i', 'n', 'i',
                                         't', 'i', 'a', 'l', 'i', 'z', 'e', 'd', 0}));

    for (std::uint32_t now = 11; now < 20; ++now) EXPECT_TRUE(IdleAt(now));
    EXPECT_EQ(dialogs.Shown(), std::vector<int>{IDD_VERSION});
}

TEST_F(SchedulerTest, TheFirstTimerPassStartsAfterDiscovery) {
    // Discovery can take long (the version dialog waits for the user); the stamps are taken
    // after it, on the same pass.
    theGameMemory.SetInitialized(0);
    MapDataArea(AddressSignatureTable[kGameDataBaseRow].defaultAddress[kVersionUK] - 16);
    flags[kTimerFreezeTime] = true;
    dialogs.Expect(IDD_VERSION, [this](FakeDialogWindow& window) {
        shell.now = 50000;
        window.Click(IDC_OK_VERSION);
    });
    shell.now = 0;
    scheduler.OnIdle();
    EXPECT_EQ(FiringTimes({50500, 51000, 51001}),
              (std::vector<std::uint32_t>{51001}));
}

}  // namespace
