/*
 * Tests the ride freeze and the three ride-wide commands by comparing the bytes they leave in a
 * fake game with a simple model that goes through the 255 ride slots in order. With holding
 * refused, the recorded writes must equal the model's in order; with holding allowed, the end
 * state must equal that of an unheld run on a second fake game, reached in a few calls. Other
 * tests drive the ride dialog, refuse a write or remove the game, and check what stays frozen. The
 * last fixture goes through the application's command table and idle timer. RideFreezeTable and
 * the attached game memory are global, so tests that switch games or repeat cases reset them
 * between runs.
 */
#include <gtest/gtest.h>

#include <random>

#include "RideTestFixture.h"
#include "app/TarvixTrainerApp.h"
#include "framework/Platform.h"
#include "gamelink/GameMemory.h"
#include "res/resource.h"

using Writes = std::vector<FakeGame::ByteWrite>;
using Kind = FakeGame::CallKind;

namespace {

class RideFreezeTest : public RideTest {
protected:
    static void Word(Writes& w, std::uint32_t address, std::uint16_t value) {
        // Low byte first, as the game stores words: 777 is 0x0309 and gives 0x09, then 0x03.
        Add(w, address, {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8)});
    }

    // The freeze walked slot by slot, one field at a time, from the table and the game's modes.
    Writes SlotBySlotFreeze(std::uint16_t date) const {
        Writes w;
        for (int s = 0; s < 255; ++s) {
            const RideFreezeEntry& e = RideFreezeTable[static_cast<std::size_t>(s)];
            if (!e.filled) continue;  // no Modify has stored values in it
            // Mode 15 marks a shop, which has no ratings to freeze; its age below is still
            // written.
            if (game.Peek(Ride(s) + 0x004) != 15) {
                if (e.freezeExcitement) Word(w, Ride(s) + 0x140, e.excitement);
                if (e.freezeIntensity) Word(w, Ride(s) + 0x142, e.intensity);
                if (e.freezeNausea) Word(w, Ride(s) + 0x144, e.nausea);
            }
            // An age step is 8 date units: date 3000 and age 5 give build date 2960. Ages above
            // 375 go below zero here, and the cast wraps them to 16 bits, so age 2000 gives
            // -13000, stored as 52536.
            if (e.freezeAge) Word(w, Ride(s) + 0x180, static_cast<std::uint16_t>(date - 8 * e.age));
        }
        return w;
    }

    // A mixed table: some flags on used, empty and shop slots, and on entries no Modify filled.
    void FillTable(unsigned seed) {
        // The fixed seed gives the same table on each run, so a failure can be repeated.
        std::mt19937 random(seed);
        for (int s = 0; s < 255; ++s) {
            if (random() % 3 == 0)
                AddRide(s, "R", {.mode = static_cast<std::uint8_t>(random() % 2 ? 15 : 1)});
            RideFreezeEntry& e = RideFreezeTable[static_cast<std::size_t>(s)];
            e.excitement = static_cast<std::uint16_t>(random() % 2001);
            e.intensity = static_cast<std::uint16_t>(random() % 2001);
            e.nausea = static_cast<std::uint16_t>(random() % 2001);
            e.age = static_cast<std::uint16_t>(random() % 2001);
            e.freezeExcitement = random() % 2;
            e.freezeIntensity = random() % 2;
            e.freezeNausea = random() % 2;
            e.freezeAge = random() % 2;
            e.filled = random() % 4 != 0;
        }
        SetDate(3000);
        game.ClearCalls();
    }
};

