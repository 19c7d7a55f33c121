/*
 * Opens the ride options dialog on a fake window over fake game memory and compares what its lists
 * show and what Modify writes with literal values. The usual path is AddRide and SetDate to fill
 * the game, Run with a lambda that chooses a ride, picks items and presses a button, then checks
 * of GameWrites, single bytes or the freeze table. ChooseRide takes a position in the Current Ride
 * list, while Ride, AddRide and RideFreezeTable take a slot, and the two differ once a slot is
 * empty. The freeze table, the dialog's flags and the game's bytes outlive a Run, so later Runs in
 * a test build on earlier ones.
 */
#include <gtest/gtest.h>

#include "RideTestFixture.h"
#include "rides/OperatingModes.h"

using Writes = std::vector<FakeGame::ByteWrite>;
using Bytes = std::vector<std::uint8_t>;

namespace {

// Adds the expected write list to the common fixture. Tests compare it whole with GameWrites, so a
// missing, additional or reordered write fails as surely as a wrong value.
class RideOptionsTest : public RideTest {
protected:
    // The writes of Modify, in their order (mode first, build date last), for one slot.
    struct Expected {
        std::uint8_t mode;
        std::uint8_t trains, cars;
        // These two need -1 for "no write", because 0 is a real value for them. The fields without
        // a default become 0 when a designated initializer leaves them out, and their writes are
        // still expected.
        int launchSpeed = -1;  // a word, or none
        int rotations = -1;    // a byte, or none
        std::uint8_t liftHill, circuits;
        std::uint16_t price, excitement, intensity, nausea, buildDate;
    };
    // Takes the slot, not the list position, and expands the values to single byte writes. The
    // order of the statements below is part of the expectation: the failure tests rely on the lift
    // hill byte going out before the price and the excitement after it.
    Writes ModifyWrites(int slot, const Expected& e) {
        std::uint32_t r = Ride(slot);
        Writes w;
        // Words go low byte first: a price of 1000, 0x03E8, is expected as 0xE8 and then 0x03.
        auto word = [&w](std::uint32_t a, std::uint16_t v) {
            Add(w, a, {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8)});
        };
        w.push_back({r + 0x004, e.mode});
        w.push_back({r + 0x0C8, e.trains});
        w.push_back({r + 0x0C9, e.cars});
        // Launch speed and rotations share +0x0D0. When both are expected, the word must come
        // first so that the rotations byte is what remains: 9 followed by 20 leaves 20 at +0x0D0
        // and 0 at +0x0D1.
        if (e.launchSpeed >= 0) word(r + 0x0D0, static_cast<std::uint16_t>(e.launchSpeed));
        if (e.rotations >= 0) w.push_back({r + 0x0D0, static_cast<std::uint8_t>(e.rotations)});
        w.push_back({r + 0x1CD, e.liftHill});
        w.push_back({r + 0x1F7, e.circuits});
        word(r + 0x138, e.price);
        word(r + 0x140, e.excitement);
        word(r + 0x142, e.intensity);
        word(r + 0x144, e.nausea);
        word(r + 0x180, e.buildDate);
        return w;
    }
};

