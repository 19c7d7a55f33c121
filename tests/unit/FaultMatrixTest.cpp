// Every menu command that touches the game, under each way the game can fail it: the user sees
// that failure's box once, nothing is confirmed after a failure, no write follows the failing one,
// and the game is never left held.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "FaultMatrixRows.h"
#include "ResourceFiles.h"
#include "app/TarvixTrainerApp.h"
#include "fakes/GameTest.h"
#include "framework/Platform.h"
#include "gamelink/AddressSignatureTable.h"
#include "gamelink/GameMemory.h"
#include "landscape/LandscapeState.h"
#include "res/resource.h"
#include "rides/RideFreezeTable.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Writes = std::vector<FakeGame::ByteWrite>;

constexpr std::uint32_t kBase = 0x01000000;
constexpr std::uint32_t kNewsBegin = kBase + 0x4643AC;  // the queue's first item and the next
constexpr std::uint32_t kNewsEnd = kBase + 0x4644C0;
constexpr std::uint32_t kNewsText = kBase + 0x4643B9;
constexpr std::uint32_t kPeepRecords = kBase + 0x180014;

const char* const kNotRunning =
    "Rollercoaster Tycoon 2 is not running or cannot be detected!\nRun RCT2 BEFORE running the "
    "trainer.";
const char* const kFailed = "Cannot Execute Command\nPlease Restart RCT and the Trainer";

bool InNews(std::uint32_t address) { return address >= kNewsBegin && address < kNewsEnd; }

// A park with something for every command: the data area, the absolute addresses of the UK
// build, four tiles and two items on the map, two guests and a handyman.
void LayPark(FakeGame& game) {
    // Covers offsets up to 0x46FFFF from kBase, which takes in the records and rides laid below
    // and the news items; a higher offset needs a larger map here.
    game.Map(kBase, 0x470000);
    game.Map(0x00AAA000, 0x1000, 0xEE);
    game.Map(0x69C000, 0x1000, 0xCC);
    game.Poke(0x69C6D8, {0x35, 0x21, 0x96, 0xEC, 0xF4, 0xC1, 0xC0, 0x0D, 0x2B, 0xC3, 0x70, 0x51});
    game.Map(0x9B1000, 0xB000, 0xAA);
    game.Map(0x9A9000, 0x1000, 0x10);  // the land tool size

    game.Poke(kBase + 0x3F248C, {2, 0});  // a map of 2 x 2 tiles
    const Bytes elements[] = {{0x00, 0, 4, 4, 0, 0, 0, 0x2F},
                              {0x00, 0, 4, 4, 0, 0, 0, 0x2F},
                              {0x00, 0, 4, 4, 0, 0, 0, 0x2F},
                              {0x00, 0, 4, 4, 0, 0, 0, 0x2F},
                              {0x12, 0, 4, 4, 1, 0, 0, 0},
                              {0x10, 0, 4, 4, 0, 0, 0, 0},
                              Bytes(8, 0)};
    // Eight bytes to an element: the first of the two items, n = 4, lands at offset 0x10 + 32 =
    // 0x30, the value BeginBuildMode stores. Adding or removing a tile means changing both.
    for (std::uint32_t n = 0; n < 7; ++n) game.Poke(kBase + 0x10 + 8 * n, elements[n]);

    // People 0, 1 and 2 in the list, the last one staff.
    game.Poke(kBase + 0x3F1018, {0, 0});
    for (std::uint16_t index = 0; index < 3; ++index) {
        Bytes record(256);
        // Gives the 256 bytes of a record distinct values, wrapping from 0xFF to 0 at b = 0x80,
        // before the lines below replace some of them.
        for (std::size_t b = 0; b < 256; ++b) record[b] = static_cast<std::uint8_t>(0x80 + b);
        record[0x00] = 1;
        // Links the records by index, low byte first: 0 to 1, 1 to 2, and 0xFFFF to end the list.
        std::uint16_t next = index < 2 ? static_cast<std::uint16_t>(index + 1) : 0xFFFF;
        record[0x04] = static_cast<std::uint8_t>(next);
        record[0x05] = static_cast<std::uint8_t>(next >> 8);
        record[0x2B] = 0;
        record[0x2D] = index == 2 ? 1 : 0;
        record[0x3A] = 0x40;
        record[0xFC] = 0x12;
        game.Poke(kPeepRecords + 256u * index, record);
    }

    // Rides in slots 0 and 1 of the 255; the rest empty.
    for (std::uint32_t slot = 0; slot < 255; ++slot) {
        // Slots are 0x260 bytes apart, and the last of the 255 still ends inside the mapped area:
        // 0x3FC550 + 0x260 * 255 = 0x4222F0.
        const std::uint32_t ride = kBase + 0x3FC550 + 0x260 * slot;
        if (slot >= 2) {
            game.Poke(ride, {0xFF});
            continue;
        }
        game.Poke(ride, {0x02, 4, 0, 0, 1});
        // The 16-bit number here picks the name text, at 32 bytes apiece in the next line: slot 1
        // gets 11, so its text sits at 0x2E454C + 352.
        game.Poke(ride + 0x04A, {static_cast<std::uint8_t>(10 + slot), 0});
        game.Poke(kBase + 0x2E454C + 32 * (10 + slot), {'R', 'i', 'd', 'e', 0});
        game.Poke(ride + 0x0C8, {3, 6});
        game.Poke(ride + 0x138, {40, 0});
        game.Poke(ride + 0x140, {0x8A, 0x02, 0xA4, 0x01, 0xD2, 0x00});
    }

    game.Poke(kBase + 0x3F1D5A, {3});  // a campaign runs
    game.Poke(kBase + 0x4643A2, {0x03});
}

