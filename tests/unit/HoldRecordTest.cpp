// The hold stopped at every instant: whatever step the holder (or a releaser after it) was ended
// at, a release from the record alone brings every thread's suspend count back to what it was
// before the hold, a thread the game suspended itself included, and undoes nothing twice.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "fakes/FakeThreads.h"
#include "framework/HoldRecord.h"
#include "framework/ThreadHold.h"

namespace {

constexpr tarvix::ProcessHandle kGame = 0x100;

// The game and the record as they stood at one instant.
struct Instant {
    FakeThreads threads;
    std::unique_ptr<tarvix::HoldRecord> record = std::make_unique<tarvix::HoldRecord>();
};

void CopyRecord(const tarvix::HoldRecord& from, tarvix::HoldRecord& to) {
    to.processId.store(from.processId.load());
    to.sinceMs.store(from.sinceMs.load());
    to.slotsUsed.store(from.slotsUsed.load());
    to.broken.store(from.broken.load());
    for (std::size_t i = 0; i < tarvix::kMaxHeldThreads; ++i) {
        to.slots[i].state.store(from.slots[i].state.load());
        to.slots[i].threadId.store(from.slots[i].threadId.load());
        to.slots[i].countBefore.store(from.slots[i].countBefore.load());
    }
}

// Every instant at which a step hook fires, kept as it stood.
class CInstants {
public:
    CInstants(const FakeThreads& threads, const tarvix::HoldRecord& record)
        : m_threads(threads), m_record(record) {}
    void Take() {
        Instant& instant = m_instants.emplace_back();
        instant.threads = m_threads;
        instant.threads.onCall = nullptr;
        CopyRecord(m_record, *instant.record);
    }
    static void Hook(void* self) { static_cast<CInstants*>(self)->Take(); }
    std::vector<Instant>& All() { return m_instants; }

private:
    const FakeThreads& m_threads;
    const tarvix::HoldRecord& m_record;
    std::vector<Instant> m_instants;
};

// The guardian's release: by thread id (the fake's handle is its id), from the record alone.
void GuardianLetsGo(Instant& at, void (*step)(void*) = nullptr, void* context = nullptr) {
    tarvix::UndoRecord(
        *at.record,
        [&](std::uint32_t, std::uint32_t id) {
            const long count = at.threads.SuspendCount(id);
            return count < 0 ? tarvix::kSuspendCountUnknown : count;
        },
        [&](std::uint32_t, std::uint32_t id) { at.threads.ResumeThread(id); },
        [&] {
            if (step != nullptr) step(context);
        });
}

class HoldRecordTest : public testing::Test {
protected:
    void SetUp() override {
        threads.processIdOf = [](tarvix::ProcessHandle) { return 4242u; };
        threads.AddThreadTheGameSuspended();
        threads.AddGameThread();
    }
    void TearDown() override {
        tarvix::CThreadHold::SetStepHookForTests(nullptr, nullptr);
        tarvix::CThreadHold::ResetGuardForTests();
    }

    // Every instant of a hold and its release, with a thread started meanwhile.
    std::vector<Instant>& HoldAndRelease(CInstants& instants, tarvix::CThreadHold& hold,
                                         FakeThreads::Start start = FakeThreads::Start::kRunning) {
        threads.StartThreadOnNextSuspend(start);
        threads.onCall = [&] { instants.Take(); };
        tarvix::CThreadHold::SetStepHookForTests(&CInstants::Hook, &instants);
        EXPECT_EQ(hold.Hold(kGame), tarvix::HoldFailure::kNone);
        hold.Release();
        threads.onCall = nullptr;
        tarvix::CThreadHold::SetStepHookForTests(nullptr, nullptr);
        EXPECT_TRUE(threads.AllLetGo());
        return instants.All();
    }