// An item's index is the stored value and its text is that value as the player reads it, so the
// samples pin both the range and the conversion. Price index 999 reads "9990", excitement index
// 650 reads "6.50", and the launch speeds fit 9/4 of the index rounded down: 5 gives 11.25, shown
// as "11".
TEST_F(RideOptionsTest, OpeningFillsEveryListWithItsValuesAndTheModeNames) {
    Run([](FakeDialogWindow& w) {
        struct Case {
            int id;
            std::size_t count;
            std::vector<std::pair<int, std::string>> samples;
        };
        const std::vector<Case> cases = {
            {1051, 13, {{0, "0"}, {12, "12"}}},
            {1050, 101, {{0, "0"}, {100, "100"}}},
            {1052,
             254,
             {{0, "0"},
              {1, "2"},
              {2, "4"},
              {3, "6"},
              {4, "9"},
              {5, "11"},
              {8, "18"},
              {253, "569"}}},
            {1064, 31, {{30, "30"}}},
            {1061, 51, {{50, "50"}}},
            {1062, 256, {{255, "255"}}},
            {1063, 1000, {{0, "0"}, {1, "10"}, {999, "9990"}}},
            {1053, 2001, {{0, "0.00"}, {5, "0.05"}, {650, "6.50"}, {2000, "20.00"}}},
            {1054, 2001, {{1999, "19.99"}}},
            {1006, 2001, {{101, "1.01"}}},
            {1056, 2001, {{2000, "2000"}}},
        };
        // The counts set the largest value a list can show, one less than the count: 12 trains,
        // launch speed 253, price 999. The tests of values beyond the lists are built on these
        // limits.
        for (const Case& c : cases) {
            const FakeControl& list = w.Control(c.id);
            ASSERT_EQ(list.items.size(), c.count) << c.id;
            EXPECT_EQ(list.rowsShown, 1) << c.id;
            EXPECT_EQ(list.itemHeight, FakeDialogWindow::kFontHeight) << c.id << " the font's";
            EXPECT_EQ(list.topIndex, 0) << c.id;
            EXPECT_EQ(list.selection, 0) << c.id;  // the arrow keys step from the item shown
            for (const auto& [index, text] : c.samples) {
                EXPECT_EQ(list.items[static_cast<std::size_t>(index)], text)
                    << c.id << " " << index;
            }
        }
        const FakeControl& modes = w.Control(1049);
        ASSERT_EQ(modes.items.size(), 33u);
        EXPECT_EQ(modes.items[0], "Normal Mode");
        EXPECT_EQ(modes.items[15], "Shop Stall Mode");
        EXPECT_EQ(modes.items[19], "Film: \"Avenging Aviators\"");
        EXPECT_EQ(modes.items[32], "Crooked House Mode");
        EXPECT_TRUE(w.Control(1048).items.empty());
        EXPECT_TRUE(w.Control(1047).items.empty());  // no ride in the park
        EXPECT_EQ(w.Control(1047).selection, -1);
    });
    // The name table goes on past the 33 names put in the list. Modes from 33 up therefore have a
    // name here but no item to select, which is what makes mode 34 an unlisted one further down.
    EXPECT_EQ(OperatingModeNames[33], std::string("Freefall Drop Mode"));
    EXPECT_EQ(OperatingModeNames[36], std::string("Powered Launch Block Sectioned Mode"));
}

// Goes through the whole range of a mode byte, so modes outside the two groups, unlisted ones
// included, are checked to belong to neither.
TEST(RideModeGroups, LaunchAndRotationModes) {
    // The counter is an int because a std::uint8_t would wrap from 255 to 0 and the loop would not
    // end.
    for (int mode = 0; mode < 256; ++mode) {
        auto m = static_cast<std::uint8_t>(mode);
        bool launch = mode == 3 || mode == 6 || mode == 23 || mode == 35 || mode == 36;
        bool rotation = mode >= 12 && mode <= 18;
        EXPECT_EQ(IsLaunchMode(m), launch) << mode;
        EXPECT_EQ(IsRotationMode(m), rotation) << mode;
    }
}