// The ways a run can fail. NotRunning is in force before the command starts, Vanish cuts in
// partway through its calls, and the three write faults refuse one byte taken from the clean run's
// sequence. None serves the clean runs.
enum class Fault { None, NotRunning, FirstWrite, MiddleWrite, LastWrite, Vanish };

const char* FaultName(Fault fault) {
    switch (fault) {
        case Fault::None:
            return "none";
        case Fault::NotRunning:
            return "game not running";
        case Fault::FirstWrite:
            return "first write fails";
        case Fault::MiddleWrite:
            return "a middle write fails";
        case Fault::LastWrite:
            return "the confirmation's last write fails";
        case Fault::Vanish:
            return "game vanishes mid-command";
    }
    return "";
}

// What a game that has gone shows at a command, where that is not the not-running warning.
enum class GoneBox { Warning, Failure, None };
// Consulted just for the NotRunning fault. A command that is not listed here is expected to warn,
// so a new one that shows something else under that fault must be added.
GoneBox GoneBoxOf(int id) {
    // Freeze Cash relies on the attach made before; Freeze Advertisements and End Building only
    // post, silently.
    if (id == ID_FREEZE_CASH) return GoneBox::Failure;
    if (id == ID_ADS_FREEZE || id == ID_BUILD_END) return GoneBox::None;
    return GoneBox::Warning;
}

// Commands of several steps that each report their own failure and run whatever the step
// before gave: Renew Park Data and Home Time. A box per step, and an earlier step's text may
// stand.
bool IsMultiStep(int id) { return id == ID_PARK_RENEW_DATA || id == ID_HOME_TIME; }

// What a run leaves behind, copied by value because the fakes it is taken from are locals of
// RunCommand and are gone when the caller looks at it.
struct Outcome {
    std::vector<FakeShell::Message> boxes;
    Writes writes;  // the bytes that reached the game, in order
    std::string posted;
    // Cross-process calls made by the command. The test halves the count of a clean run to place
    // the Vanish fault.
    int calls = 0;
    int failedWrites = 0;                                             // outside the news items
    std::vector<std::pair<std::uint32_t, std::uint32_t>> writeCalls;  // address and length
    // Set if the game was held while a message box was up. A box waits for the user, so a game
    // held at that moment would stay held until it was dismissed.
    bool heldAtABox = false;
    bool heldAtEnd = false;
    std::map<std::uint32_t, std::uint8_t> endState;  // at the addresses asked for
};

// Filled by position in the test, so the order of the fields matters. refusedByte counts for the
// three write faults alone, vanishAfter for Vanish alone; the other faults ignore them.
struct Injection {
    Fault fault = Fault::None;
    bool refuseHold = false;
    std::uint32_t refusedByte = 0;
    int vanishAfter = 0;
    std::vector<std::uint32_t> watch;
};

