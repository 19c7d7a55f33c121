// The ride options dialog from the keyboard: names typed into Current Ride and Operating Mode,
// and the arrow keys in the one-row lists.
#include <gtest/gtest.h>

#include <cstring>

#include "RideTestFixture.h"

using Writes = std::vector<FakeGame::ByteWrite>;
using Bytes = std::vector<std::uint8_t>;

namespace {

using RideInputTest = RideTest;

// Operating Mode completes as the letters are typed; Modify writes the mode whose name the box
// shows, or the ride's own when it names none.
TEST_F(RideInputTest, TypedModeCompletesAndModifyWritesTheModeShown) {
    const struct {
        const char* keys;
        int chosen;  // an item picked from the list afterwards, or -1
        const char* shown;
        std::uint8_t written;
    } cases[] = {
        {"shu", -1, "Shuttle Mode", 4},
        {"C", -1, "Continuous Circuit Mode", 1},  // over the whole name shown: a new search
        {"Rotati", -1, "Rotating Lift Mode", 7},  // the first of the two that begin so
        {"rotatio", -1, "Rotation Mode", 16},
        {"Sw\b", -1, "Sw", 1},  // Swing Mode was found at "Sw", but the box names no mode now
        {"Swx", -1, "Swx", 1},
        {"", -1, "Continuous Circuit Mode", 1},
        {"Swx", 15, "Shop Stall Mode", 15},
    };
    AddRide(0, "Ride", {.mode = 1});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        Run([&c](FakeDialogWindow& w) {
            ChooseRide(w, 0);
            w.TypeKeys(1049, c.keys);
            if (c.chosen >= 0) w.Choose(1049, c.chosen);
            EXPECT_EQ(w.Control(1049).text, c.shown);
            w.PressOk();
        });
        EXPECT_EQ(game.Peek(Ride(0) + 0x004), c.written);
        game.Poke(Ride(0) + 0x004, {1});
    }
}

// Current Ride completes as the letters are typed, as an auto-completing box does: the letters
// stay, the rest of the ride found is selected after them, and Modify writes only the ride whose
// name the box shows. Before, the box took the found name whole, so "Twi" left "wi" in it with
// Thunder Loop current, and Modify wrote Thunder Loop.
TEST_F(RideInputTest, TypedRideNameCompletesAndModifyWritesOnlyTheRideNamed) {
    AddRide(0, "Thunder Loop", {.trains = 2});
    AddRide(2, "Twister", {.trains = 1});
    AddRide(5, "Twist", {.trains = 4});
    AddRide(7, "Sky Launcher", {.trains = 3});
    const struct {
        const char* keys;
        bool pasted;  // the whole text at once, over what the box held
        const char* shown;
        int selStart, selEnd;  // the completion, selected
        int current;           // the ride whose values the lists show; -1 none
        int trains;            // shown for it
        bool written;          // Modify writes it
    } cases[] = {
        {"T", false, "Thunder Loop", 1, 12, 0, 2, true},
        {"Twi", false, "Twister", 3, 7, 2, 1, true},
        {"tWI", false, "Twister", 3, 7, 2, 1, true},  // the name in its own case
        {"Twist", false, "Twist", 5, 5, 5, 4, true},  // named whole, though Twister is first
        {"Twiste", false, "Twister", 6, 7, 2, 1, true},
        {"twister", true, "Twister", 7, 7, 2, 1, true},
        {"Twix", false, "Twix", 4, 4, 2, 1, false},   // names no ride: Twister still shown
        {"Twi\b", false, "Twi", 3, 3, 2, 1, false},   // Backspace takes the completion away
        {"Twi\b\b", false, "Tw", 2, 2, 2, 1, false},  // and more, not completed again
        {"Twi\bs", false, "Twister", 4, 7, 2, 1, true},
        {"Sky Launcher", false, "Sky Launcher", 12, 12, 7, 3, true},
        {"Thunder Loop 2", false, "Thunder Loop 2", 14, 14, 0, 2, false},  // longer than names
        {"x", false, "x", 1, 1, -1, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        game.Poke(kBase + 0x4643B9, Bytes(127, 0));  // no news item yet
        game.ClearCalls();
        Run([&c](FakeDialogWindow& w) {
            if (c.pasted) {
                w.Type(1047, c.keys);
            } else {
                w.TypeKeys(1047, c.keys);
            }
            const FakeControl& box = w.Control(1047);
            EXPECT_EQ(box.text, c.shown);
            EXPECT_EQ(box.editStart, c.selStart);
            EXPECT_EQ(box.editEnd, c.selEnd);
            EXPECT_EQ(RideEditValues.currentRide, c.current < 0 ? 255 : c.current);
            EXPECT_EQ(w.Control(1051).topIndex, c.trains);
            w.PressOk();
        });
        const Writes writes = GameWrites();
        if (c.written) {
            ASSERT_FALSE(writes.empty());
            EXPECT_EQ(writes.front().address, Ride(c.current) + 0x004);
            EXPECT_EQ(PostedText(), "Ride Modified");
        } else {
            EXPECT_TRUE(writes.empty());
            EXPECT_EQ(PostedText(), "");
        }
    }
}

// A Modify whose Current Ride or Operating Mode names nothing of its list is refused: a box says
// what is wrong, the dialog stays open on that box with all its text selected, nothing is
// written; typed over, the next Modify goes out.
TEST_F(RideInputTest, AModifyThatNamesNoRideOrModeIsRefusedWithTheDialogOpen) {
    const struct {
        const char* name;
        int box;
        const char* typed;
        const char* message;
    } cases[] = {
        {"no ride of that name", 1047, "Twix", kNoSuchRideText},
        {"no such mode", 1049, "Swx", kNoSuchModeText},
    };
    AddRide(0, "Twister", {.mode = 1, .trains = 1});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        shell.messages.clear();
        game.ClearCalls();
        Run([&](FakeDialogWindow& w) {
            ChooseRide(w, 0);
            Pick(w, 1051, 3);
            w.Type(c.box, c.typed);
            w.PressOk();
            EXPECT_FALSE(w.Ended());
            ASSERT_EQ(shell.messages.size(), 1u);
            EXPECT_EQ(shell.messages[0].text, c.message);
            EXPECT_EQ(w.Focused(), c.box);
            EXPECT_EQ(w.Control(c.box).editStart, 0);
            EXPECT_EQ(w.Control(c.box).editEnd, static_cast<int>(std::strlen(c.typed)));
            EXPECT_TRUE(GameWrites().empty());
            w.Type(c.box, c.box == 1047 ? "Twister" : "Shuttle Mode");
            w.PressOk();
            EXPECT_TRUE(w.Ended());
        });
        EXPECT_EQ(game.Peek(Ride(0) + 0x004), c.box == 1049 ? 4 : 1);
        EXPECT_EQ(PostedText(), "Ride Modified");
        game.Poke(Ride(0) + 0x004, {1});
    }
}