// Slots 0, 2 and 4 are used, so list position 1 stands for slot 2. Modify has to write at Ride(2);
// taking the position for the slot would write into the empty slot 1.
TEST_F(RideOptionsTest, ListsUsedSlotsByNameAndTheSecondNameIsSlotTwo) {
    AddRide(0, "Wooden Coaster 1");
    AddRide(2, "Merry-Go-Round 1", {.mode = 0, .trains = 1, .buildDate = 0});
    // The name must stop at the end of its 32 bytes, or the item would run on into whatever
    // follows in the name table.
    AddRide(4, std::string(32, 'N'));  // fills its 32 bytes: no terminator
    SetDate(16);
    game.RefuseHold(true);
    Run([](FakeDialogWindow& w) {
        EXPECT_EQ(w.Control(1047).items,
                  (std::vector<std::string>{"Wooden Coaster 1", "Merry-Go-Round 1",
                                            std::string(32, 'N')}));
        ChooseRide(w, 1);
        EXPECT_EQ(w.Control(1051).topIndex, 1);
        // Day 16 less build date 0, over 8, is age 2. Modify turns it back into 16 - 8 x 2 = 0,
        // the build date expected below.
        EXPECT_EQ(w.Control(1056).topIndex, 2);
        EXPECT_EQ(w.Control(1049).text, "Normal Mode");
        w.PressOk();
    });
    // Cars, lift hill, circuits, price and the three ratings were not given to AddRide, so these
    // are the fixture's defaults, written back unchanged.
    EXPECT_EQ(GameWrites(), ModifyWrites(2, {.mode = 0,
                                             .trains = 1,
                                             .cars = 6,
                                             .liftHill = 7,
                                             .circuits = 2,
                                             .price = 40,
                                             .excitement = 650,
                                             .intensity = 420,
                                             .nausea = 210,
                                             .buildDate = 0}));
    EXPECT_EQ(PostedText(), "Ride Modified");
}

// Slot 0 holds a ride here, so the check of RideFreezeTable[0] shows that having no current ride
// is not mistaken for having slot 0 current.
TEST_F(RideOptionsTest, ModifyWithNoRideChosenWritesAndPostsNothing) {
    AddRide(0, "Coaster");
    Run([](FakeDialogWindow& w) {
        w.Click(1055);  // no ride: no flag
        w.PressOk();
    });
    EXPECT_TRUE(GameWrites().empty());
    EXPECT_EQ(PostedText(), "");
    EXPECT_EQ(RideFreezeTable[0].freezeExcitement, 0);
    EXPECT_EQ(dlg.m_bFreezeActive, 0);
}

// The +0x0D0 byte by mode: where it shows, what Modify writes, and a click in the other list.
TEST_F(RideOptionsTest, LaunchSpeedAndRotationsFollowTheMode) {
    struct Case {
        std::uint8_t mode;
        int clickLaunch, clickRotations;  // -1: no click
        int shownLaunch, shownRotations;
        int writtenLaunch, writtenRotations;
    };
    // A click counts even where the mode has no use for the list: mode 0 writes nothing at +0x0D0
    // by itself, but a word of 5 after a click in Launch Speed and a byte of 7 after one in
    // Rotations. In mode 23 the click replaces the ride's own 20 with 12.
    const std::vector<Case> cases = {
        {3, -1, -1, 20, 0, 20, -1},  // launch speed word; +0x0D1 becomes 0
        {23, 12, -1, 20, 0, 12, -1}, {14, -1, -1, 0, 20, -1, 20},  // rotations byte
        {14, 9, -1, 0, 20, 9, 20},  // a click in Launch Speed: its word first, then the byte
        {0, -1, -1, 0, 0, -1, -1},   {0, 5, -1, 0, 0, 5, -1},
        {0, -1, 7, 0, 0, -1, 7},  // a click in Rotations/Swings for a mode without rotations
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << int(c.mode) << " " << c.clickLaunch << " " << c.clickRotations);
        // The ride is set up anew in each round, since the Modify before may have changed its
        // speed byte. It is the one ride in the park, so slot 1 sits at list position 0.
        AddRide(1, "Ride", {.mode = c.mode, .speedOrRotations = 20});
        game.ClearCalls();
        game.RefuseHold(true);
        Run([&c](FakeDialogWindow& w) {
            ChooseRide(w, 0);
            EXPECT_EQ(w.Control(1052).topIndex, c.shownLaunch);
            EXPECT_EQ(w.Control(1064).topIndex, c.shownRotations);
            if (c.clickLaunch >= 0) Pick(w, 1052, c.clickLaunch);
            if (c.clickRotations >= 0) Pick(w, 1064, c.clickRotations);
            w.PressOk();
        });
        EXPECT_EQ(GameWrites(), ModifyWrites(1, {.mode = c.mode,
                                                 .trains = 3,
                                                 .cars = 6,
                                                 .launchSpeed = c.writtenLaunch,
                                                 .rotations = c.writtenRotations,
                                                 .liftHill = 7,
                                                 .circuits = 2,
                                                 .price = 40,
                                                 .excitement = 650,
                                                 .intensity = 420,
                                                 .nausea = 210,
                                                 .buildDate = 0}));
        // The speeds here fit one byte, so the high byte of the word must be 0. This checks the
        // memory after the writes as well as their order.
        if (c.writtenLaunch >= 0) {
            EXPECT_EQ(game.Peek(Ride(1) + 0x0D1), 0);
        }
    }
}