// One command in a fresh park, with its own fakes; the trainer's process-wide state as at start,
// discovery done.
Outcome RunCommand(const FaultMatrixRow& row, const Injection& injection) {
    FakeGame game;
    FakeShell shell;
    FakeDialogHost dialogs;
    tarvix::InstallProcessPort(&game);
    tarvix::InstallShellPort(&shell);
    tarvix::InstallDialogHost(&dialogs);
    ResetGlobalGameMemory();
    ResetAddressSignatureTable();
    ResetLandscapeState();
    ResetRideDialogState();
    for (int r = 0; r <= 8; ++r) {
        AddressSignatureTable[r].foundAddress =
            AbsoluteAddress{AddressSignatureTable[r].defaultAddress[0]};
    }
    GameDataBase = kBase;
    LayPark(game);
    theGameMemory.SetInitialized(1);
    EXPECT_TRUE(theGameMemory.EnsureAttached(false));

    Outcome outcome;
    {
        CTarvixTrainerApp app;
        if (row.prepare) row.prepare(app, dialogs);
        game.RefuseHold(injection.refuseHold);
        game.ClearCalls();
        switch (injection.fault) {
            case Fault::None:
                break;
            case Fault::NotRunning:
                game.SetRunning(false);
                break;
            case Fault::FirstWrite:
            case Fault::MiddleWrite:
            case Fault::LastWrite:
                game.SetUnwritable(injection.refusedByte, injection.refusedByte + 1);
                break;
            case Fault::Vanish:
                game.VanishAfterCalls(injection.vanishAfter);
                break;
        }
        shell.onMessage = [&](const FakeShell::Message&) {
            outcome.heldAtABox = outcome.heldAtABox || game.IsHeld();
        };
        EXPECT_TRUE(app.OnCommand(row.id));
    }
    outcome.boxes = shell.messages;
    outcome.writes = game.ByteWrites();
    outcome.calls = game.CrossProcessCalls();
    for (const FakeGame::Call& call : game.Calls()) {
        if (call.kind == FakeGame::CallKind::Write && call.succeeded) {
            outcome.writeCalls.emplace_back(call.address, call.length);
        }
        if (call.kind == FakeGame::CallKind::Write && !call.succeeded && !InNews(call.address)) {
            ++outcome.failedWrites;
        }
    }
    outcome.heldAtEnd = game.IsHeld();
    for (std::uint8_t b : game.Peek(kNewsText, 127)) {
        if (b == 0) break;
        outcome.posted.push_back(static_cast<char>(b));
    }
    for (std::uint32_t address : injection.watch) outcome.endState[address] = game.Peek(address);

    ResetGlobalGameMemory();
    ResetLandscapeState();
    ResetRideDialogState();
    tarvix::InstallProcessPort(nullptr);
    tarvix::InstallShellPort(nullptr);
    tarvix::InstallDialogHost(nullptr);
    return outcome;
}

class FaultMatrixTest : public GameTest {};