    FakeThreads threads;
    tarvix::HoldRecord record;
};

TEST_F(HoldRecordTest, TheHolderEndedAtAnyStepIsLetGoFromTheRecord) {
    CInstants instants(threads, record);
    tarvix::CThreadHold hold(threads, &record);
    std::vector<Instant>& all = HoldAndRelease(instants, hold);
    ASSERT_GT(all.size(), 30u);
    int heldAt = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "ended at instant " << i << " of " << all.size());
        Instant& at = all[i];
        heldAt += !at.threads.AllLetGo();
        GuardianLetsGo(at);
        EXPECT_TRUE(at.threads.AllLetGo());
        EXPECT_EQ(at.record->processId.load(), 0u);
    }
    EXPECT_GT(heldAt, 10);  // the instants do cover the hold
}

// A thread made suspended by its creator, which starts it once it runs again, as Wine makes
// every thread: released newest first, the creator cannot move the count the releaser reads.
TEST_F(HoldRecordTest, AThreadItsCreatorStartsIsLetGoFromTheRecord) {
    CInstants instants(threads, record);
    tarvix::CThreadHold hold(threads, &record);
    std::vector<Instant>& all = HoldAndRelease(instants, hold, FakeThreads::Start::kByCreator);
    for (std::size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "ended at instant " << i << " of " << all.size());
        GuardianLetsGo(all[i]);
        EXPECT_TRUE(all[i].threads.AllLetGo());
    }
}

// A releaser ended halfway (the guardian, say, or the crash guard stopped by the system) leaves
// a record that the next one finishes, undoing nothing twice.
TEST_F(HoldRecordTest, AReleaserEndedHalfwayIsFinishedByTheNext) {
    CInstants instants(threads, record);
    tarvix::CThreadHold hold(threads, &record);
    std::vector<Instant>& all = HoldAndRelease(instants, hold);
    for (std::size_t i = 0; i < all.size(); i += 3) {
        Instant& at = all[i];
        CInstants releaserInstants(at.threads, *at.record);
        GuardianLetsGo(at, &CInstants::Hook, &releaserInstants);
        for (std::size_t j = 0; j < releaserInstants.All().size(); ++j) {
            SCOPED_TRACE(testing::Message() << "holder ended at " << i << ", releaser at " << j);
            Instant& halfway = releaserInstants.All()[j];
            GuardianLetsGo(halfway);
            EXPECT_TRUE(halfway.threads.AllLetGo());
        }
    }
}

// The crash guard, on a thread other than the holder's, stops the holder first, then lets go.
TEST_F(HoldRecordTest, TheCrashGuardStopsTheHolderThenLetsGo) {
    tarvix::CThreadHold hold(threads, &record);
    ASSERT_EQ(hold.Hold(kGame), tarvix::HoldFailure::kNone);
    threads.CallFromThread(99);
    tarvix::CThreadHold::ReleaseAll();
    EXPECT_EQ(threads.StoppedOwnThread(), FakeThreads::kTrainerThreadId);
    EXPECT_TRUE(threads.AllLetGo());
    hold.Release();  // undoes nothing twice
    EXPECT_TRUE(threads.AllLetGo());
    EXPECT_EQ(hold.Hold(kGame), tarvix::HoldFailure::kGuardHasRun);
}

// The second hold asks nothing again of the threads it knows: their handles are kept, and none
// is asked its id again.
TEST_F(HoldRecordTest, AKnownThreadIsHeldThroughItsKeptHandle) {
    tarvix::CThreadHold hold(threads, &record);
    ASSERT_EQ(hold.Hold(kGame), tarvix::HoldFailure::kNone);
    hold.Release();
    const int openAfterFirst = threads.OpenThreadHandles();
    EXPECT_EQ(openAfterFirst, 4);  // the game's four threads, kept
    const int asked = threads.IdentityQueries();
    ASSERT_EQ(hold.Hold(kGame), tarvix::HoldFailure::kNone);
    hold.Release();
    EXPECT_EQ(threads.IdentityQueries(), asked);
    EXPECT_TRUE(threads.AllLetGo());
    EXPECT_EQ(threads.OpenThreadHandles(), openAfterFirst);
    hold.ForgetThreads();
    EXPECT_EQ(threads.OpenThreadHandles(), 0);
}

}  // namespace