// Loaded after a ride in a listed mode, on Windows's controls and on Wine's, which keep the old
// selection for an index past the last item.
TEST_F(RideOptionsTest, AnUnlistedModeShowsNothingAndIsWrittenBack) {
    // The listed ride is chosen first so that the mode box holds a name when mode 34 is loaded. On
    // a box that was empty from the start, a selection left uncleared would go unnoticed.
    AddRide(0, "Listed", {.mode = 1});
    AddRide(1, "Unlisted", {.mode = 34});
    for (bool wine : {false, true}) {
        SCOPED_TRACE(wine ? "Wine" : "Windows");
        dialogs.UseWineControls(wine);
        game.ClearCalls();
        Run([](FakeDialogWindow& w) {
            ChooseRide(w, 0);
            EXPECT_EQ(w.Control(1049).text, "Continuous Circuit Mode");
            w.Type(1048, "a");  // the vehicle box lists nothing: it shows nothing either
            ChooseRide(w, 1);
            EXPECT_EQ(w.Control(1049).selection, -1);
            EXPECT_EQ(w.Control(1049).text, "");
            EXPECT_EQ(w.Control(1048).text, "");
            w.PressOk();
        });
        EXPECT_EQ(game.Peek(Ride(1) + 0x004), 34);
        // The mode is the first write of Modify, so checking the front entry shows that 34 went
        // out and not the 1 of the ride chosen before.
        Writes writes = GameWrites();
        ASSERT_FALSE(writes.empty());
        EXPECT_EQ(writes.front(), (FakeGame::ByteWrite{Ride(1) + 0x004, 34}));
    }
}

// Values no item can show: the list stays where it was, and Modify writes the ride's own value
// unless the player picked an item in that list.
TEST_F(RideOptionsTest, ValuesBeyondTheListsAreWrittenBackAsTheRideHasThem) {
    // Ride 0 fits the lists and leaves them at 5, 50 and 300. These positions make it visible that
    // loading ride 1 did not move them, and they are the wrong values Modify would send if it
    // simply read the lists.
    AddRide(0, "Small", {.trains = 5, .price = 50, .excitement = 300, .buildDate = 100});
    // The values lie past the last items: trains 20 over 12, launch speed 254 over 253, price 1000
    // over 999, and the ratings over 2000. Launch speed 254 and intensity 2001 are the first
    // values that do not fit.
    AddRide(1, "Odd",
            {.mode = 3,
             .speedOrRotations = 254,
             .trains = 20,
             .cars = 120,
             .circuits = 60,
             .price = 1000,
             .excitement = 2500,
             .intensity = 2001,
             .nausea = 65535,
             .buildDate = 990});
    SetDate(900);  // ride 1 built after today: a negative age
    game.RefuseHold(true);
    // Wine's lists scroll to their last item rather than refuse: the same all the same.
    for (bool wine : {false, true}) {
        SCOPED_TRACE(wine ? "Wine" : "Windows");
        dialogs.UseWineControls(wine);
        game.ClearCalls();
        Run([](FakeDialogWindow& w) {
            ChooseRide(w, 0);
            ChooseRide(w, 1);
            EXPECT_EQ(w.Control(1051).topIndex, 5);  // ride 0's: 20 trains is beyond the list
            EXPECT_EQ(w.Control(1063).topIndex, 50);
            EXPECT_EQ(w.Control(1053).topIndex, 300);
            w.PressOk();
        });
        // Nothing of ride 0 may appear here. The age of -90 / 8 has no item either, so build date
        // 990 comes back as it was instead of being worked out from the age list.
        EXPECT_EQ(GameWrites(), ModifyWrites(1, {.mode = 3,
                                                 .trains = 20,
                                                 .cars = 120,
                                                 .launchSpeed = 254,
                                                 .liftHill = 7,
                                                 .circuits = 60,
                                                 .price = 1000,
                                                 .excitement = 2500,
                                                 .intensity = 2001,
                                                 .nausea = 65535,
                                                 .buildDate = 990}));
    }
}