TEST_F(RideFreezeTest, FreezeWritesSlotBySlotSkippingShopRatingsButNotEmptySlots) {
    FillTable(3);
    // Slot 200 is empty: written all the same.
    RideFreezeTable[200] = {100, 200, 300, 5, 1, 1, 1, 1, 0, true};
    // The first byte, 0xFF, marks the slot empty. The fifth is its mode, set to 1 because
    // FillTable may have left a shop here, whose ratings would be skipped.
    game.Poke(Ride(200), {0xFF, 0, 0, 0, 1});
    AddRide(201, "Shop", {.mode = 15});
    RideFreezeTable[201] = {100, 200, 300, 5, 1, 1, 1, 1, 0, true};  // a shop: only its age
    AddRide(202, "Never Modified");
    RideFreezeTable[202] = {100, 200, 300, 5, 1, 1, 1, 1, 0, false};
    // With holding refused the writes arrive one by one, so their order can be compared with the
    // model's.
    game.RefuseHold(true);
    Writes expected = SlotBySlotFreeze(3000);
    dlg.m_bFreezeActive = 1;
    dlg.ApplyRideOptions();
    EXPECT_EQ(GameWrites(), expected);
    EXPECT_EQ(PeekWord(Ride(200) + 0x140), 100);
    // 650 is the excitement AddRide laid, so neither the shop's rating nor that of the ride no
    // Modify filled was touched.
    EXPECT_EQ(PeekWord(Ride(201) + 0x140), 650);
    EXPECT_EQ(PeekWord(Ride(201) + 0x180), 3000 - 40);
    EXPECT_EQ(PeekWord(Ride(202) + 0x140), 650);
    EXPECT_EQ(dlg.m_bFreezeActive, 1);
    EXPECT_EQ(PostedText(), "");
}

TEST_F(RideFreezeTest, HeldFreezeOfEveryFlagLeavesTheSameRidesInAFewCalls) {
    FillTable(8);
    for (RideFreezeEntry& e : RideFreezeTable) {
        e.freezeExcitement = e.freezeIntensity = e.freezeNausea = e.freezeAge = 1;
        e.filled = true;
    }
    game.RefuseHold(true);
    Writes expected = SlotBySlotFreeze(3000);
    // The reference starts with the same ride records and the same first two bytes at kBase, so a
    // difference at the end can only come from the way the freeze wrote.
    FakeGame reference;
    reference.Map(kBase, 0x470000);
    reference.Poke(kRides, game.Peek(kRides, 255 * 0x260));
    reference.Poke(kBase, game.Peek(kBase, 2));
    // Unheld on the reference, held here.
    tarvix::InstallProcessPort(&reference);
    reference.RefuseHold(true);
    dlg.ApplyRideOptions();
    // The run on the reference has attached the global game memory; it is reset so that the next
    // run attaches to the held game instead of going on with the reference.
    ResetGlobalGameMemory();
    tarvix::InstallProcessPort(&game);
    game.RefuseHold(false);
    dlg.ApplyRideOptions();
    EXPECT_EQ(game.Peek(kRides, 255 * 0x260), reference.Peek(kRides, 255 * 0x260));
    // Finding and opening the game are left out of the count. Six calls for 255 slots leave no
    // room for a read or write per slot.
    int memoryCalls = 0;
    for (const FakeGame::Call& call : game.Calls()) {
        if (call.kind == Kind::Read || call.kind == Kind::Write || call.kind == Kind::Hold ||
            call.kind == Kind::Release) {
            ++memoryCalls;
        }
        if (call.kind == Kind::Write) {
            EXPECT_TRUE(call.held);
        }
    }
    EXPECT_LE(memoryCalls, 6);
    EXPECT_FALSE(game.IsHeld());
    // Guards the comparison above: had the table frozen nothing, two untouched games would be
    // equal too.
    EXPECT_FALSE(expected.empty());
}

TEST_F(RideFreezeTest, AFailedFreezeWriteStopsTheFreezeWithOneBox) {
    FillTable(4);
    // Every slot gets an age to write, so slot 10 is surely reached and slots 9 and 11 show where
    // the pass stopped.
    for (RideFreezeEntry& e : RideFreezeTable) {
        e.freezeAge = 1;
        e.filled = true;
    }
    game.SetUnwritable(Ride(10) + 0x180, Ride(10) + 0x182);
    dlg.m_bFreezeActive = 1;
    dlg.ApplyRideOptions();
    EXPECT_EQ(dlg.m_bFreezeActive, 0);
    EXPECT_EQ(FailureBoxes(), 1);
    EXPECT_FALSE(game.IsHeld());
    // Slot 9 comes before the refused word and has its new build date; slot 11 comes after it and
    // keeps its 0.
    EXPECT_EQ(PeekWord(Ride(9) + 0x180),
              static_cast<std::uint16_t>(3000 - 8 * RideFreezeTable[9].age));
    EXPECT_EQ(PeekWord(Ride(11) + 0x180), 0);
}

