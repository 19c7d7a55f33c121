/*
 * Checks the guest, staff, ride and disaster commands against records laid out in the fake game,
 * partly by calling the dialog and free functions directly and partly by sending command ids
 * through the app. Several direct tests compare the whole list of writes, so a stray or reordered
 * write fails as well as a missing one. The parameterized tests check that a confirmation is
 * posted only after success. The Home Time and timer tests follow state that outlives one call:
 * the dialog's option fields and the Home Time flag, which the idle timer acts on again.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "GuestTestFixture.h"
#include "ResourceFiles.h"
#include "app/TarvixTrainerApp.h"
#include "gamelink/GameMemory.h"
#include "guests/GuestEvents.h"
#include "guests/GuestOptionsDlg.h"
#include "res/resource.h"

using Writes = std::vector<FakeGame::ByteWrite>;
using Bytes = std::vector<std::uint8_t>;

namespace {

constexpr std::uint32_t kRides = 0x01000000 + 0x3FC550;
// Ride records lie 0x260 bytes apart, so slot 3 starts at kRides + 0x720.
constexpr std::uint32_t Ride(int slot) { return kRides + 0x260 * static_cast<std::uint32_t>(slot); }

class GuestEventsTest : public GuestTest {
protected:
    // Tests start with holds refused, so the operations have to work on a game that keeps running.
    // A test that wants a held game must call RefuseHold(false) itself.
    GuestEventsTest() { game.RefuseHold(true); }

    CGuestOptionsDlg dlg;
};

TEST_F(GuestEventsTest, ParkMapsKeepTheOtherItems) {
    // The item is the 0x04 bit of the byte at 0xFC, added to what is there: 0x00 becomes 0x04 and
    // 0xFB becomes 0xFF. Record 3 already has the bit and is written all the same. Record 4
    // differs in its third field and gets no write.
    LayList({{1, 1, 0, 0, 0, 0x00},
             {2, 1, 0, 0, 0, 0xFB},
             {3, 1, 0, 0, 0, 0x04},
             {4, 1, 2, 0, 0, 0x00}});
    ASSERT_TRUE(dlg.GiveGuestsItem(1));
    Writes expected = {
        {Record(1) + 0xFC, 0x04}, {Record(2) + 0xFC, 0xFF}, {Record(3) + 0xFC, 0x04}};
    EXPECT_EQ(GameWrites(), expected);
}

TEST_F(GuestEventsTest, EachGuestGetsABalloonOfItsOwnFromZeroToThirtyTwo) {
    std::vector<Person> people;
    for (std::uint16_t i = 0; i < 300; ++i) people.push_back({i, 1, 0, 0, 0, 0xF0});
    LayList(people);
    ASSERT_TRUE(dlg.GiveGuestsItem(2));
    std::set<int> colours;
    for (std::uint16_t i = 0; i < 300; ++i) {
        EXPECT_EQ(game.Peek(Record(i) + 0xFC), 0xF1);
        int colour = game.Peek(Record(i) + 0xF6);
        EXPECT_LE(colour, 32);
        colours.insert(colour);
    }
    // 300 draws from 33 colours miss hardly any of them, so more than 25 distinct values is a
    // loose bound for separate draws, while one colour shared by all guests would give a set of
    // size 1.
    EXPECT_GT(colours.size(), 25u);
}

TEST_F(GuestEventsTest, RandomUpToIsUniformOverItsRange) {
    // The fixed seed makes the run repeatable. 33000 draws over the 33 values 0 to 32 average 1000
    // each, and the limits allow 200 either way. A generator that never reached 32 would leave
    // counts[32] at 0 and fail.
    shell.SeedRandom(1234);
    int counts[33] = {};
    for (int i = 0; i < 33000; ++i) {
        int value = RandomUpTo(32);
        ASSERT_GE(value, 0);
        ASSERT_LE(value, 32);
        ++counts[value];
    }
    for (int count : counts) {
        EXPECT_GT(count, 800);
        EXPECT_LT(count, 1200);
    }
    // With a limit of 0 the range holds one value, which must come back without trouble.
    EXPECT_EQ(RandomUpTo(0), 0);
}

TEST_F(GuestEventsTest, LunchTimeAndEpidemicSwitchOffTheOptionsThatWouldUndoThem) {
    const struct {
        const char* name;
        std::function<bool(CGuestOptionsDlg&)> run;
        // Pointers to members let one loop check all ten options, so clearing an option that is
        // not listed here fails too.
        std::vector<std::int32_t CGuestOptionsDlg::*> cleared;
    } cases[] = {
        {"lunch",
         [](CGuestOptionsDlg& d) { return d.MakeGuestsHungry(); },
         {&CGuestOptionsDlg::m_bReduceHunger, &CGuestOptionsDlg::m_bReduceThirst}},
        {"epidemic",
         [](CGuestOptionsDlg& d) { return d.StartEpidemic(); },
         {&CGuestOptionsDlg::m_bReduceNausea, &CGuestOptionsDlg::m_bReduceBathroom}},
    };
    std::vector<std::int32_t CGuestOptionsDlg::*> all = {
        &CGuestOptionsDlg::m_bReduceBathroom, &CGuestOptionsDlg::m_bMakeEnergetic,
        &CGuestOptionsDlg::m_bSetOnTimer,     &CGuestOptionsDlg::m_bMakeHappy,
        &CGuestOptionsDlg::m_bReduceHunger,   &CGuestOptionsDlg::m_bMakeMacho,
        &CGuestOptionsDlg::m_bReduceNausea,   &CGuestOptionsDlg::m_bMakePatient,
        &CGuestOptionsDlg::m_bMakeRich,       &CGuestOptionsDlg::m_bReduceThirst};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool withGuests : {false, true}) {
            // The list without guests holds a single record whose third field is 3. The operation
            // still succeeds on it but has nobody to change, so no option may be cleared.
            LayList(withGuests ? std::vector<Person>{{1, 1, 3}, {2}}
                               : std::vector<Person>{{1, 1, 3}});
            // Set again for each round, because a round with guests leaves two of the fields at 0.
            for (auto field : all) dlg.*field = 1;
            ASSERT_TRUE(c.run(dlg));
            for (auto field : all) {
                bool cleared = withGuests && std::find(c.cleared.begin(), c.cleared.end(), field) !=
                                                 c.cleared.end();
                EXPECT_EQ(dlg.*field, cleared ? 0 : 1);
            }
        }
    }
}

// A failed write: the fields end as writing one at a time leaves them, each cleared just before
// the first write of the guest that it would undo, so only as far as the writes went.
TEST_F(GuestEventsTest, AFailedWriteClearsTheOptionsOnlyAsFarAsTheWritesWent) {
    const struct {
        const char* name;
        bool epidemic;
        std::uint16_t failingGuest;
        std::uint32_t failingOffset;
        // 1 is the value set before the run and 0 means cleared. When the first guest's byte at
        // 0x3C is refused, only nausea is 0, because the walk stops before the bathroom write.
        // When 0x40 is refused, that option has been cleared as well. A refusal at the second
        // guest finds both cleared by the first.
        std::int32_t nausea, bathroom, hunger, thirst;  // as left
    } cases[] = {
        {"epidemic, first guest's nausea", true, 1, 0x3C, 0, 1, 1, 1},
        {"epidemic, first guest's bathroom", true, 1, 0x40, 0, 0, 1, 1},
        {"epidemic, second guest", true, 2, 0x3C, 0, 0, 1, 1},
        {"lunch, first guest", false, 1, 0x3E, 1, 1, 0, 0},
    };
    for (const auto& c : cases) {
        for (bool held : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.name << (held ? ", held" : ""));
            game.Map(kRecords, 0x1000);  // writable again
            LayList({{1}, {2}});
            game.SetUnwritable(Record(c.failingGuest) + c.failingOffset,
                               Record(c.failingGuest) + c.failingOffset + 1);
            // Both rounds expect the same fields, so the way the writes go out, held or not, must
            // not change which options end up cleared.
            game.RefuseHold(!held);
            shell.messages.clear();
            dlg.m_bReduceNausea = dlg.m_bReduceBathroom = 1;
            dlg.m_bReduceHunger = dlg.m_bReduceThirst = 1;
            EXPECT_FALSE(c.epidemic ? dlg.StartEpidemic() : dlg.MakeGuestsHungry());
            EXPECT_EQ(FailureBoxes(), 1);
            EXPECT_EQ(dlg.m_bReduceNausea, c.nausea);
            EXPECT_EQ(dlg.m_bReduceBathroom, c.bathroom);
            EXPECT_EQ(dlg.m_bReduceHunger, c.hunger);
            EXPECT_EQ(dlg.m_bReduceThirst, c.thirst);
        }
    }
}

TEST_F(GuestEventsTest, FastStaffChangesStaffOnlyAndConfirmsAWalkThatWorked) {
    // Records 2, 3 and 6 count as staff, with third fields 1, 11 and 7. The values 0 and 12 do
    // not, and record 5 is passed over although its third field is 3, because its second field is
    // 0.
    LayList({{1, 1, 0}, {2, 1, 1}, {3, 1, 11}, {4, 1, 12}, {5, 0, 3}, {6, 1, 7}});
    ASSERT_TRUE(dlg.FastStaff());
    Writes expected;
    for (int r : {2, 3, 6}) Add(expected, Record(r) + 0x38, {0xFF, 0x00});
    EXPECT_EQ(GameWrites(), expected);
    EXPECT_EQ(PostedText(), "Staff Will Now Work Faster");

    // Empties the text left by the successful run, which would otherwise still be read after the
    // failed one.
    game.Poke(kBase + 0x4643B9, {0});
    game.SetUnwritable(Record(3) + 0x38, Record(3) + 0x39);
    EXPECT_FALSE(dlg.FastStaff());
    EXPECT_EQ(PostedText(), "");
    EXPECT_EQ(FailureBoxes(), 1);
}

// The commands whose confirmation follows the operation: posted only when it worked.
struct CommandCase {
    int id;
    const char* posted;
    std::uint32_t failAt;  // an offset in the guest record, or in ride slot 0 for Power Surge
};

class ConfirmationTest : public GuestEventsTest, public ::testing::WithParamInterface<CommandCase> {
protected:
    ConfirmationTest() {
        LayList({{1}, {2}});
        game.Poke(Ride(0) + 4, {6});  // an upward launch
        theGameMemory.EnsureAttached(false);
    }
    std::uint32_t FailingAddress() const {
        const CommandCase& c = GetParam();
        // For the guest commands the refused byte belongs to the second record, so having changed
        // the first guest is not enough to earn the confirmation. Power Surge is refused at slot
        // 0, the ride that the constructor gave a launch mode.
        return c.id == ID_DISASTER_POWER_SURGE ? Ride(0) + c.failAt : Record(2) + c.failAt;
    }
    CTarvixTrainerApp app;
};

TEST_P(ConfirmationTest, PostsItsTextWhenTheCommandWorked) {
    ASSERT_TRUE(app.OnCommand(GetParam().id));
    EXPECT_EQ(PostedText(), GetParam().posted);
    EXPECT_TRUE(shell.messages.empty());
}

TEST_P(ConfirmationTest, PostsNothingAfterAFailedWrite) {
    game.SetUnwritable(FailingAddress(), FailingAddress() + 1);
    app.OnCommand(GetParam().id);
    EXPECT_EQ(PostedText(), "");
    EXPECT_EQ(FailureBoxes(), 1);
}

// Each attaches an accessor of its own, whose failed attach ends the program, also once
// discovery has run.
TEST_P(ConfirmationTest, PostsNothingWhenTheGameCannotBeReached) {
    theGameMemory.SetInitialized(1);
    game.SetRunning(false);
    app.OnCommand(GetParam().id);
    EXPECT_EQ(PostedText(), "");
    ASSERT_EQ(shell.messages.size(), 1u);
    EXPECT_EQ(shell.messages[0].caption, "Warning");
    EXPECT_EQ(shell.quitCodes, std::vector<int>{1});
}

// Each offset must be a byte that its command really writes, or the refusal never happens and the
// failure test breaks. Balloons use the colour byte at 0xF6, not the item byte at 0xFC.
INSTANTIATE_TEST_SUITE_P(
    Commands, ConfirmationTest,
    ::testing::Values(
        CommandCase{ID_GUESTS_PARK_MAPS, "Guests Now Have a Park Map", 0xFC},
        CommandCase{ID_GUESTS_BALLOONS, "Guests Now Have Balloons", 0xF6},
        CommandCase{ID_LUNCH_TIME, "Guests Are Hungry", 0x3E},
        CommandCase{ID_DISASTER_EPIDEMIC, "Guests Say Your Burgers Taste Funny", 0x40},
        CommandCase{ID_DISASTER_POWER_SURGE, "Reports Of A Power Surge", 0xD0},
        CommandCase{ID_DISASTER_RIOT, "Guests Are Rioting", 0xC9},
        CommandCase{ID_DISASTER_COMBUSTION, "\"It's Rather Hot In This Park!\"", 0xCA},
        CommandCase{ID_DISASTER_STOP, "Disasters Stopped", 0xF3}),
    [](const ::testing::TestParamInfo<CommandCase>& info) { return CommandName(info.param.id); });

TEST_F(GuestEventsTest, PowerSurgeRaisesTheLaunchSpeedsOfTwoModesOnly) {
    // Sets all 255 slots to a mode that the surge ignores. Of the modes poked next, 6 gets speed
    // 48 and 23 gets 80, while 3 gets nothing. Slot 254 shows that the loop reaches the last ride.
    for (int slot = 0; slot < 255; ++slot) game.Poke(Ride(slot) + 4, {1});
    game.Poke(Ride(3) + 4, {6});
    game.Poke(Ride(9) + 4, {23});
    game.Poke(Ride(10) + 4, {3});
    game.Poke(Ride(254) + 4, {6});
    ASSERT_TRUE(PowerSurge());
    Writes expected = {{Ride(3) + 0xD0, 48}, {Ride(9) + 0xD0, 80}, {Ride(254) + 0xD0, 48}};
    EXPECT_EQ(GameWrites(), expected);

    // No ride in either mode: nothing written, and the command still confirms.
    for (int slot : {3, 9, 254}) game.Poke(Ride(slot) + 4, {1});
    game.ClearCalls();
    CTarvixTrainerApp app;
    app.OnCommand(ID_DISASTER_POWER_SURGE);
    // A text is posted in this same run, so GameWrites() has to leave the bytes of the text out.
    EXPECT_TRUE(GameWrites().empty());
    EXPECT_EQ(PostedText(), "Reports Of A Power Surge");
}

TEST_F(GuestEventsTest, HomeTimeClosesStallsByTheParkWordAndOtherRidesByTheirDword) {
    // In mode 15 the park word decides: 10 closes the ride and 11 does not, whatever the dword.
    // Modes 0, 1 and 6 go by the dword: 0 or 1 closes and 2 does not, even with a park word of 0.
    // Mode 13 closes in both of its rows.
    const struct {
        std::uint8_t mode;
        std::uint32_t dword;
        std::uint16_t parkWord;
        bool closed;
    } cases[] = {
        {15, 5, 10, true}, {15, 5, 11, false}, {15, 0, 11, false}, {15, 1, 0, true},
        {13, 5, 11, true}, {13, 2, 0, true},   {1, 0, 11, true},   {1, 1, 11, true},
        {1, 2, 0, false},  {6, 2, 11, false},  {0, 0, 11, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.mode) << " " << c.dword << " " << c.parkWord);
        for (int slot = 0; slot < 255; ++slot) {
            game.Poke(Ride(slot) + 4, {1});
            // A dword of 7 keeps the other rides from being closed, so slot 20 alone decides what
            // is written.
            game.PokeDword(Ride(slot) + 0x200, 7);
        }
        game.Poke(Ride(20) + 4, {c.mode});
        game.PokeDword(Ride(20) + 0x200, c.dword);
        game.Poke(kBase + 0x3F149C, {static_cast<std::uint8_t>(c.parkWord), 0});
        game.ClearCalls();
        ASSERT_TRUE(CloseRidesForHomeTime());
        Writes expected;
        if (c.closed) expected.push_back({Ride(20) + 0x49, 0});
        EXPECT_EQ(GameWrites(), expected);
    }
}

TEST_F(GuestEventsTest, HomeTimeSendsTheGuestsHomeOnceAndKeepsTheNightGoing) {
    LayList({{1}, {2, 1, 4}});
    game.Poke(kBase + 0x3F103C, {1});
    for (int slot = 0; slot < 255; ++slot) game.PokeDword(Ride(slot) + 0x200, 7);
    game.PokeDword(Ride(5) + 0x200, 1);
    // The flag is passed by reference and doubles as the run's memory: 0 asks for the full
    // sequence, which sets it to 1, and 1 asks for the repeated steps alone.
    std::int32_t homeTime = 0;
    SendGuestsHome(dlg, homeTime);
    EXPECT_EQ(homeTime, 1);
    EXPECT_EQ(game.Peek(kBase + 0x3F103C), 0);
    EXPECT_EQ(game.Peek(Record(1) + 0xC8), 1);
    EXPECT_NE(game.Peek(Record(2) + 0xC8), 1);
    EXPECT_EQ(game.Peek(kBase + 0x4643A2), 2);  // night
    EXPECT_EQ(game.Peek(Ride(5) + 0x49), 0);
    EXPECT_EQ(PostedText(), "Time To Go Home!");

    // Later runs: the night and the ride step only.
    game.Poke(kBase + 0x4643B9, {0});
    // Puts back the values from before the first run, so a step that runs again shows itself. The
    // park byte must stay 1 and the guest's byte 0, while the night returns to 2 and the ride's
    // byte to 0.
    game.Poke(kBase + 0x3F103C, {1});
    game.Poke(Record(1) + 0xC8, {0});
    game.Poke(kBase + 0x4643A2, {0});
    game.Poke(Ride(5) + 0x49, {1});
    SendGuestsHome(dlg, homeTime);
    EXPECT_EQ(homeTime, 1);
    EXPECT_EQ(game.Peek(kBase + 0x3F103C), 1);
    EXPECT_EQ(game.Peek(Record(1) + 0xC8), 0);
    EXPECT_EQ(game.Peek(kBase + 0x4643A2), 2);
    EXPECT_EQ(game.Peek(Ride(5) + 0x49), 0);
    EXPECT_EQ(PostedText(), "");

    // The game gone: the repetition stops.
    game.SetRunning(false);
    ResetGlobalGameMemory();
    SendGuestsHome(dlg, homeTime);
    EXPECT_EQ(homeTime, 0);
}

TEST_F(GuestEventsTest, HomeTimeConfirmsOnlyWhenTheParkClosedAndTheGuestsWereSent) {
    LayList({{1}});
    game.SetUnwritable(Record(1) + 0xC8, Record(1) + 0xC9);
    std::int32_t homeTime = 0;
    SendGuestsHome(dlg, homeTime);
    EXPECT_EQ(homeTime, 1);  // the repetition starts all the same
    EXPECT_EQ(PostedText(), "");
    EXPECT_EQ(FailureBoxes(), 1);
}

// Each step reports for itself and the next runs all the same: the night and the ride step follow
// a failed one.
TEST_F(GuestEventsTest, HomeTimeGoesOnAfterAFailedStep) {
    const struct {
        const char* name;
        std::uint32_t refused;
        const char* posted;  // before the night
    } cases[] = {
        {"closing the park", kBase + 0x3F103C, ""},
        {"sending the guests", Record(1) + 0xC8, ""},
        {"the night", kBase + 0x4643A2, "Time To Go Home!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Mapping the data area anew lifts the previous case's refusal and empties its bytes and
        // text, so the park, guests and rides must all be laid out again.
        game.Map(kBase, 0x470000);
        LayList({{1}});
        game.Poke(kBase + 0x3F103C, {1});
        for (int slot = 0; slot < 255; ++slot) game.PokeDword(Ride(slot) + 0x200, 7);
        game.PokeDword(Ride(5) + 0x200, 1);
        game.Poke(Ride(5) + 0x49, {1});
        game.SetUnwritable(c.refused, c.refused + 1);
        shell.messages.clear();
        std::int32_t homeTime = 0;
        SendGuestsHome(dlg, homeTime);
        EXPECT_EQ(homeTime, 1);
        EXPECT_EQ(FailureBoxes(), 1);
        EXPECT_EQ(PostedText(), c.posted);
        // Gives the value expected at an address: the old one if its write was refused, otherwise
        // the new one. With the park refused, its byte stays 1 while the guest's byte still
        // becomes 1, the night 2 and the ride's byte 0.
        auto unless = [&c](std::uint32_t address, std::uint8_t value, std::uint8_t before) {
            return address == c.refused ? before : value;
        };
        EXPECT_EQ(game.Peek(kBase + 0x3F103C), unless(kBase + 0x3F103C, 0, 1));
        EXPECT_EQ(game.Peek(Record(1) + 0xC8), unless(Record(1) + 0xC8, 1, 0x48));
        EXPECT_EQ(game.Peek(kBase + 0x4643A2), unless(kBase + 0x4643A2, 2, 0));
        EXPECT_EQ(game.Peek(Ride(5) + 0x49), 0);
    }
}

// Ticked in the dialog and kept by Cancel: the timer then applies those choices.
TEST_F(GuestEventsTest, ATimerTickedBeforeCancelAppliesTheChoicesCancelKept) {
    LayList({{1}});
    CTarvixTrainerApp app;
    theGameMemory.SetInitialized(1);
    shell.now = 1000;
    // This first idle call starts the timing at 1000, which makes the pass at 21001 due.
    app.OnIdle(0);
    dialogs.Expect(IDD_GUEST_OPTIONS, [](FakeDialogWindow& w) {
        for (int id = 1000; id <= 1009; ++id) w.Declare(id, FakeControl::Kind::CheckBox);
        w.Click(1002);  // Reduce Hunger
        w.Click(1005);  // Set Selected on Timer
        w.PressCancel();
    });
    ASSERT_TRUE(app.OnCommand(ID_GUESTS_MODIFY_OPTIONS));
    EXPECT_TRUE(GameWrites().empty());
    game.Poke(Record(1) + 0x3E, {0x10});
    shell.now = 21001;
    app.OnIdle(0);
    EXPECT_EQ(game.Peek(Record(1) + 0x3E), 0xFF);
    EXPECT_EQ(PostedText(), "");  // timed passes are silent
}

TEST_F(GuestEventsTest, TimersRepeatTheGuestOptionsAndHomeTimeEveryTwentySeconds) {
    LayList({{1}});
    CTarvixTrainerApp app;
    theGameMemory.SetInitialized(1);
    shell.now = 1000;
    app.OnIdle(0);
    app.m_guestOptionsDlg.m_bReduceHunger = 1;
    app.m_guestOptionsDlg.m_bSetOnTimer = 1;
    ASSERT_TRUE(app.OnCommand(ID_HOME_TIME));
    EXPECT_EQ(app.m_bHomeTime, 1);
    // The command has already run the night step once, so both bytes are set back to show whether
    // a timed pass changes them.
    game.Poke(Record(1) + 0x3E, {0x10});
    game.Poke(kBase + 0x4643A2, {0});
    // Exactly 20000 after the first idle call is still too early; the pass comes at 20001.
    shell.now = 21000;
    app.OnIdle(0);
    EXPECT_EQ(game.Peek(Record(1) + 0x3E), 0x10);
    EXPECT_EQ(game.Peek(kBase + 0x4643A2), 0);
    shell.now = 21001;
    app.OnIdle(0);
    EXPECT_EQ(game.Peek(Record(1) + 0x3E), 0xFF);
    EXPECT_EQ(game.Peek(kBase + 0x4643A2), 2);

    // Open/Close Park ends Home Time.
    app.OnCommand(ID_PARK_OPEN_CLOSE);
    EXPECT_EQ(app.m_bHomeTime, 0);
}

}  // namespace