// The counterpart of the test above: once the player has made a choice, the ride's own
// out-of-range value must no longer win.
TEST_F(RideOptionsTest, APickedItemInAListThatCouldNotShowTheValueIsWritten) {
    AddRide(0, "Odd", {.trains = 20, .price = 1000, .buildDate = 990});
    SetDate(900);
    Run([](FakeDialogWindow& w) {
        ChooseRide(w, 0);
        // The position does not change, so comparing it before and after cannot reveal this
        // choice; the click itself has to count. Otherwise the 20 trains would be written back
        // instead of 0.
        Pick(w, 1051, 0);  // the item it already showed, picked on purpose
        Pick(w, 1063, 7);
        // Here it is the other way round: no click is reported, so the choice shows in the list's
        // position alone. Age 3 on day 900 gives build date 900 - 24 = 876.
        w.Control(1056).topIndex = 3;  // scrolled, no click: still the player's choice
        w.PressOk();
    });
    EXPECT_EQ(game.Peek(Ride(0) + 0x0C8), 0);
    EXPECT_EQ(PeekWord(Ride(0) + 0x138), 7);
    EXPECT_EQ(PeekWord(Ride(0) + 0x180), 900 - 24);
}

// A failed read gives 0: a type byte read so lists its slot, a name read so is an empty item,
// and a record read so shows and writes back zeros.
TEST_F(RideOptionsTest, FailedReadsListTheSlotAndShowZeros) {
    AddRide(1, "First");
    // The word at +0x04A is the number of the ride's name, and names lie 32 bytes apart from
    // kNames. Number 13 leads to "Ghost" below, and slot 5's name is number 15.
    game.Poke(Ride(3) + 0x04A, {13, 0});  // an empty slot, named all the same
    game.Poke(kNames + 32 * 13, {'G', 'h', 'o', 's', 't', 0});
    // Blocks just the type byte, the first of the record. The name number stays readable, so the
    // slot is listed with its real name.
    game.SetUnreadable(Ride(3), Ride(3) + 1);
    AddRide(5, "Unreadable Name");
    game.SetUnreadable(kNames + 32 * 15, kNames + 32 * 16);
    AddRide(7, "Unreadable Record", {.mode = 3, .speedOrRotations = 9, .buildDate = 3});
    // The type and the name number fail along with the rest, so slot 7 is listed too, as the
    // second of the empty items.
    game.SetUnreadable(Ride(7), Ride(8));
    SetDate(16);
    Run([](FakeDialogWindow& w) {
        EXPECT_EQ(w.Control(1047).items, (std::vector<std::string>{"First", "Ghost", "", ""}));
        // Loading a readable ride first moves the lists away from 0, so the zeros checked below
        // must come from loading slot 7.
        ChooseRide(w, 0);
        ChooseRide(w, 3);
        EXPECT_EQ(w.Control(1049).text, "Normal Mode");
        for (int id : {1051, 1050, 1052, 1064, 1061, 1062, 1063, 1053, 1054, 1006}) {
            EXPECT_EQ(w.Control(id).topIndex, 0) << id;
        }
        // The real build date, 3, would give (16 - 3) / 8 = 1, so an age of 2 shows that 0 was
        // used in its place.
        EXPECT_EQ(w.Control(1056).topIndex, 2);  // built at 0, on day 16
        w.PressOk();
    });
    // SetUnreadable blocks reads but not writes, so the zeros do reach the record. The stored 9 at
    // +0x0D0 is left alone, because mode 0, as read, is neither a launch nor a rotation mode.
    EXPECT_EQ(GameWrites(), ModifyWrites(7, {.mode = 0,
                                             .trains = 0,
                                             .cars = 0,
                                             .liftHill = 0,
                                             .circuits = 0,
                                             .price = 0,
                                             .excitement = 0,
                                             .intensity = 0,
                                             .nausea = 0,
                                             .buildDate = 0}));
}

