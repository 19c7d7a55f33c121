// The soak: every freeze and timer on against a ticking SimPark at full scale (the people table
// and the map store full), the trainer's handle count and private bytes watched from outside,
// and SimPark's frame clock telling how long the trainer's holds stopped it. The game's layout is
// stated here from the game's side.
#include "tests/e2e/SoakScenario.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "res/resource.h"
#include "tests/e2e/GameSide.h"

namespace e2e {

namespace {

constexpr std::uint32_t kWeatherPairs = 0x4643A2;
constexpr std::uint32_t kParkRating = 0x3F1908;
constexpr std::uint32_t kCampaigns = 0x3F1D5A;
constexpr std::uint32_t kCashCode = 0x69C6D8;  // absolute, the UK build
constexpr std::uint8_t kFreezeCashFirstByte = 0xB8;
// SimPark's frame clock (--frame-gaps): the longest gap in microseconds and the stalls, past the
// game's data.
constexpr std::uint32_t kLongestFrameGap = 0x470000;
constexpr std::uint32_t kFrameStalls = 0x470004;

struct Figures {
    DWORD handles = 0;
    SIZE_T privateBytes = 0;
};

// Wine 8 answers GetProcessHandleCount and the private usage of another process with 0: the
// handles are counted in the system's handle table, and the private bytes are the committed
// private regions of its address space.
typedef LONG(WINAPI* QuerySystemInformation)(ULONG, PVOID, ULONG, PULONG);

struct HandleEntry {
    ULONG ownerPid;
    BYTE objectType;
    BYTE flags;
    USHORT handle;
    PVOID object;
    ACCESS_MASK access;
};

DWORD CountHandles(DWORD process) {
    static QuerySystemInformation query =
        reinterpret_cast<QuerySystemInformation>(reinterpret_cast<void*>(
            GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQuerySystemInformation")));
    if (query == nullptr) return 0;
    std::vector<BYTE> buffer(1 << 20);
    ULONG needed = 0;
    for (int attempt = 0; attempt < 6; ++attempt) {
        LONG status = query(16, buffer.data(), static_cast<ULONG>(buffer.size()), &needed);
        if (status == 0) break;
        buffer.resize(std::max<std::size_t>(buffer.size() * 2, needed + 4096));
        if (attempt == 5) return 0;
    }
    const ULONG count = *reinterpret_cast<ULONG*>(buffer.data());
    const auto* entries = reinterpret_cast<const HandleEntry*>(buffer.data() + sizeof(void*));
    DWORD mine = 0;
    for (ULONG i = 0; i < count; ++i) mine += entries[i].ownerPid == process ? 1 : 0;
    return mine;
}

SIZE_T PrivateBytes(HANDLE h) {
    SIZE_T total = 0;
    MEMORY_BASIC_INFORMATION info = {};
    for (std::uintptr_t a = 0x10000; a < 0x7FFF0000u;) {
        if (VirtualQueryEx(h, reinterpret_cast<LPCVOID>(a), &info, sizeof(info)) == 0) break;
        if (info.State == MEM_COMMIT && info.Type == MEM_PRIVATE) total += info.RegionSize;
        const std::uintptr_t next =
            reinterpret_cast<std::uintptr_t>(info.BaseAddress) + info.RegionSize;
        if (next <= a) break;
        a = next;
    }
    return total;
}

bool Measure(DWORD process, Figures& figures) {
    HANDLE h = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, process);
    if (h == nullptr) return false;
    figures.privateBytes = PrivateBytes(h);
    CloseHandle(h);
    figures.handles = CountHandles(process);
    return figures.handles > 0 && figures.privateBytes > 0;
}

HWND DialogWith(CScenario& t, int controlId) {
    HWND found = nullptr;
    CScenario::WaitFor(
        [&] {
            found = FindTopLevel(t.trainer.Id(), [&](HWND w) {
                char name[16] = {};
                GetClassNameA(w, name, sizeof(name));
                return std::strcmp(name, "#32770") == 0 && GetDlgItem(w, controlId) != nullptr;
            });
            return found != nullptr;
        },
        10000);
    t.Check(found != nullptr, "the dialog with control " + std::to_string(controlId) + " opens");
    return found;
}

void Tick(CScenario& t, HWND dialog, int id) {
    if (!CScenario::IsChecked(dialog, id)) t.Click(dialog, id);
    t.Check(CScenario::WaitFor([&] { return CScenario::IsChecked(dialog, id); }, 3000),
            "box " + std::to_string(id) + " ticked");
}

void Close(CScenario& t, HWND dialog, const char* what) {
    t.Click(dialog, IDOK);
    t.Check(CScenario::WaitFor([&] { return !IsWindow(dialog); }, 8000), what);
}

std::vector<std::uint8_t> RelBytes(CScenario& t, std::uint32_t offset, std::uint32_t length) {
    return t.game.Bytes(t.game.Base() + offset, length);
}

// Zeroes the frame clock's words, so that it measures from now on.
bool RestartFrameClock(CScenario& t) {
    DWORD process = 0;
    GetWindowThreadProcessId(t.game.Window(), &process);
    HANDLE h = OpenProcess(PROCESS_VM_WRITE | PROCESS_VM_OPERATION, FALSE, process);
    if (h == nullptr) return false;
    const DWORD zeros[2] = {0, 0};
    const bool ok =
        WriteProcessMemory(h, reinterpret_cast<LPVOID>(t.game.Base() + kLongestFrameGap), zeros,
                           sizeof(zeros), nullptr) != FALSE;
    CloseHandle(h);
    return ok;
}

}  // namespace

void Soak(CScenario& t, const std::string&) {
    const char* setting = std::getenv("TARVIX_SOAK_MINUTES");
    const int minutes = std::max(1, setting != nullptr ? std::atoi(setting) : 10);
    if (!t.StartGameAndTrainer("--crowd --full-map --frame-gaps")) return;

    // The freezes and timers, each confirmed in the game.
    const struct {
        int id;
        const char* news;
    } freezes[] = {
        {ID_FREEZE_TIME, "Time Frozen"},
        {ID_FREEZE_WEATHER, "Weather Frozen"},
        {ID_FREEZE_CASH, "Cash Frozen at $5,000,000"},
        {ID_FREEZE_RATING, "Park Rating Frozen at 999"},
        {ID_ADS_FREEZE, "Advertisements Frozen"},
        {ID_HOME_TIME, "Time To Go Home!"},
    };
    for (const auto& f : freezes) {
        t.trainer.Command(f.id);
        t.WaitForNews(f.news);
    }
    t.trainer.Command(ID_PARK_MODIFY_OPTIONS);
    if (HWND park = DialogWith(t, IDC_MOW_GRASS)) {
        for (int id :
             {IDC_EMPTY_TRASHCANS, IDC_MOW_GRASS, IDC_WATER_GARDENS, IDC_PARK_SET_ON_TIMER})
            Tick(t, park, id);
        Close(t, park, "the park options close");
    }
    t.trainer.Command(ID_GUESTS_MODIFY_OPTIONS);
    if (HWND guests = DialogWith(t, IDC_REDUCE_HUNGER)) {
        for (int id : {IDC_MAKE_HAPPY, IDC_MAKE_ENERGETIC, IDC_REDUCE_HUNGER, IDC_REDUCE_THIRST,
                       IDC_REDUCE_BATHROOM, IDC_REDUCE_NAUSEA, IDC_MAKE_RICH, IDC_MAKE_MACHO,
                       IDC_MAKE_PATIENT, IDC_GUEST_SET_ON_TIMER})
            Tick(t, guests, id);
        Close(t, guests, "the guest options close");
    }
    t.trainer.Command(ID_RIDES_MODIFY_OPTIONS);
    if (HWND rides = DialogWith(t, IDC_CURRENT_RIDE)) {
        HWND combo = GetDlgItem(rides, IDC_CURRENT_RIDE);
        DWORD_PTR result = 0;
        SendMessageTimeoutA(combo, CB_SETCURSEL, 0, 0, SMTO_ABORTIFHUNG, 5000, &result);
        SendMessageTimeoutA(rides, WM_COMMAND, MAKEWPARAM(IDC_CURRENT_RIDE, CBN_SELCHANGE),
                            reinterpret_cast<LPARAM>(combo), SMTO_ABORTIFHUNG, 5000, &result);
        for (int id :
             {IDC_FREEZE_EXCITEMENT, IDC_FREEZE_INTENSITY, IDC_FREEZE_NAUSEA, IDC_FREEZE_RIDE_AGE})
            Tick(t, rides, id);
        Close(t, rides, "the ride options close");
        t.WaitForNews("Ride Modified");
    }
    if (t.Failed()) return;

    // The first runs of every timer allocate what the later ones reuse: measure after them.
    Sleep(25000);
    const std::uint32_t ride0 = t.game.Base() + kRides;
    const std::uint16_t date = t.game.RelWord(0x0);
    const std::vector<std::uint8_t> weather = RelBytes(t, kWeatherPairs, 10);
    const std::uint16_t excitement = t.game.Word(ride0 + kRideExcitement);
    Figures start;
    t.Check(Measure(t.trainer.Id(), start), "the trainer's handle count and private bytes read");
    t.Check(RestartFrameClock(t), "SimPark's frame clock restarted");
    std::printf("  soak for %d min: start handles=%lu private=%lu KiB\n", minutes,
                static_cast<unsigned long>(start.handles),
                static_cast<unsigned long>(start.privateBytes / 1024));

    // A freeze holds when the game never keeps a changed value longer than the freeze's interval
    // allows: the weather is put back every 20 s, the others every second.
    struct Watch {
        const char* name;
        int allowedSamples;  // of 2 s
        std::function<bool()> held;
        int run = 0;
        int longest = 0;
    };
    std::vector<Watch> watches = {
        {"time", 0, [&] { return t.game.RelWord(0x0) == date; }},
        {"weather", 11, [&] { return RelBytes(t, kWeatherPairs, 10) == weather; }},
        {"rating", 1, [&] { return t.game.RelWord(kParkRating) >= 995; }},
        {"cash", 0, [&] { return t.game.Byte(kCashCode) == kFreezeCashFirstByte; }},
        {"advertisements", 0,
         [&] {
             const std::vector<std::uint8_t> ads = RelBytes(t, kCampaigns, 6);
             return std::any_of(ads.begin(), ads.end(), [](std::uint8_t b) { return b != 0; });
         }},
        // SimPark drifts the ratings by up to 2 between two of the freeze's writes.
        {"ride excitement", 0,
         [&] { return std::abs(t.game.Word(ride0 + kRideExcitement) - excitement) <= 6; }},
    };
    int samples = 0;
    const DWORD end = GetTickCount() + static_cast<DWORD>(minutes) * 60000;
    DWORD nextReport = GetTickCount() + 60000;
    while (static_cast<LONG>(end - GetTickCount()) > 0 && t.trainer.IsRunning()) {
        Sleep(2000);
        ++samples;
        for (Watch& w : watches) {
            w.run = w.held() ? 0 : w.run + 1;
            w.longest = std::max(w.longest, w.run);
        }
        if (static_cast<LONG>(GetTickCount() - nextReport) >= 0) {
            Figures now;
            Measure(t.trainer.Id(), now);
            std::printf("  handles=%lu private=%lu KiB\n", static_cast<unsigned long>(now.handles),
                        static_cast<unsigned long>(now.privateBytes / 1024));
            std::fflush(stdout);
            nextReport += 60000;
        }
    }
    Figures last;
    t.Check(t.trainer.IsRunning(), "the trainer runs to the end");
    t.Check(Measure(t.trainer.Id(), last), "the figures read at the end");
    std::string held;
    for (const Watch& w : watches) {
        const bool ok = w.longest <= w.allowedSamples;
        held += std::string(held.empty() ? "" : ", ") + w.name + (ok ? " yes" : " NO");
        t.Check(ok, std::string(w.name) + " held: longest change " + std::to_string(2 * w.longest) +
                        " s");
    }
    std::printf("  freezes held over %d samples: %s\n", samples, held.c_str());
    // The trainer's holds stop SimPark's frame clock with the rest of it; nothing else here does
    // for long.
    const std::uint32_t longestGap = t.game.RelDword(kLongestFrameGap);
    std::printf("  SimPark's longest frame gap: %.1f ms; stalls over 4 ms: %lu\n",
                longestGap / 1000.0, static_cast<unsigned long>(t.game.RelDword(kFrameStalls)));
    t.Check(longestGap > 0, "SimPark's frame clock ran");
    std::printf("  start handles=%lu private=%lu KiB; end handles=%lu private=%lu KiB\n",
                static_cast<unsigned long>(start.handles),
                static_cast<unsigned long>(start.privateBytes / 1024),
                static_cast<unsigned long>(last.handles),
                static_cast<unsigned long>(last.privateBytes / 1024));
    // Flat: a handle or two of the system's own, and no growth beyond a page or so per minute.
    t.Check(last.handles <= start.handles + 2, "the handle count ends flat");
    t.Check(last.privateBytes <= start.privateBytes + 64 * 1024 + start.privateBytes / 50,
            "the private bytes end flat");
    t.Screenshot("end");
}

}  // namespace e2e
