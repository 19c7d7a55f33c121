/*
 * Runs the guest and staff commands of CGuestOptionsDlg against a fake game and checks the bytes
 * they leave in the people records. The first tests pin options, guest selection, confirmation,
 * failure and check boxes to literal values. The parameterized ones run the commands over 600
 * mixed people and compare them with the plain walk in GuestReference.h on a second fake game.
 * Both games take turns behind one process port, so port and random seed must be set before each
 * walk.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "GuestReference.h"
#include "GuestTestFixture.h"
#include "framework/Platform.h"
#include "gamelink/GameMemory.h"
#include "guests/GuestOptionsDlg.h"

using Writes = std::vector<FakeGame::ByteWrite>;
using Bytes = std::vector<std::uint8_t>;
using Kind = FakeGame::CallKind;

namespace {

using enum reference::GuestOption;
using reference::Choose;

class GuestOptionsTest : public GuestTest {
protected:
    // Unheld: each write in turn, in the walk's order.
    GuestOptionsTest() { game.RefuseHold(true); }

    // One dialog serves a whole test, so its flags carry over between cases; Choose sets all nine
    // option flags each time but leaves m_bSetOnTimer alone.
    CGuestOptionsDlg dlg;
};

TEST_F(GuestOptionsTest, EachOptionWritesItsFieldsInTheGuest) {
    const struct {
        int option;
        std::uint32_t offset;
        Bytes bytes;
    } cases[] = {
        {kHappy, 0x3A, {0xFF, 0xFF}}, {kEnergetic, 0x38, {0xFE, 0xFE}},  {kNausea, 0x3C, {0, 0}},
        {kHunger, 0x3E, {0xFF}},      {kThirst, 0x3F, {0xFF}},           {kBathroom, 0x40, {0}},
        {kMacho, 0x43, {0xF0, 3}},    {kRich, 0xA0, {0x10, 0x27, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        LayList({{9, 1, 0, 6}});
        game.ClearCalls();
        Choose(dlg, c.option);
        dlg.ApplyGuestOptions();
        Writes expected;
        Add(expected, Record(9) + c.offset, c.bytes);
        EXPECT_EQ(GameWrites(), expected);
        EXPECT_EQ(PostedText(), "Guests Modified");
    }
}

// The option acts at activity 6 or 8. Happiness below 0x7F is raised to 0x7F, so 0x7E is rewritten
// and 0x7F is not; only activity 6 also gets the four bytes at 0x7A zeroed. Activities 0 and 2
// stay untouched even at 0x10.
TEST_F(GuestOptionsTest, MakePatientActsOnQueuingAndWaitingGuestsOnly) {
    const struct {
        std::uint8_t activity;
        std::uint8_t happiness;
        bool happy;
        bool liftsHappiness;
        bool clearsWaiting;
    } cases[] = {
        {6, 0x7E, false, true, true},   {8, 0x7E, false, true, false},
        {6, 0x7F, false, false, true},  {8, 0x7F, false, false, false},
        {8, 0xC0, false, false, false}, {0, 0x10, false, false, false},
        {2, 0x10, false, false, false}, {6, 0x10, true, false, true},
        {8, 0x10, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << int(c.activity) << " " << int(c.happiness) << " " << c.happy);
        LayList({{4, 1, 0, c.activity, c.happiness}});
        game.ClearCalls();
        Choose(dlg, kPatient | (c.happy ? kHappy : 0));
        dlg.ApplyGuestOptions();
        Writes expected;
        // With kHappy ticked too, happiness is set to 0xFF and the lift is left out: activity 6 at
        // 0x10 gives FF FF at 0x3A, then the zeroes at 0x7A.
        if (c.happy) Add(expected, Record(4) + 0x3A, {0xFF, 0xFF});
        if (c.liftsHappiness) Add(expected, Record(4) + 0x3A, {0x7F, 0x7F});
        if (c.clearsWaiting) Add(expected, Record(4) + 0x7A, {0, 0, 0, 0});
        EXPECT_EQ(GameWrites(), expected);
    }
}

TEST_F(GuestOptionsTest, OnlyGuestsAreChanged) {
    // The fields are record index, record kind and person kind. Kinds 0 and 16 count as guests; 1,
    // 11, 12 and 20 do not, and record 6 is passed over for its record kind of 0.
    LayList({{1, 1, 0}, {2, 1, 1}, {3, 1, 11}, {4, 1, 12}, {5, 1, 20}, {6, 0, 0}, {7, 1, 16}});
    Choose(dlg, kRich);
    dlg.ApplyGuestOptions();
    Writes expected;
    Add(expected, Record(1) + 0xA0, {0x10, 0x27, 0, 0});
    Add(expected, Record(7) + 0xA0, {0x10, 0x27, 0, 0});
    EXPECT_EQ(GameWrites(), expected);
}

// A post needs an option ticked and the timer flag off: kHunger with timer 0 posts, while with
// timer 1 it makes the same single write silently.
TEST_F(GuestOptionsTest, ConfirmationDependsOnTheOptionsAndTheTimer) {
    LayList({{1}});
    const struct {
        int options;
        int timer;
        bool posts;
    } cases[] = {{kHunger, 0, true}, {kHunger, 1, false}, {0, 1, false}, {0, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options * 10 + c.timer);
        game.Poke(kBase + 0x4643B9, {0});
        game.ClearCalls();
        Choose(dlg, c.options);
        dlg.m_bSetOnTimer = c.timer;
        dlg.ApplyGuestOptions();
        EXPECT_EQ(PostedText(), c.posts ? "Guests Modified" : "");
        EXPECT_EQ(GameWrites().size(), c.options == 0 ? 0u : 1u);
        EXPECT_EQ(dlg.m_bSetOnTimer, c.timer);
    }
}

TEST_F(GuestOptionsTest, FailedWriteOrAttachStopsTheTimer) {
    LayList({{1}, {2}, {3}});
    // Hunger at 0x3E is written before thirst at 0x3F, so the walk fails on the second guest's
    // first field, when the first guest already has both.
    game.SetUnwritable(Record(2) + 0x3E, Record(2) + 0x3F);
    Choose(dlg, kHunger | kThirst);
    dlg.m_bSetOnTimer = 1;
    dlg.ApplyGuestOptions();
    EXPECT_EQ(dlg.m_bSetOnTimer, 0);
    EXPECT_EQ(FailureBoxes(), 1);
    EXPECT_EQ(PostedText(), "");
    EXPECT_EQ(game.Peek(Record(1) + 0x3F), 0xFF);  // the guest before stays changed
    EXPECT_NE(game.Peek(Record(2) + 0x3F), 0xFF);  // the walk stops at the failed write
    EXPECT_NE(game.Peek(Record(3) + 0x3E), 0xFF);

    // The accessor of its own ends the program, also once discovery has run.
    game.SetRunning(false);
    ResetGlobalGameMemory();
    theGameMemory.SetInitialized(1);
    dlg.m_bSetOnTimer = 1;
    dlg.ApplyGuestOptions();
    EXPECT_EQ(dlg.m_bSetOnTimer, 0);
    EXPECT_EQ(shell.messages.back().caption, "Warning");
    EXPECT_EQ(shell.quitCodes, std::vector<int>{1});
}

TEST_F(GuestOptionsTest, ClicksStoreTheChoicesCancelKeepsThemAndModifyApplies) {
    LayList({{1}});
    auto declare = [](FakeDialogWindow& w) {
        for (int id = 1000; id <= 1009; ++id) w.Declare(id, FakeControl::Kind::CheckBox);
    };
    dialogs.Expect(131, [&](FakeDialogWindow& w) {
        declare(w);
        w.Click(1002);  // Reduce Hunger
        w.Click(1007);  // Make Rich
        w.Click(1005);  // Set Selected on Timer
        w.PressCancel();
    });
    dlg.DoModal();
    EXPECT_EQ(dlg.m_bReduceHunger, 1);
    EXPECT_EQ(dlg.m_bMakeRich, 1);
    EXPECT_EQ(dlg.m_bSetOnTimer, 1);
    EXPECT_EQ(dlg.m_bMakeHappy, 0);
    EXPECT_TRUE(GameWrites().empty());  // Cancel applies nothing

    dialogs.Expect(131, [&](FakeDialogWindow& w) {
        for (int id = 1000; id <= 1009; ++id) {
            // The conditional binds last, so a box is expected ticked when its id is one of the
            // three clicked earlier. The choices outlive Cancel because they sit in the members of
            // dlg, not in the closed window.
            EXPECT_EQ(w.Control(id).check, id == 1002 || id == 1007 || id == 1005 ? 1 : 0) << id;
        }
        declare(w);
        w.Click(1005);
        w.PressOk();
        EXPECT_TRUE(w.Ended());
    });
    dlg.DoModal();
    EXPECT_EQ(dlg.m_bSetOnTimer, 0);
    EXPECT_EQ(game.Peek(Record(1) + 0x3E), 0xFF);
    EXPECT_EQ(game.PeekDword(Record(1) + 0xA0), 10000u);
    EXPECT_EQ(PostedText(), "Guests Modified");
}

// GuestReference.h's walk, one value at a time, on a second game: the writes it makes there.
Writes ReferenceWalk(FakeGame& reference, bool staff, const reference::Act& act) {
    // This accessor attaches to the game behind the process port, so the caller must install the
    // reference game first, or the walk would change the game under test.
    CGameMemory memory;
    EXPECT_TRUE(memory.EnsureAttached(true));
    reference.ClearCalls();
    EXPECT_TRUE(reference::PeepWalk(memory, staff, act));  // no write fails on the second game
    return reference.ByteWrites();
}

struct WalkCase {
    const char* name;
    bool staff;
    std::function<void(CGuestOptionsDlg&)> run;
    reference::Act reference;
};

const std::vector<WalkCase>& WalkCases() {
    static const std::vector<WalkCase> cases = {
        {"options", false,
         [](CGuestOptionsDlg& d) {
             // With every option on, kHappy suppresses the patient option's lift of happiness; the
             // next case leaves kHappy out so that the lift is compared as well.
             Choose(d, kAllOptions);
             d.ApplyGuestOptions();
         },
         reference::GuestOptions(kAllOptions)},
        {"patient", false,
         [](CGuestOptionsDlg& d) {
             Choose(d, kPatient | kRich);
             d.ApplyGuestOptions();
         },
         reference::GuestOptions(kPatient | kRich)},
        {"maps", false, [](CGuestOptionsDlg& d) { d.GiveGuestsItem(1); }, reference::GiveMaps()},
        {"balloons", false, [](CGuestOptionsDlg& d) { d.GiveGuestsItem(2); },
         reference::GiveBalloons()},
        {"staff", true, [](CGuestOptionsDlg& d) { d.FastStaff(); }, reference::FastStaff()},
        {"hungry", false, [](CGuestOptionsDlg& d) { d.MakeGuestsHungry(); },
         reference::MakeHungry()},
        {"leave", false, [](CGuestOptionsDlg& d) { d.MakeGuestsLeave(); }, reference::MakeLeave()},
        {"epidemic", false, [](CGuestOptionsDlg& d) { d.StartEpidemic(); },
         reference::StartEpidemic()},
        {"riot", false, [](CGuestOptionsDlg& d) { d.StartRiot(); }, reference::StartRiot()},
        {"combustion", false, [](CGuestOptionsDlg& d) { d.StartCombustion(); },
         reference::StartCombustion()},
        {"stop", false, [](CGuestOptionsDlg& d) { d.StopDisaster(); }, reference::StopDisaster()},
    };
    return cases;
}

class GuestWalkTest : public GuestOptionsTest, public ::testing::WithParamInterface<WalkCase> {
protected:
    // People of every kind in a scattered order, laid into both games alike; with `beyond`, a
    // guest in a record beyond the table among them.
    void LayBoth(FakeGame& reference, bool beyond) {
        reference.Map(kBase, 0x470000);
        std::mt19937 random(11);
        const Bytes kinds = {0, 0, 0, 1, 2, 5, 11, 12, 15, 16, 20, 40, 255};
        const Bytes activities = {0, 2, 6, 8, 6, 8};
        std::vector<Person> people;
        for (int i = 0; i < 600; ++i) {
            Person p;
            // 7919 shares no factor with 10000, so the 600 indexes never repeat: 0, 7919, 5838,
            // 3757 and so on. A repeat would put two people in one record.
            p.index = static_cast<std::uint16_t>((i * 7919) % 10000);
            p.recordKind = random() % 10 == 0 ? 0 : 1;
            p.personKind = kinds[random() % kinds.size()];
            // Replacing the person after the kinds are drawn keeps the random sequence, and so
            // everyone else, the same with or without beyond. The 6 given here does not last: the
            // drawn activity overwrites it below.
            if (beyond && i == 300) p = {11000, 1, 0, 6};  // a guest
            if (beyond && i == 301) p = {11500, 1, 3};     // a staff member
            p.activity = activities[random() % activities.size()];
            p.happiness = static_cast<std::uint8_t>(random());
            p.items = static_cast<std::uint8_t>(random());
            people.push_back(p);
        }
        LayList(game, people);
        LayList(reference, people);
    }
};

TEST_P(GuestWalkTest, WritesEqualTheRecordByRecordWalk) {
    FakeGame reference;
    LayBoth(reference, true);
    game.ClearCalls();
    // GiveBalloons draws a number per guest, so without the same seed for both walks their bytes
    // at 0xF6 would differ.
    shell.SeedRandom(3);
    GetParam().run(dlg);
    Writes ours = GameWrites();
    tarvix::InstallProcessPort(&reference);
    shell.SeedRandom(3);
    Writes theirs = ReferenceWalk(reference, GetParam().staff, GetParam().reference);
    // Put back before an ASSERT can return, since reference is a local that dies with the test and
    // must not stay installed.
    tarvix::InstallProcessPort(&game);
    // Two empty lists would compare equal, so the match counts only if the reference walk wrote
    // something.
    ASSERT_FALSE(theirs.empty());
    EXPECT_EQ(ours, theirs);
}

// Held, the walk leaves the people as the record-by-record walk does, in a handful of calls.
TEST_P(GuestWalkTest, HeldWalkLeavesTheSameParkInAFewCalls) {
    FakeGame reference;
    LayBoth(reference, false);
    tarvix::InstallProcessPort(&reference);
    shell.SeedRandom(5);
    ReferenceWalk(reference, GetParam().staff, GetParam().reference);
    tarvix::InstallProcessPort(&game);
    game.RefuseHold(false);
    theGameMemory.EnsureAttached(false);  // as discovery leaves it
    game.ClearCalls();
    shell.SeedRandom(5);
    GetParam().run(dlg);
    // 0x271000 bytes are 10,000 records of 256 bytes, compared whole, so a stray change to another
    // field or a non-guest shows up too.
    EXPECT_EQ(game.Peek(kRecords, 0x271000), reference.Peek(kRecords, 0x271000));
    for (const FakeGame::Call& call : game.Calls()) {
        // The walk reads the list's head at 0x3F1018, just past the records; writes from there on
        // are not checked for the hold.
        if (call.kind == Kind::Write && call.address < kBase + 0x3F1018) {
            EXPECT_TRUE(call.held);
        }
    }
    EXPECT_FALSE(game.IsHeld());
    // Attach (3), hold, the table, its protections, the write-back, release, close, and a post
    // of 3 writes with its own hold and release.
    EXPECT_LE(game.CrossProcessCalls(), 15);
}

INSTANTIATE_TEST_SUITE_P(Walks, GuestWalkTest, ::testing::ValuesIn(WalkCases()),
                         [](const ::testing::TestParamInfo<WalkCase>& info) {
                             // GoogleTest needs these names unique and without spaces, which a new
                             // WalkCase has to respect.
                             return std::string(info.param.name);
                         });

}  // namespace
