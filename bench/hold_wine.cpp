// The hold of the bulk commands under Wine: each command against SimPark --crowd --full-map,
// beside the floor of its region measured in the same run, and Own All Land against a page of
// the store that refuses writes, in a second SimPark.
//   TarvixHoldBench.exe <SimPark.exe>
// prints, region by region, the floor and then each command (medians of the runs; a command's
// hold is its run's longest), each line followed by where the hold went and, for a command, how
// it compares with the floor, and last the lines against SimPark --busy (bench/HoldBusy.h):
//   bench floor-wine region=<r> ms=<attach + hold + read + write + release>
//       held_ms=<hold + read + write>
//   bench <Command>-wine region=<r> ms=<call to return> held_ms=<longest hold>
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <initializer_list>

#include "bench/HeldSimPark.h"
#include "bench/HoldBusy.h"
#include "bench/HoldTiming.h"
#include "framework/Platform.h"
#include "gamelink/AddressSignatureTable.h"
#include "gamelink/GameMemory.h"
#include "guests/GuestEvents.h"
#include "guests/GuestOptionsDlg.h"
#include "guests/PeepRecord.h"
#include "landscape/LandscapeState.h"
#include "landscape/LandscapingDlg.h"
#include "landscape/MapElement.h"
#include "park/ParkOptionsDlg.h"
#include "platform/win32/Win32Frame.h"
#include "rides/RideOptionsDlg.h"
#include "rides/RideRecord.h"
#include "platform/win32/HoldGuardian.h"

// The benchmark has no window of its own: its boxes have no owner.
HWND Win32MainWindow() { return nullptr; }