TEST_F(RideFreezeTest, NoGameStopsTheFreeze) {
    game.SetRunning(false);
    // Set by hand, so that the 0 below must come from the pass that found no game.
    dlg.m_bFreezeActive = 1;
    dlg.ApplyRideOptions();
    EXPECT_EQ(dlg.m_bFreezeActive, 0);
}

// An age no list item shows: Modify keeps the build date, and the freeze keeps the age that the
// ride has to the date unit, from its first run on; with the ALL box, in every slot.
TEST_F(RideFreezeTest, AnAgeNoItemShowsIsFrozenAsTheRideHasIt) {
    // Whole age steps would move both dates. -11 steps from 900 give 988, not 990; 16,097 units
    // are 2,012 steps and one unit over, which gives 4, not 3.
    const struct {
        std::uint16_t date, buildDate;
        bool allRides;
    } cases[] = {
        {900, 990, false},  // built after today: -90 units, -11 whole ones
        {16100, 3, true},   // 16,097 units: older than the list's 2,000
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date);
        ResetRideDialogState();
        AddRide(0, "Odd", {.buildDate = c.buildDate});
        SetDate(c.date);
        Run([&c](FakeDialogWindow& w) {
            ChooseRide(w, 0);
            // 1059 is the freeze box of the age and 1060 the ALL box. No age is picked from the
            // list, so OK has to keep the one the ride has.
            w.Click(1059);
            if (c.allRides) w.Click(1060);
            w.PressOk();
        });
        ASSERT_EQ(dlg.m_bFreezeActive, 1);
        EXPECT_EQ(PeekWord(Ride(0) + 0x180), c.buildDate);
        dlg.ApplyRideOptions();
        EXPECT_EQ(PeekWord(Ride(0) + 0x180), c.buildDate);
        // A frozen age means that the build date moves along with the date: 100 units later, 990
        // becomes 1090 and 3 becomes 103.
        SetDate(static_cast<std::uint16_t>(c.date + 100));
        dlg.ApplyRideOptions();
        EXPECT_EQ(PeekWord(Ride(0) + 0x180), c.buildDate + 100);
        // Slot 5 holds no ride. With the ALL box it gets the same build date as ride 0; without
        // it, it stays at 0.
        EXPECT_EQ(PeekWord(Ride(5) + 0x180), c.allRides ? c.buildDate + 100 : 0);
        dlg.m_bAllRides = 0;
    }
}