// Both kinds of edit, a list pick and a new mode, stay in the dialog until Modify. The freeze
// boxes differ: their clicks take effect at once and outlast Cancel.
TEST_F(RideOptionsTest, CancelWritesNothing) {
    AddRide(0, "Ride");
    Run([](FakeDialogWindow& w) {
        ChooseRide(w, 0);
        Pick(w, 1051, 9);
        w.Choose(1049, 5);
        w.PressCancel();
    });
    EXPECT_TRUE(GameWrites().empty());
    EXPECT_EQ(PostedText(), "");
}

// Dates are 16-bit words and wrap, so the difference is taken modulo 65536 and then read as
// signed. 100 - 65476 becomes 160, age 20, while 100 - 140 stays -40 and has no item.
TEST_F(RideOptionsTest, AgeIsTheDateLessTheBuildDateOverEightAndWrapsBack) {
    struct Case {
        std::uint16_t date, buildDate;
        int shownAge;
        int pickedAge;
        std::uint16_t written;
    };
    // An age that can be shown is always turned back into a date, even untouched, and so loses the
    // remainder of the division: day 1007 less build date 1000 is 7, age 0, and 1007 is written.
    // Only an age without an item keeps the ride's exact build date.
    const std::vector<Case> cases = {
        {100, 20, 10, 20, 65476},     // 100 - 160 modulo 65536
        {5, 65533, 1, 1, 65533},      // the difference of the two words is 8
        {100, 65476, 20, -1, 65476},  // the round trip of the first
        {100, 140, 0, -1, 140},       // -40 / 8: no item for a negative age, the build date kept
        {1000, 1000, 0, 0, 1000},
        {1007, 1000, 0, -1, 1007},  // untouched: the date less 8 x the age shown
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        AddRide(0, "Ride", {.buildDate = c.buildDate});
        SetDate(c.date);
        Run([&c](FakeDialogWindow& w) {
            ChooseRide(w, 0);
            EXPECT_EQ(w.Control(1056).topIndex, c.shownAge);
            if (c.pickedAge >= 0) Pick(w, 1056, c.pickedAge);
            w.PressOk();
        });
        EXPECT_EQ(PeekWord(Ride(0) + 0x180), c.written);
    }
}

// The vehicle is loaded into RideEditValues and goes no further. Text is typed into its box to
// show that even an edit there changes neither the loaded 3 nor the ride's byte at +1.
TEST_F(RideOptionsTest, VehicleIsShownNowhereAndNeverWritten) {
    AddRide(0, "Ride", {.vehicle = 3});
    Run([](FakeDialogWindow& w) {
        ChooseRide(w, 0);
        EXPECT_EQ(w.Control(1048).selection, -1);
        w.Type(1048, "a");
        w.PressOk();
    });
    EXPECT_EQ(RideEditValues.vehicle, 3);
    for (const FakeGame::ByteWrite& write : GameWrites()) EXPECT_NE(write.address, Ride(0) + 1);
}