// Picked from the list, then edited: the box's text decides as well.
TEST_F(RideInputTest, APickedRideThenEditedToNoNameIsNotWritten) {
    AddRide(0, "Alpha");
    AddRide(1, "Beta");
    Run([](FakeDialogWindow& w) {
        ChooseRide(w, 1);
        EXPECT_EQ(w.Control(1047).text, "Beta");
        w.TypeKeys(1047, "\b");  // the whole name was selected: the box is empty
        EXPECT_EQ(w.Control(1047).text, "");
        w.PressOk();
    });
    EXPECT_TRUE(GameWrites().empty());
}

// A letter that keeps the same ride does not load it again over what the player set.
TEST_F(RideInputTest, TypingOnInTheSameRideKeepsThePlayersPicks) {
    AddRide(2, "Twister", {.trains = 1});
    Run([](FakeDialogWindow& w) {
        w.TypeKeys(1047, "Tw");
        Pick(w, 1051, 5);
        w.TypeKeys(1047, "is");
        EXPECT_EQ(w.Control(1047).text, "Twister");
        EXPECT_EQ(w.Control(1051).topIndex, 5);
        w.PressOk();
    });
    EXPECT_EQ(game.Peek(Ride(2) + 0x0C8), 5);
}

// The one-row lists keep their selection on the value shown, so the arrow keys step one value
// from it, also after the scroll bar or a click on the row peeking in below. Before, the first
// Down selected item 0: Number of Trains went from 2 to 0 and Modify wrote it.
TEST_F(RideInputTest, ArrowKeysInTheListsStepFromTheValueShown) {
    struct Step {
        char what;  // 'k' a key, 's' scrolled to, 'c' a click on an item
        int value;
    };
    const int up = tarvix::kVkUp, down = tarvix::kVkDown;
    const struct {
        const char* name;
        int id;
        std::vector<Step> steps;
        int shown;
    } cases[] = {
        {"trains down", 1051, {{'k', down}}, 3},
        {"trains up", 1051, {{'k', up}}, 1},
        {"trains down down up", 1051, {{'k', down}, {'k', down}, {'k', up}}, 3},
        {"trains home up", 1051, {{'k', tarvix::kVkHome}, {'k', up}}, 0},
        {"trains end down", 1051, {{'k', tarvix::kVkEnd}, {'k', down}}, 12},
        {"excitement up", 1053, {{'k', up}}, 543},
        {"excitement scrolled", 1053, {{'s', 600}, {'k', down}}, 601},
        {"excitement peeking row clicked", 1053, {{'c', 545}}, 544},  // the row in view counts
        {"excitement peeking row clicked, down", 1053, {{'c', 545}, {'k', down}}, 545},
        {"price down", 1063, {{'k', down}}, 5},
        {"age down", 1056, {{'k', down}}, 11},
    };
    AddRide(0, "Ride", {.trains = 2, .price = 4, .excitement = 544, .buildDate = 20});
    SetDate(100);  // age 10
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Run([&c](FakeDialogWindow& w) {
            ChooseRide(w, 0);
            for (const Step& step : c.steps) {
                if (step.what == 'k') w.Key(c.id, step.value);
                if (step.what == 's') w.Control(c.id).topIndex = step.value;
                if (step.what == 'c') w.Choose(c.id, step.value);
            }
            EXPECT_EQ(w.Control(c.id).topIndex, c.shown);
            EXPECT_EQ(w.Control(c.id).selection, c.shown);
            w.PressOk();
        });
        const int trains = c.id == 1051 ? c.shown : 2;
        const int price = c.id == 1063 ? c.shown : 4;
        const int excitement = c.id == 1053 ? c.shown : 544;
        const int age = c.id == 1056 ? c.shown : 10;
        EXPECT_EQ(game.Peek(Ride(0) + 0x0C8), trains);
        EXPECT_EQ(PeekWord(Ride(0) + 0x138), price);
        EXPECT_EQ(PeekWord(Ride(0) + 0x140), excitement);
        EXPECT_EQ(PeekWord(Ride(0) + 0x180), 100 - 8 * age);
        AddRide(0, "Ride", {.trains = 2, .price = 4, .excitement = 544, .buildDate = 20});
    }
}

}  // namespace