// A box ticked for another ride, then Cancel, while one ride is frozen: a ride that no Modify
// has filled is not written (it froze at 0.00 before), whether the freeze box or the ALL box
// ticked it; a ride that an earlier Modify filled freezes at the values chosen then.
TEST_F(RideFreezeTest, ATickThenCancelFreezesOnlyValuesAModifyChose) {
    // In the third case the tick outlives the Cancel: ride 1 was filled with 321 by the earlier
    // Modify, so the freeze replaces the game's 650 with it. In the first two there is no chosen
    // value, and 650 stays.
    const struct {
        const char* name;
        bool modifiedBefore;
        bool allBox;
        std::uint16_t excitement;  // ride 1's after the freeze has run
    } cases[] = {
        {"freeze box, never modified", false, false, 650},
        {"ALL box, never modified", false, true, 650},
        {"freeze box, modified before", true, false, 321},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetRideDialogState();
        AddRide(0, "Frozen");
        AddRide(1, "Ticked Then Cancelled");
        if (c.modifiedBefore) {
            Run([](FakeDialogWindow& w) {
                ChooseRide(w, 1);
                Pick(w, 1053, 321);
                w.PressOk();
            });
            PokeWord(Ride(1) + 0x140, 650);  // the game's drift since
        }
        // Ride 0 is frozen through OK, at intensity 1234, so that the freeze is active and has a
        // pass to run when ride 1 is ticked and cancelled.
        Run([](FakeDialogWindow& w) {
            ChooseRide(w, 0);
            w.Click(1057);
            Pick(w, 1054, 1234);
            w.PressOk();
        });
        ASSERT_EQ(dlg.m_bFreezeActive, 1);
        Run([&c](FakeDialogWindow& w) {
            ChooseRide(w, 1);
            w.Click(1055);
            if (c.allBox) w.Click(1060);
            w.PressCancel();
        });
        PokeWord(Ride(0) + 0x142, 999);  // the game's drift
        game.ClearCalls();
        dlg.ApplyRideOptions();
        // The ALL box copied ride 1's flags over ride 0's: its intensity is free again.
        EXPECT_EQ(PeekWord(Ride(0) + 0x142), c.allBox ? 999 : 1234);
        EXPECT_EQ(PeekWord(Ride(1) + 0x140), c.excitement);
        EXPECT_EQ(PeekWord(Ride(1) + 0x142), 420);
        // The ALL box spreads flags to all slots, but only rides 0 and 1 can have been filled, so
        // no address from Ride(2) on may appear.
        for (const FakeGame::ByteWrite& write : GameWrites()) {
            EXPECT_LT(write.address, Ride(2)) << "no slot past the two modified is written";
        }
        // The dialog object lives through all cases; left set, the ALL box of the second case
        // would carry over into the third.
        dlg.m_bAllRides = 0;
    }
}

// Ticked for a ride that no Modify has filled, then Cancel, with no other ride frozen: nothing is
// frozen, and the freeze's pass neither holds the game nor writes to it.
TEST_F(RideFreezeTest, ATickNoModifyFilledFreezesNothing) {
    ResetRideDialogState();
    AddRide(0, "Ticked Then Cancelled");
    Run([](FakeDialogWindow& w) {
        ChooseRide(w, 0);
        w.Click(1055);
        w.PressCancel();
    });
    EXPECT_EQ(dlg.m_bFreezeActive, 0);
    // The dialog itself may have read or held the game, so the count starts afresh for the freeze
    // alone.
    game.ClearCalls();
    dlg.ApplyRideOptions();
    EXPECT_EQ(game.CountCalls(Kind::Hold), 0);
    EXPECT_TRUE(GameWrites().empty());
}

// The three ride-wide commands: what each writes per slot, from slot 0 to slot 254.
struct WideCommand {
    const char* name;
    void (CRideOptionsDlg::*run)();
    const char* confirmation;
    // The field of the ride record that the command writes. The tests also choose the expected
    // value and width by it: 0x138 is the price, a word; 0x19A the inspection interval, one byte;
    // 0x180 the build date, a word.
    std::uint32_t offset;
};

const std::vector<WideCommand> kWideCommands = {
    {"free", &CRideOptionsDlg::MakeAllRidesFree, "All Rides are now Free", 0x138},
    {"inspections", &CRideOptionsDlg::SetTenMinuteInspections, "Ride Inspections every 10 Minutes",
     0x19A},
    {"new", &CRideOptionsDlg::MakeAllRidesNew, "All Rides New", 0x180},
};

// Derives from RideFreezeTest for its Word helper; the freeze tests are not run again for this
// class.
class RideWideTest : public RideFreezeTest {
protected:
    RideWideTest() {
        // Every third slot has a ride, and the odd ones among them are shops: slot 3 gets mode 15,
        // slot 6 mode 2. The slots between stay empty.
        for (int s = 0; s < 255; s += 3)
            AddRide(s, "R", {.mode = static_cast<std::uint8_t>(s % 2 ? 15 : 2), .price = 55});
        for (int s = 0; s < 255; ++s) game.Poke(Ride(s) + 0x19A, {30});
        SetDate(777);
        game.ClearCalls();
    }
    Writes SlotBySlotWrites(const WideCommand& c) const {
        Writes w;
        for (int s = 0; s < 255; ++s) {
            if (c.offset == 0x138) {
                // Only the price command looks at the mode. The other two write to shops as well,
                // and all three write to empty slots.
                if (game.Peek(Ride(s) + 0x004) != 15) Word(w, Ride(s) + 0x138, 0);
            } else if (c.offset == 0x19A) {
                w.push_back({Ride(s) + 0x19A, 0});
            } else {
                Word(w, Ride(s) + 0x180, 777);
            }
        }
        return w;
    }
};