// The rides are in slots 0 and 7, so list position 1 must reach RideFreezeTable[7]. Toggling a
// flag of 5 has to give 0, which an exclusive or with 1 would not.
TEST_F(RideOptionsTest, FreezeBoxesToggleTheCurrentSlotsFlagsAndShowThemAgain) {
    AddRide(0, "A");
    AddRide(7, "B");
    RideFreezeTable[7].freezeNausea = 5;  // anything but 0 counts as set
    Run([](FakeDialogWindow& w) {
        ChooseRide(w, 1);
        EXPECT_EQ(w.Control(1058).check, 1);
        w.Click(1058);
        w.Click(1055);
        w.PressCancel();
    });
    EXPECT_EQ(RideFreezeTable[7].freezeNausea, 0);
    EXPECT_EQ(RideFreezeTable[7].freezeExcitement, 1);
    EXPECT_EQ(dlg.m_bFreezeActive, 0);  // only Modify switches the freeze
    // The flags outlive the dialog but its boxes do not: they start unticked and take on a slot's
    // flags when its ride is chosen.
    Run([](FakeDialogWindow& w) {
        EXPECT_EQ(w.Control(1055).check, 0);  // unticked at every opening
        ChooseRide(w, 1);
        EXPECT_EQ(w.Control(1055).check, 1);
        EXPECT_EQ(w.Control(1058).check, 0);
    });
}

// Ticking the All box copies once; it does not tie the slots together. The flags to be copied must
// therefore be set before it is ticked, and a box clicked later changes just the current slot.
TEST_F(RideOptionsTest, AllBoxCopiesTheCurrentFlagsAndClearsEverySlot) {
    AddRide(4, "Ride");
    Run([](FakeDialogWindow& w) {
        ChooseRide(w, 0);
        w.Click(1055);
        w.Click(1059);
        w.Click(1060);
        for (const RideFreezeEntry& e : RideFreezeTable) {
            EXPECT_EQ(e.freezeExcitement, 1);
            EXPECT_EQ(e.freezeAge, 1);
            EXPECT_EQ(e.freezeIntensity, 0);
        }
        w.Click(1057);  // only the current slot's
        EXPECT_EQ(RideFreezeTable[4].freezeIntensity, 1);
        EXPECT_EQ(RideFreezeTable[3].freezeIntensity, 0);
        // Unticking clears the table without restoring the flags the slots had before the copy.
        // Slot 4 loses its own as well, though its boxes still show them.
        w.Click(1060);
        for (const RideFreezeEntry& e : RideFreezeTable) EXPECT_FALSE(e.AnyFlag());
        EXPECT_EQ(w.Control(1055).check, 1);  // the boxes keep what they showed
        w.PressCancel();
    });
    EXPECT_EQ(dlg.m_bAllRides, 0);
}

// Ticking needs a current ride to copy from, so without one slot 254 keeps its flag. Unticking
// needs none: in the second Run it clears that flag with still no ride chosen.
TEST_F(RideOptionsTest, AllBoxWithNoRideChosenTogglesOnlyItsFlag) {
    RideFreezeTable[254].freezeIntensity = 1;
    Run([](FakeDialogWindow& w) { w.Click(1060); });
    EXPECT_EQ(dlg.m_bAllRides, 1);
    EXPECT_EQ(RideFreezeTable[254].freezeIntensity, 1);
    EXPECT_EQ(RideFreezeTable[0].freezeIntensity, 0);
    Run([](FakeDialogWindow& w) {
        EXPECT_EQ(w.Control(1060).check, 1);  // the box shows it as left
        w.Click(1060);
    });
    EXPECT_EQ(dlg.m_bAllRides, 0);
    EXPECT_EQ(RideFreezeTable[254].freezeIntensity, 0);
}