namespace {

// The regions as the commands' paused edits hold them.
constexpr HoldRegion kMap = {"map", kMapElementStoreBegin,
                             kMapElementStoreEnd - kMapElementStoreBegin};
constexpr HoldRegion kPeeps = {"peeps", kPeepRecordsAddress,
                               kPeepListHeadAddress + 2 - kPeepRecordsAddress};
constexpr HoldRegion kRides = {"rides", kRideRecordsAddress, kRideRecordsLength};

// SimPark's full store ends with the end marker after this many elements. It has no room for a
// build: its last few elements make way, as demolished ones would, so that its B key can build.
constexpr std::uint32_t kFullMapElements = 196605;
constexpr std::uint32_t kFreedElements = 8;

// The store with every owned land surface fenced: Remove Property Boundary's work on all of it.
StartState Fenced(const StartState& store) {
    StartState fenced = store;
    for (std::size_t e = 0; e + kMapElementSize <= fenced.bytes.size(); e += kMapElementSize) {
        std::uint8_t* element = &fenced.bytes[e];
        if (IsSurfaceType(element[kElementTypeOffset]) &&
            (element[kElementByte7Offset] & kOwnershipFlagsMask) == kOwnedByParkOwnership) {
            element[kElementByte7Offset] |= kPropertyBoundaryMask;
        }
    }
    return fenced;
}

// Makes room at the end of the full store, begins the special build mode there and has SimPark
// build, as a player would; `built` receives the last items, from the mode's start to the end.
bool BuildAtTheEnd(CHoldBench& bench, const CSimPark& sim, StartState& built) {
    StartState freed;
    freed.address = kMapElementStoreBegin + kMapElementSize * (kFullMapElements - kFreedElements);
    freed.bytes.assign(kMapElementSize * kFreedElements, 0);
    CLandscapingDlg land;
    if (!bench.Write(freed) || !land.BeginSpecialBuildMode() ||
        g_nBuildModeStart != freed.address) {
        std::fprintf(stderr, "the special build mode does not begin at the freed elements\n");
        return false;
    }
    const HoldRegion last = {"last", g_nBuildModeStart, kMapElementStoreEnd - g_nBuildModeStart};
    g_nBuildModeStart = 0;  // see InBuildMode
    PostMessageA(sim.Window(), WM_CHAR, 'b', 0);
    for (int i = 0; i < 100 && (built.bytes.empty() || built.bytes[0] == 0); ++i) {
        Sleep(50);
        if (!bench.Read(last, built)) return false;
    }
    if (built.bytes.empty() || built.bytes[0] == 0) {
        std::fprintf(stderr, "SimPark did not build at the end of the store\n");
        return false;
    }
    return true;
}

// The mode is on only for the commands on the last items: with it on, Zero ALL Clearances would
// walk only those.
BulkCommand InBuildMode(std::uint32_t start, BulkCommand command) {
    return [start, command] {
        g_nBuildModeStart = start;
        const bool ok = command();
        g_nBuildModeStart = 0;
        return ok;
    };
}

bool MeasureMap(CHoldBench& bench, const StartState& built, HoldTiming& floor) {
    StartState grown;
    if (!bench.Read(kMap, grown)) return false;
    const StartState fenced = Fenced(grown);
    CParkOptionsDlg upkeep;
    upkeep.m_bEmptyTrashcans = 1;
    upkeep.m_bMowGrass = 1;
    upkeep.m_bWaterGardens = 1;
    CLandscapingDlg land;
    return bench.Region(
        kMap,
        {{"ApplyParkOptions", &grown, [&] { return upkeep.ApplyParkOptions(); }},
         {"OwnAllLand", &grown, [&] { return land.OwnAllLand(); }},
         {"ZeroAllClearances", &grown, [&] { return land.ZeroAllClearances(); }},
         {"RemovePropertyBoundary", &fenced, [&] { return land.RemovePropertyBoundary(); }},
         // Its copy starts at the store's first slot: it looks back for each path's land.
         {"MakeDoubleWidePaths", &built,
          InBuildMode(built.address, [&] { return land.MakeDoubleWidePaths(); })}},
        floor);
}

// A void command tells a failure only in a box, which the bench counts as failing.
template <class Command>
BulkCommand Void(Command command) {
    return [command] {
        command();
        return true;
    };
}

bool MeasurePeeps(CHoldBench& bench) {
    CGuestOptionsDlg guests;
    for (std::int32_t* option :
         {&guests.m_bReduceBathroom, &guests.m_bMakeEnergetic, &guests.m_bMakeHappy,
          &guests.m_bReduceHunger, &guests.m_bMakeMacho, &guests.m_bReduceNausea,
          &guests.m_bMakePatient, &guests.m_bMakeRich, &guests.m_bReduceThirst}) {
        *option = 1;
    }
    HoldTiming floor;
    return bench.Region(
        kPeeps,
        {{"ApplyGuestOptions", nullptr, Void([&] { guests.ApplyGuestOptions(); })},
         {"GiveGuestsItem", nullptr, Void([&] { GiveGuestsParkMapsCommand(guests); })},
         {"StopDisaster", nullptr, Void([&] { StopDisasterCommand(guests); })},
         {"FastStaff", nullptr, [&] { return guests.FastStaff(); }}},
        floor);
}

bool MeasureRides(CHoldBench& bench) {
    CRideOptionsDlg rides;
    // The freeze tick with every statistic of every slot frozen.
    for (RideFreezeEntry& entry : RideFreezeTable) {
        entry.freezeExcitement = entry.freezeIntensity = entry.freezeNausea = entry.freezeAge = 1;
        entry.filled = true;
    }
    rides.m_bFreezeActive = 1;
    HoldTiming floor;
    return bench.Region(kRides,
                        {{"MakeAllRidesNew", nullptr, Void([&] { rides.MakeAllRidesNew(); })},
                         {"ApplyRideOptions", nullptr,
                          [&] {
                              rides.ApplyRideOptions();
                              return rides.m_bFreezeActive != 0;
                          }}},
                        floor);
}

bool MeasureLastItems(CHoldBench& bench, const StartState& built) {
    const HoldRegion last = {"last", built.address, static_cast<std::uint32_t>(built.bytes.size())};
    CLandscapingDlg land;
    HoldTiming floor;
    return bench.Region(last,
                        {{"ExecuteStackScenery", &built,
                          InBuildMode(built.address, [&] { return land.ExecuteStackScenery(); })}},
                        floor);
}

bool MeasureFullMap(const char* exe, CTimedPort& port, CRecordingShellPort& shell,
                    HoldTiming& mapFloor) {
    CSimPark sim(exe, "--crowd --full-map");
    if (!sim.IsUp()) return false;
    CHoldBench bench(port, shell, sim.Handle());
    StartState built;
    const bool ok = BuildAtTheEnd(bench, sim, built) && MeasureMap(bench, built, mapFloor) &&
                    MeasurePeeps(bench) && MeasureRides(bench) && MeasureLastItems(bench, built) &&
                    MeasureSingleWrite(port, shell, "Sunny-held-wine");
    return sim.IsRunning() && ok;
}

// The write-back fails halfway through the store; the hold covers finding where.
bool MeasureFailure(const char* exe, CTimedPort& port, CRecordingShellPort& shell,
                    const HoldTiming& mapFloor) {
    CSimPark sim(exe, "--crowd --full-map --fail-writes=map-middle");
    if (!sim.IsUp()) return false;
    CHoldBench bench(port, shell, sim.Handle());
    CLandscapingDlg land;
    const bool ok =
        bench.Alone(kMap, {"OwnAllLand-fail", nullptr, [&] { return land.OwnAllLand(); }, true},
                    mapFloor, kFailureTargets);
    return sim.IsRunning() && ok;
}

}  // namespace

int main(int argc, char** argv) {
    // A hold through the Win32 port is watched by a guardian: this exe, started again.
    if (RunHoldGuardianIfAsked(GetCommandLineA())) return 0;
    WaitForHoldGuardian(5000);
    if (argc < 2) {
        std::fprintf(stderr, "usage: TarvixHoldBench.exe <SimPark.exe>\n");
        return 2;
    }
    auto* port = new CTimedPort;
    auto* shell = new CRecordingShellPort;
    tarvix::InstallProcessPort(port);
    tarvix::InstallShellPort(shell);
    GameDataBase = kSimParkDataBase;
    HoldTiming mapFloor;
    if (!MeasureFullMap(argv[1], *port, *shell, mapFloor)) return 1;
    if (!MeasureFailure(argv[1], *port, *shell, mapFloor)) return 1;
    return MeasureBusy(argv[1], *port, *shell, mapFloor) ? 0 : 1;
}