TEST_F(RideWideTest, EachCommandWritesSlotBySlotAndConfirms) {
    for (const WideCommand& c : kWideCommands) {
        SCOPED_TRACE(c.name);
        game.RefuseHold(true);
        // Worked out before the command runs, from the modes the game has then.
        Writes expected = SlotBySlotWrites(c);
        game.ClearCalls();
        (dlg.*c.run)();
        EXPECT_EQ(GameWrites(), expected);
        EXPECT_EQ(PostedText(), c.confirmation);
    }
    EXPECT_EQ(PeekWord(Ride(3) + 0x138), 55);  // a shop stall keeps its price
    EXPECT_EQ(PeekWord(Ride(1) + 0x138), 0);   // an empty slot does not
}

TEST_F(RideWideTest, HeldCommandsLeaveTheSameRidesInAFewCalls) {
    for (const WideCommand& c : kWideCommands) {
        SCOPED_TRACE(c.name);
        FakeGame reference;
        reference.Map(kBase, 0x470000);
        // Copied anew for each command, because the game keeps what the commands before it
        // changed.
        reference.Poke(kRides, game.Peek(kRides, 255 * 0x260));
        reference.Poke(kBase, game.Peek(kBase, 2));
        reference.RefuseHold(true);
        tarvix::InstallProcessPort(&reference);
        ResetGlobalGameMemory();
        (dlg.*c.run)();
        // The port must point to the game again before the reference goes out of scope at the end
        // of this round.
        tarvix::InstallProcessPort(&game);
        ResetGlobalGameMemory();
        game.ClearCalls();
        (dlg.*c.run)();
        EXPECT_EQ(game.Peek(kRides, 255 * 0x260), reference.Peek(kRides, 255 * 0x260));
        EXPECT_LE(game.CountCalls(Kind::Read) + game.CountCalls(Kind::Write) +
                      game.CountCalls(Kind::Hold) + game.CountCalls(Kind::Release),
                  10);
        EXPECT_FALSE(game.IsHeld());
    }
}

TEST_F(RideWideTest, AFailureAtSlot100LeavesTheLaterSlotsAndPostsNothing) {
    for (const WideCommand& c : kWideCommands) {
        SCOPED_TRACE(c.name);
        // Laid afresh for each command, since the one before changed half of the slots. Mode 2
        // everywhere makes sure that no slot is skipped as a shop, slot 100 least of all.
        for (int s = 0; s < 255; ++s) {
            game.Poke(Ride(s) + 0x004, {2});
            PokeWord(Ride(s) + 0x138, 55);
            PokeWord(Ride(s) + 0x180, 5);
            game.Poke(Ride(s) + 0x19A, {30});
        }
        shell.messages.clear();
        std::uint32_t refused = Ride(100) + c.offset;
        // One refused byte is enough: it is the whole inspection field and the first byte of the
        // two words.
        game.SetUnwritable(refused, refused + 1);
        (dlg.*c.run)();
        const std::uint16_t before = c.offset == 0x138 ? 55 : c.offset == 0x180 ? 5 : 30;
        const std::uint16_t after = c.offset == 0x180 ? 777 : 0;
        auto value = [&](int s) {
            // The inspection interval is a single byte; read as a word it would take in the byte
            // after it.
            return c.offset == 0x19A ? game.Peek(Ride(s) + c.offset) : PeekWord(Ride(s) + c.offset);
        };
        EXPECT_EQ(value(0), after);
        EXPECT_EQ(value(99), after);
        EXPECT_EQ(value(101), before);
        EXPECT_EQ(value(254), before);
        EXPECT_EQ(FailureBoxes(), 1);
        EXPECT_NE(PostedText(), c.confirmation);
        EXPECT_FALSE(game.IsHeld());
        game.Map(refused, 1);  // writable again for the next command
    }
}