TEST_F(FaultMatrixTest, EveryCommandUnderEveryFault) {
    // The table holds every command that has a handler, apart from those that leave the game
    // alone: a new command must join it.
    {
        CTarvixTrainerApp app;
        for (int id = 32768; id < 33000; ++id) {
            if (!app.HasCommandHandler(id)) continue;
            EXPECT_TRUE(IsGameFreeCommand(id) || HasFaultMatrixRow(id))
                << CommandName(id) << " is missing from the fault matrix";
        }
    }

    for (const FaultMatrixRow& row : FaultMatrixRows()) {
        SCOPED_TRACE(CommandName(row.id));
        // The clean runs: with holding refused, each write in turn in the command's order;
        // held, the calls it makes.
        Outcome unheld = RunCommand(row, {Fault::None, true, 0, 0, {}});
        EXPECT_TRUE(unheld.boxes.empty()) << unheld.boxes[0].text;
        EXPECT_FALSE(unheld.writes.empty());
        if (!unheld.boxes.empty() || unheld.writes.empty()) continue;
        std::vector<std::uint32_t> touched;
        for (const FakeGame::ByteWrite& w : unheld.writes) touched.push_back(w.address);
        Outcome clean = RunCommand(row, {Fault::None, false, 0, 0, touched});

        for (Fault fault : {Fault::NotRunning, Fault::FirstWrite, Fault::MiddleWrite,
                            Fault::LastWrite, Fault::Vanish}) {
            SCOPED_TRACE(FaultName(fault));
            std::uint32_t refused = 0;
            // The unheld run's bytes before the refused one; a write of several bytes fails whole,
            // and the bytes of the calls before the one that holds it are surely made.
            Writes before;
            std::size_t surelyMade = 0;
            if (fault == Fault::FirstWrite || fault == Fault::MiddleWrite ||
                fault == Fault::LastWrite) {
                // The middle one of the command's own writes, not of its confirmation.
                std::vector<std::uint32_t> own;
                for (const FakeGame::ByteWrite& w : unheld.writes) {
                    if (!InNews(w.address)) own.push_back(w.address);
                }
                if (own.empty()) own.push_back(unheld.writes[unheld.writes.size() / 2].address);
                refused = fault == Fault::FirstWrite    ? unheld.writes[0].address
                          : fault == Fault::MiddleWrite ? own[own.size() / 2]
                                                        : unheld.writes.back().address;
                for (const FakeGame::ByteWrite& w : unheld.writes) {
                    if (w.address == refused) break;
                    before.push_back(w);
                }
                for (const auto& [address, length] : unheld.writeCalls) {
                    if (refused >= address && refused - address < length) break;
                    surelyMade += length;
                }
            }
            std::map<std::uint32_t, std::uint8_t> unheldEnd;
            for (bool refuseHold : {true, false}) {
                SCOPED_TRACE(refuseHold ? "holding refused" : "held");
                int calls = refuseHold ? unheld.calls : clean.calls;
                Injection injection{fault, refuseHold, refused, calls / 2, touched};
                Outcome run = RunCommand(row, injection);
                [&] {
                    EXPECT_FALSE(run.heldAtABox);
                    EXPECT_FALSE(run.heldAtEnd);
                    const bool multiStep = IsMultiStep(row.id);
                    if (multiStep) {
                        // Each step reports for itself; what must hold is that nothing failed
                        // unreported.
                        EXPECT_GE(run.boxes.size(), 1u);
                        EXPECT_LE(run.boxes.size(), 3u);
                        return;
                    }
                    ASSERT_LE(run.boxes.size(), 1u);
                    switch (fault) {
                        case Fault::None:
                            break;
                        case Fault::NotRunning:
                            EXPECT_TRUE(run.writes.empty());
                            if (GoneBoxOf(row.id) == GoneBox::None) {
                                EXPECT_TRUE(run.boxes.empty());
                                break;
                            }
                            ASSERT_EQ(run.boxes.size(), 1u);
                            if (GoneBoxOf(row.id) == GoneBox::Failure) {
                                EXPECT_EQ(run.boxes[0].text, kFailed);
                                break;
                            }
                            EXPECT_EQ(run.boxes[0].text, kNotRunning);
                            EXPECT_EQ(run.boxes[0].caption, "Warning");
                            break;
                        case Fault::FirstWrite:
                        case Fault::MiddleWrite:
                        case Fault::LastWrite:
                            ASSERT_EQ(run.boxes.size(), 1u);
                            EXPECT_EQ(run.boxes[0].text, kFailed);
                            EXPECT_EQ(run.boxes[0].caption, "Error");
                            // A failure inside the confirmation itself leaves part of it.
                            if (!InNews(refused)) {
                                EXPECT_EQ(run.posted, "");
                            }
                            if (refuseHold) {
                                EXPECT_LE(run.writes.size(), before.size());
                                EXPECT_GE(run.writes.size(), surelyMade);
                                EXPECT_TRUE(std::equal(run.writes.begin(), run.writes.end(),
                                                       unheld.writes.begin()))
                                    << "a write the clean unheld run does not make at that place";
                                unheldEnd = run.endState;
                            } else {
                                // Held, the same bytes end up in the game.
                                EXPECT_EQ(run.endState, unheldEnd);
                            }
                            break;
                        case Fault::Vanish:
                            if (run.boxes.empty()) {
                                // Unreported, no write of the command failed: the walk read the
                                // gone game as empty, as a failed read gives 0, or only the
                                // confirmation was lost with the game.
                                EXPECT_EQ(run.failedWrites, 0);
                            } else {
                                EXPECT_TRUE(run.boxes[0].text == kNotRunning ||
                                            run.boxes[0].text == kFailed)
                                    << run.boxes[0].text;
                                EXPECT_EQ(run.posted, "");
                            }
                            break;
                    }
                }();
            }
        }
    }
}

}  // namespace
