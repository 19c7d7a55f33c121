// The fuzz targets' operator new and delete. Blocks of 4 KiB and more are kept for a later run
// instead of going back to the sanitizer, which hands out fresh memory for every block until its
// quarantine is full and maps each big one afresh: for the megabyte copies the trainer makes of
// game memory (the scan range, the map store, the paused edit's buffers) and the fake game's
// pages, the page faults cost more than the rest of a run. A kept block stays poisoned, so that
// a use after its delete is still reported, and a block deleted during a run is handed out again
// only after the next run has started (fuzz::StartRun).
#include <sanitizer/allocator_interface.h>
#include <sanitizer/asan_interface.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "FuzzGame.h"

namespace {

constexpr int kFirstClass = 12;
constexpr std::size_t kSmallest = std::size_t{1} << kFirstClass;
constexpr int kClasses = 48;  // class c holds blocks of 2^c bytes
constexpr int kShelf = 1024;  // room for blocks per class

// Blocks kept per class: as many as 32 MiB hold, and a few at least.
int Keep(int c) {
    const std::size_t fit = (std::size_t{32} << 20) >> c;
    return fit < 4 ? 4 : fit > kShelf ? kShelf : static_cast<int>(fit);
}

struct Shelf {
    void* blocks[kShelf];
    int count;
};

Shelf g_ready[kClasses];    // for this run
Shelf g_deleted[kClasses];  // deleted during this run
std::atomic_flag g_lock = ATOMIC_FLAG_INIT;

class Lock {
public:
    Lock() {
        while (g_lock.test_and_set(std::memory_order_acquire)) {
        }
    }
    ~Lock() { g_lock.clear(std::memory_order_release); }
};

int ClassOf(std::size_t size) {
    int c = kFirstClass;
    while ((std::size_t{1} << c) < size) ++c;
    return c;
}

void Release(void* block, std::size_t size) {
    ASAN_UNPOISON_MEMORY_REGION(block, size);
    std::free(block);
}

void* Allocate(std::size_t size) {
    if (size < kSmallest) return std::malloc(size == 0 ? 1 : size);
    const int c = ClassOf(size);
    if (c >= kClasses) return std::malloc(size);
    const std::size_t capacity = std::size_t{1} << c;
    void* block = nullptr;
    {
        Lock lock;
        if (g_ready[c].count > 0) block = g_ready[c].blocks[--g_ready[c].count];
    }
    if (block == nullptr) block = std::malloc(capacity);
    if (block == nullptr) return nullptr;
    // What lies past the size asked for reads as an overflow.
    ASAN_UNPOISON_MEMORY_REGION(block, size);
    ASAN_POISON_MEMORY_REGION(static_cast<char*>(block) + size, capacity - size);
    return block;
}

void Deallocate(void* block) {
    if (block == nullptr) return;
    const std::size_t size = __sanitizer_get_allocated_size(block);
    const int c = size < kSmallest ? 0 : ClassOf(size);
    if (c == 0 || c >= kClasses || size != (std::size_t{1} << c)) {
        std::free(block);
        return;
    }
    // The sanitizer no longer sees these blocks: a second delete finds this one poisoned (past
    // the first eight bytes, where an array's cookie may be poisoned while it lives).
    if (__asan_address_is_poisoned(static_cast<char*>(block) + 8)) {
        std::fprintf(stderr, "ERROR: a block of %zu bytes deleted twice\n", size);
        std::abort();
    }
    ASAN_POISON_MEMORY_REGION(block, size);
    {
        Lock lock;
        Shelf& shelf = g_deleted[c];
        if (shelf.count < Keep(c)) {
            shelf.blocks[shelf.count++] = block;
            return;
        }
    }
    Release(block, size);
}

void* AllocateOrThrow(std::size_t size) {
    void* block = Allocate(size);
    if (block == nullptr) throw std::bad_alloc();
    return block;
}

}  // namespace

namespace fuzz {

void StartRun() {
    Lock lock;
    for (int c = 0; c < kClasses; ++c) {
        Shelf& from = g_deleted[c];
        Shelf& to = g_ready[c];
        while (from.count > 0) {
            void* block = from.blocks[--from.count];
            if (to.count < Keep(c)) {
                to.blocks[to.count++] = block;
            } else {
                Release(block, std::size_t{1} << c);
            }
        }
    }
}

}  // namespace fuzz

void* operator new(std::size_t size) { return AllocateOrThrow(size); }
void* operator new[](std::size_t size) { return AllocateOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* block) noexcept { Deallocate(block); }
void operator delete[](void* block) noexcept { Deallocate(block); }
void operator delete(void* block, std::size_t) noexcept { Deallocate(block); }
void operator delete[](void* block, std::size_t) noexcept { Deallocate(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { Deallocate(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { Deallocate(block); }