// The command sets the build date to 777, so the dialog shows age 0, but the freeze table keeps
// age 2. The next freeze pass therefore writes 777 - 16 = 761 over the new date.
TEST_F(RideWideTest, NewRidesShowAgeZeroAndAFrozenAgeComesBack) {
    AddRide(0, "Old", {.buildDate = 17});
    RideFreezeTable[0].age = 2;
    RideFreezeTable[0].freezeAge = 1;
    RideFreezeTable[0].filled = true;
    dlg.MakeAllRidesNew();
    Run([](FakeDialogWindow& w) {
        ChooseRide(w, 0);
        EXPECT_EQ(w.Control(1056).topIndex, 0);
    });
    dlg.ApplyRideOptions();
    EXPECT_EQ(PeekWord(Ride(0) + 0x180), 777 - 16);
    EXPECT_EQ(RideFreezeTable[0].age, 2);
}

}  // namespace

namespace {

class RideCommandTableTest : public RideTest {
protected:
    RideCommandTableTest() {
        theGameMemory.SetInitialized(1);
        // EXPECT and not ASSERT, because ASSERT returns from the function and GoogleTest does not
        // allow that in a constructor.
        EXPECT_TRUE(theGameMemory.EnsureAttached(false));
    }
    CTarvixTrainerApp app;
};

TEST_F(RideCommandTableTest, TheRidesMenuRunsTheDialogAndTheRideWideCommands) {
    AddRide(0, "Ride", {.price = 60});
    const struct {
        int id;
        const char* posted;
    } cases[] = {
        {ID_RIDES_ALL_FREE, "All Rides are now Free"},
        {ID_RIDES_TEN_MINUTE_INSPECTIONS, "Ride Inspections every 10 Minutes"},
        {ID_RIDES_ALL_NEW, "All Rides New"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(app.OnCommand(c.id));
        EXPECT_EQ(PostedText(), c.posted);
    }
    EXPECT_EQ(PeekWord(Ride(0) + 0x138), 0);
    // The dialog must be announced before the command opens it; the handler cancels it at once, so
    // nothing is modified.
    dialogs.Expect(IDD_RIDE_OPTIONS, [](FakeDialogWindow& w) { w.PressCancel(); });
    ASSERT_TRUE(app.OnCommand(ID_RIDES_MODIFY_OPTIONS));
    EXPECT_EQ(dialogs.Shown(), std::vector<int>{IDD_RIDE_OPTIONS});
}

// The freeze is due when more than 1000 ms have passed since the stamp at 5000: 6000 is exactly
// 1000 later and writes nothing, 6001 does.
TEST_F(RideCommandTableTest, TheFreezeRunsEverySecondWhileActive) {
    AddRide(0, "Ride");
    RideFreezeTable[0].excitement = 1111;
    RideFreezeTable[0].freezeExcitement = 1;
    RideFreezeTable[0].filled = true;
    shell.now = 5000;
    app.OnIdle(0);  // the stamps start here
    app.m_rideOptionsDlg.m_bFreezeActive = 1;
    shell.now = 6000;
    app.OnIdle(0);
    EXPECT_EQ(PeekWord(Ride(0) + 0x140), 650);  // strict: not yet
    shell.now = 6001;
    app.OnIdle(0);
    EXPECT_EQ(PeekWord(Ride(0) + 0x140), 1111);
    // A value the freeze would replace with 1111. It survives an idle call almost 3 seconds later,
    // so the cleared flag, not the timer, holds the freeze back.
    PokeWord(Ride(0) + 0x140, 5);
    app.m_rideOptionsDlg.m_bFreezeActive = 0;
    shell.now = 9000;
    app.OnIdle(0);
    EXPECT_EQ(PeekWord(Ride(0) + 0x140), 5);
}

}  // namespace
