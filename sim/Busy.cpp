#include "sim/Busy.h"

#include <windows.h>

#include <atomic>
#include <cstddef>

#include "sim/GameLayout.h"
#include "sim/ViewText.h"

namespace sim {

namespace {

constexpr int kMaxBuilds = 64;
constexpr int kShortLivedPasses = 2;  // a millisecond apart: a thread lives 2 to 3 ms
// A short-lived thread's pass covers one of this many slices of the map and the people, in
// turn: the whole of them in each would cost more than the threads' making.
constexpr std::uint32_t kSlices = 8;
// The steady thread goes over the park and ride counters without pause for this long, then
// sleeps a millisecond: a single write from outside then often meets a counter that moves.
constexpr LONGLONG kQuickSpellUs = 500;

struct Built {
    std::uint32_t firstSlot, count;
};

CGameImage* g_pImage = nullptr;
std::uint32_t g_nUsedSlots = 0;
Built g_built[kMaxBuilds] = {};
// The entries of g_built that are whole: written by the UI thread, read by the busy threads.
std::atomic<int> g_nBuilt{0};
CRITICAL_SECTION g_shortLived;

// A counter in the game memory, which every busy thread adds to and the view reads.
std::atomic_ref<std::uint32_t> Counter(const CGameImage& image, std::uint32_t offset) {
    return std::atomic_ref<std::uint32_t>(*reinterpret_cast<std::uint32_t*>(image.Base() + offset));
}

void Count(std::uint32_t offset) { Counter(*g_pImage, offset).fetch_add(1); }

// One writer's counters: every one holds `last` after a pass, and gets `next` in the pass after.
// Volatile, so that each check and each write is a real access of the game memory.
class CWriter {
public:
    explicit CWriter(std::uint32_t byte) : m_byte(byte) {}