// Three Runs that depend on each other: the first starts the freeze for one slot, the second
// spreads it, the third ends it. The All flag set in the second must still be on in the third,
// where the same click unticks it.
TEST_F(RideOptionsTest, ModifyStoresTheFrozenValuesAndWithAllBoxInEveryEntry) {
    AddRide(2, "Ride", {.buildDate = 0});
    SetDate(80);
    Run([](FakeDialogWindow& w) {
        ChooseRide(w, 0);
        w.Click(1055);
        Pick(w, 1053, 777);
        w.PressOk();
    });
    EXPECT_EQ(dlg.m_bFreezeActive, 1);
    EXPECT_EQ(RideFreezeTable[2].excitement, 777);
    // The whole set of values is stored, not just the flagged ones: age 80 / 8 = 10 is there
    // although only excitement is frozen. Slot 3 stays at 0 because the All box is off.
    EXPECT_EQ(RideFreezeTable[2].age, 10);
    EXPECT_EQ(RideFreezeTable[3].excitement, 0);
    Run([](FakeDialogWindow& w) {
        // Choosing the ride loads it from the game again, so the 777 expected in every entry is
        // what the first Modify wrote there. The tick copies the flags; the values follow at
        // Modify.
        ChooseRide(w, 0);
        w.Click(1060);
        w.PressOk();
    });
    for (const RideFreezeEntry& e : RideFreezeTable) {
        EXPECT_EQ(e.excitement, 777);
        EXPECT_EQ(e.nausea, 210);
        EXPECT_EQ(e.age, 10);
        EXPECT_EQ(e.freezeExcitement, 1);
    }
    // Unticked and Modify: the freeze ends.
    Run([](FakeDialogWindow& w) {
        ChooseRide(w, 0);
        w.Click(1060);
        w.PressOk();
    });
    EXPECT_EQ(dlg.m_bFreezeActive, 0);
}

// The price word is made unwritable because it lies in the middle of the sequence. Modify stops
// there with one message and does not take back what it has written, so the ride is left partly
// changed.
TEST_F(RideOptionsTest, AFailedModifyWriteReportsOnceAndKeepsTheTable) {
    AddRide(0, "Ride");
    game.SetUnwritable(Ride(0) + 0x138, Ride(0) + 0x13A);
    Run([](FakeDialogWindow& w) {
        ChooseRide(w, 0);
        w.Click(1055);
        Pick(w, 1053, 5);
        w.PressOk();
    });
    EXPECT_EQ(FailureBoxes(), 1);
    EXPECT_EQ(game.Peek(Ride(0) + 0x1CD), 7);   // written before the failure
    EXPECT_EQ(PeekWord(Ride(0) + 0x140), 650);  // not after it
    // The freeze table and the freeze switch are updated only after the writes have succeeded, so
    // the picked 5 is not stored and the freeze stays off although its box was ticked.
    EXPECT_EQ(RideFreezeTable[0].excitement, 0);
    EXPECT_EQ(dlg.m_bFreezeActive, 0);
    EXPECT_EQ(PostedText(), "");
}

// A failed Modify leaves the freeze as it was: on, though the box unticked for it left no flag.
TEST_F(RideOptionsTest, AFailedModifyLeavesARunningFreezeOn) {
    AddRide(0, "Ride");
    Run([](FakeDialogWindow& w) {
        ChooseRide(w, 0);
        w.Click(1055);
        Pick(w, 1053, 5);
        w.PressOk();
    });
    ASSERT_EQ(dlg.m_bFreezeActive, 1);
    // Set between the two Runs, because the first Modify has to succeed for a freeze to be running
    // at all.
    game.SetUnwritable(Ride(0) + 0x138, Ride(0) + 0x13A);
    Run([](FakeDialogWindow& w) {
        ChooseRide(w, 0);
        // This click unticks the box ticked in the first Run. A Modify that succeeded with no flag
        // left would end the freeze, so a 1 below shows that the failure came before that
        // decision.
        w.Click(1055);
        Pick(w, 1053, 9);
        w.PressOk();
    });
    EXPECT_EQ(FailureBoxes(), 1);
    EXPECT_EQ(dlg.m_bFreezeActive, 1);
    // The entry keeps the 5 of the last successful Modify, so the running freeze does not take up
    // the 9 that never reached the game.
    EXPECT_EQ(RideFreezeTable[0].excitement, 5);
}

}  // namespace
