#pragma once
// Which of the game's threads carry a suspend of ours, kept so that whoever lets the game go (the
// hold's own release, the crash guard, the guardian outside the trainer) can tell from the record
// alone, whatever instruction the holder was stopped at, which suspends to undo.
//
// Contract of a slot. Before it suspends a thread, the holder writes down the thread's id and its
// suspend count as it is (`countBefore`) and marks the slot kSuspending; after the suspend it
// writes the count the suspend reported and marks it kSuspended. An undo marks kResuming before
// the resume and kFree after it. So a slot's state is certain except in one step each way:
// kSuspending (stopped on either side of the suspend) and kResuming (on either side of the
// resume). There the thread's count decides: our suspend is in force while the count is above
// `countBefore`. A slot marked kSuspended carries our suspend for sure and is resumed without
// asking, so a suspend the game makes or undoes of its own threads while held is never mistaken
// for ours (a thread the game suspended itself stays suspended).
//
// Releasers never run beside the holder: the guardian acts once the trainer has ended, the crash
// guard once it has stopped the holding thread, and the hold's own release runs on the holding
// thread. Each finishes every slot it finds or leaves the record as the next one can finish it,
// so every suspend is undone exactly once.
//
// Plain data of lock-free atomics only: it lives in memory shared with the guardian process.
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace tarvix {

constexpr std::size_t kMaxHeldThreads = 1024;

struct HoldSlot {
    static constexpr std::uint32_t kFree = 0;        // no suspend of ours
    static constexpr std::uint32_t kSuspending = 1;  // ours if the count is above countBefore
    static constexpr std::uint32_t kSuspended = 2;   // ours
    static constexpr std::uint32_t kResuming = 3;    // ours if the count is above countBefore
    std::atomic<std::uint32_t> state{kFree};
    std::atomic<std::uint32_t> threadId{0};
    std::atomic<std::uint32_t> countBefore{0};
};

struct HoldRecord {
    std::atomic<std::uint32_t> processId{0};  // the held process; 0: no slot in use
    std::atomic<std::uint32_t> sinceMs{0};    // when the hold began, by a clock every process shares
    std::atomic<std::uint32_t> slotsUsed{0};
    // Set by a guardian that has given up on the trainer (held past its limit): the trainer
    // writes nothing more while it is set.
    std::atomic<std::uint32_t> broken{0};
    HoldSlot slots[kMaxHeldThreads];
};

// A thread's suspend count when it cannot be told (the thread has ended, or cannot be asked).
constexpr long kSuspendCountUnknown = -1;

// Undoes one slot's suspend, if it is in force, and frees the slot. `count()` is the thread's
// suspend count now (kSuspendCountUnknown when it cannot be told: then only a certain suspend is
// undone), `resume()` undoes one suspend. `step()` is called after each store, for the tests
// that stop a releaser there.
template <typename Count, typename Resume, typename Step>
void UndoSlot(HoldSlot& slot, Count&& count, Resume&& resume, Step&& step) {
    const std::uint32_t state = slot.state.load();
    if (state == HoldSlot::kFree) return;
    if (state == HoldSlot::kSuspended) {
        slot.state.store(HoldSlot::kResuming);
        step();
        resume();
    } else {
        const long now = count();
        if (now != kSuspendCountUnknown && now > static_cast<long>(slot.countBefore.load())) {
            resume();
        }
    }
    slot.state.store(HoldSlot::kFree);
    step();
}

// Undoes every suspend the record lists and empties it. `count(id)` and `resume(id)` act on the
// thread of that id. Newest first: the slot in doubt is the last one written, and it is decided
// while every other thread listed still stands; and a thread that starts another (its creator
// resumes a thread it made suspended, as Wine's CreateThread does) is let go after it, so that
// it cannot move the count a releaser is about to read.
template <typename Count, typename Resume, typename Step>
void UndoRecord(HoldRecord& record, Count&& count, Resume&& resume, Step&& step) {
    const std::uint32_t used = record.slotsUsed.load();
    for (std::uint32_t i = used < kMaxHeldThreads ? used : kMaxHeldThreads; i > 0; --i) {
        HoldSlot& slot = record.slots[i - 1];
        const std::uint32_t id = slot.threadId.load();
        UndoSlot(
            slot, [&] { return count(i - 1, id); }, [&] { resume(i - 1, id); }, step);
    }
    record.slotsUsed.store(0);
    step();
    record.processId.store(0);
    step();
}

template <typename Count, typename Resume>
void UndoRecord(HoldRecord& record, Count&& count, Resume&& resume) {
    UndoRecord(record, count, resume, [] {});
}

}  // namespace tarvix