    void Visit(std::uint32_t address, BusyArea area) {
        auto* counter = reinterpret_cast<volatile std::uint8_t*>(address + m_byte);
        const std::uint8_t now = *counter;
        if (now != m_last && now != 0) {
            Count(kBusyAreaReverts + 4 * area);
            Count(kBusyReverts);
        }
        *counter = m_next;
    }
    void EndPass() {
        m_last = m_next;
        m_next = static_cast<std::uint8_t>(m_next % 255 + 1);  // never 0
    }

private:
    std::uint32_t m_byte;  // 0: the first byte of each pair, 1: the second
    std::uint8_t m_last = 0;
    std::uint8_t m_next = 1;
};

std::uint8_t Read(std::uint32_t address) {
    return *reinterpret_cast<const volatile std::uint8_t*>(address);
}

// The map's land and built items and every person, or slice `slice` of `slices` of them: many
// counters, visited once a pass.
void WidePass(CWriter& writer, std::uint32_t slice = 0, std::uint32_t slices = 1) {
    const std::uint32_t store = g_pImage->Base() + kMapStore;
    for (std::uint32_t slot = 1 + kBusySlotStride * slice; slot < g_nUsedSlots;
         slot += kBusySlotStride * slices) {
        const std::uint32_t e = store + kMapElementSize * slot;
        // A slot emptied since (base height 0) is no land of the park's any more.
        if (Read(e) <= kTypeSurface + 1 && Read(e + 2) != 0) {
            writer.Visit(e + kBusySurfaceByte, kBusyMap);
        }
    }
    const int builds = slice == 0 ? g_nBuilt.load() : 0;
    for (int b = 0; b < builds; ++b) {
        for (std::uint32_t i = 0; i < g_built[b].count; ++i) {
            writer.Visit(store + kMapElementSize * (g_built[b].firstSlot + i) + kBusyBuiltByte,
                         kBusyMap);
        }
    }
    const std::uint32_t peeps = g_pImage->Base() + kPeeps;
    for (std::uint32_t i = slice; i < kPeepSlots; i += slices) {
        const std::uint32_t p = peeps + kPeepSize * i;
        if (Read(p + kPeepKind) != 1) continue;
        for (std::uint32_t field : kBusyPeepBytes) writer.Visit(p + field, kBusyPeeps);
    }
}

// The rides in use and the park's values: few counters, cheap to visit again and again.
void QuickPass(CWriter& writer) {
    const std::uint32_t rides = g_pImage->Base() + kRides;
    for (int slot = 0; slot < kRideSlots; ++slot) {
        const std::uint32_t r = rides + kRideSize * static_cast<std::uint32_t>(slot);
        if (Read(r + kRideType) == kNoRide) continue;
        for (std::uint32_t field : kBusyRideBytes) writer.Visit(r + field, kBusyRides);
    }
    for (std::uint32_t at : kBusyParkBytes) writer.Visit(g_pImage->Base() + at, kBusyPark);
}

LONGLONG Microseconds() {
    static const LONGLONG frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f.QuadPart;
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    // In two steps: the count times a million would overflow after days of uptime.
    return now.QuadPart / frequency * 1000000 + now.QuadPart % frequency * 1000000 / frequency;
}

DWORD WINAPI RunSteady(LPVOID) {
    CWriter wide(0), quick(0);
    for (;;) {
        WidePass(wide);
        wide.EndPass();
        const LONGLONG until = Microseconds() + kQuickSpellUs;
        do {
            for (int i = 0; i < 64; ++i) {
                QuickPass(quick);
                quick.EndPass();
            }
        } while (Microseconds() < until);
        Sleep(1);
    }
}

// The short-lived threads share their writers, one pass at a time: two at once would each take
// the other's value for a revert.
struct ShortLived {
    CWriter slices[kSlices] = {CWriter(1), CWriter(1), CWriter(1), CWriter(1),
                               CWriter(1), CWriter(1), CWriter(1), CWriter(1)};
    CWriter quick{1};
    std::uint32_t nextSlice = 0;
};
ShortLived g_shortLivedWriters;

DWORD WINAPI RunShortLived(LPVOID) {
    ShortLived& w = g_shortLivedWriters;
    for (int pass = 0; pass < kShortLivedPasses; ++pass) {
        if (pass > 0) Sleep(1);
        EnterCriticalSection(&g_shortLived);
        const std::uint32_t slice = w.nextSlice;
        w.nextSlice = (slice + 1) % kSlices;
        WidePass(w.slices[slice], slice, kSlices);
        w.slices[slice].EndPass();
        QuickPass(w.quick);
        w.quick.EndPass();
        LeaveCriticalSection(&g_shortLived);
    }
    return 0;
}

// A thread every millisecond or so, on a small stack: a hold of the game often finds one being
// made.
DWORD WINAPI RunSpawner(LPVOID) {
    for (;;) {
        HANDLE thread = CreateThread(nullptr, 64 * 1024, RunShortLived, nullptr,
                                     STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
        if (thread != nullptr) {
            CloseHandle(thread);
            Count(kBusyThreadsStarted);
        }
        Sleep(1);
    }
}

bool Start(LPTHREAD_START_ROUTINE run) {
    HANDLE thread = CreateThread(nullptr, 0, run, nullptr, 0, nullptr);
    if (thread == nullptr) return false;
    CloseHandle(thread);
    return true;
}

// A byte of one of the pairs at `fields`.
template <std::size_t N>
bool InPairs(std::uint32_t field, const std::uint32_t (&fields)[N]) {
    for (std::uint32_t first : fields) {
        if (field == first || field == first + 1) return true;
    }
    return false;
}

}  // namespace

bool StartBusyThreads(CGameImage& image, std::uint32_t usedSlots) {
    g_pImage = &image;
    g_nUsedSlots = usedSlots;
    InitializeCriticalSection(&g_shortLived);
    return Start(RunSteady) && Start(RunSpawner);
}

void BusyAddBuilt(std::uint32_t firstSlot, std::uint32_t count) {
    const int n = g_nBuilt.load();
    if (g_pImage == nullptr || n >= kMaxBuilds) return;
    g_built[n] = {firstSlot, count};
    // The bytes are the counters' from now on: what the build left there (a track's byte 7)
    // would read as a revert.
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t e = g_pImage->Base() + kMapStore + kMapElementSize * (firstSlot + i);
        *reinterpret_cast<volatile std::uint16_t*>(e + kBusyBuiltByte) = 0;
    }
    // Published once the entry is whole.
    g_nBuilt.store(n + 1);
}

bool IsBusyByte(const CGameImage& image, std::uint32_t address) {
    if (g_pImage == nullptr || address < image.Base()) return false;
    const std::uint32_t at = address - image.Base();
    if (at >= kBusyThreadsStarted && at < kBusyEnd) return true;
    if (at >= kMapStore && at < kMapStore + kMapElementSize * kMapSlots) {
        const std::uint32_t slot = (at - kMapStore) / kMapElementSize;
        const std::uint32_t byte = (at - kMapStore) % kMapElementSize;
        if (slot % kBusySlotStride == 1 && byte / 2 == kBusySurfaceByte / 2) return true;
        const int builds = g_nBuilt.load();
        for (int b = 0; b < builds; ++b) {
            if (slot >= g_built[b].firstSlot && slot < g_built[b].firstSlot + g_built[b].count &&
                byte / 2 == kBusyBuiltByte / 2) {
                return true;
            }
        }
        return false;
    }
    if (at >= kPeeps && at < kPeeps + kPeepSize * kPeepSlots) {
        return InPairs((at - kPeeps) % kPeepSize, kBusyPeepBytes);
    }
    if (at >= kRides && at < kRides + kRideSize * kRideSlots) {
        return InPairs((at - kRides) % kRideSize, kBusyRideBytes);
    }
    return InPairs(at, kBusyParkBytes);
}

std::string BusySummary(const CGameImage& image) {
    const std::uint32_t threads = Counter(image, kBusyThreadsStarted).load();
    const std::uint32_t reverts = Counter(image, kBusyReverts).load();
    return "Busy: " + Grouped(threads) + " threads started, " + Grouped(reverts) +
           (reverts == 1 ? " revert" : " reverts");
}

std::string BusyAreaSummary(const CGameImage& image) {
    auto area = [&](BusyArea a) {
        return Grouped(Counter(image, kBusyAreaReverts + 4 * a).load());
    };
    return "  reverts in the map " + area(kBusyMap) + ", people " + area(kBusyPeeps) + ", rides " +
           area(kBusyRides) + ", park " + area(kBusyPark);
}

}  // namespace sim
