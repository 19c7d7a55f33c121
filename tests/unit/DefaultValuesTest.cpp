// Help > Use Default Values over a table that the scan filled: what each way out of the version
// dialog leaves of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/MainFrame.h"
#include "app/TarvixTrainerApp.h"
#include "fakes/GameTest.h"
#include "framework/Controls.h"
#include "gamelink/AddressSignatureTable.h"
#include "res/resource.h"

namespace {

// Where each build keeps its data area's signature, and the signature, as the game has them.
constexpr std::uint32_t kBaseSignatureAt[4] = {0xF663C8, 0xF663B8, 0xF67F58, 0xF68018};
const std::vector<std::uint8_t> kBaseSignature = {0x00, 0x80, 0x02, 0x02, 0x00, 0x00, 0x01, 0x00};

class UseDefaultValuesTest : public GameTest {
protected:
    // The running game is of `version`: its signature where that build keeps it.
    void RunVersion(int version) { game.Poke(kBaseSignatureAt[version], kBaseSignature); }

    CTarvixTrainerApp app;
    CMainFrame frame;
};

// Use Default Values on a park whose table the scan filled: the dialog's way out decides.
struct DefaultValuesCase {
    const char* name;
    std::vector<int> picks;  // radio buttons clicked (an arrow key on them clicks too)
    int closeWith;           // IDC_OK_VERSION, IDOK (Enter), IDCANCEL (Escape, the close box)
    int applied;             // the version whose defaults are taken, or -1 for none
};

class DefaultValuesTest : public UseDefaultValuesTest,
                          public ::testing::WithParamInterface<DefaultValuesCase> {
protected:
    static constexpr std::uint32_t kFoundBase = 0x02000000;
    static constexpr std::uint32_t kNews = 0x4643B9;

    DefaultValuesTest() {
        MapDataArea(kFoundBase);
        game.Map(0xF60000, 0x480000);  // the data areas of the four builds' defaults
        for (int r = 0; r < 10; ++r) {
            AddressSignatureTable[r].foundAddress = AbsoluteAddress{0x123400u + r};
        }
        g_nGameVersion = kVersionDutch;  // held from an earlier choice
        game.Poke(kFoundBase + kNews, {'K', 'e', 'p', 't', 0});
    }

    std::string News(std::uint32_t base) {
        std::vector<std::uint8_t> text = game.Peek(base + kNews, 19);
        return std::string(text.begin(), std::find(text.begin(), text.end(), 0));
    }
};

TEST_P(DefaultValuesTest, OnlyAVersionPickedAndConfirmedReplacesTheTable) {
    const DefaultValuesCase& c = GetParam();
    if (c.applied >= 0) RunVersion(c.applied);
    dialogs.Expect(IDD_VERSION, [&c](FakeDialogWindow& window) {
        for (int id : c.picks) window.Click(id);
        window.Click(c.closeWith);
        EXPECT_TRUE(window.Ended());
    });
    game.ClearCalls();
    frame.OnMenuCommand(ID_HELP_DEFAULT_VALUES);
    ASSERT_EQ(dialogs.Shown(), std::vector<int>{IDD_VERSION});
    if (c.applied < 0) {
        for (int r = 0; r < 10; ++r) {
            EXPECT_EQ(AddressSignatureTable[r].foundAddress.value, 0x123400u + r) << r;
        }
        EXPECT_EQ(GameDataBase, kFoundBase);
        EXPECT_EQ(g_nGameVersion, kVersionDutch);
        EXPECT_EQ(game.CountCalls(FakeGame::CallKind::Write), 0);
        EXPECT_EQ(News(kFoundBase), "Kept");
        return;
    }
    const std::uint32_t base = AddressSignatureTable[9].defaultAddress[c.applied] - 16;
    EXPECT_EQ(g_nGameVersion, c.applied);
    for (int r = 0; r < 10; ++r) {
        EXPECT_EQ(AddressSignatureTable[r].foundAddress.value,
                  AddressSignatureTable[r].defaultAddress[c.applied])
            << r;
    }
    EXPECT_EQ(GameDataBase, base);
    EXPECT_EQ(News(base), "Tarvix initialized");
    EXPECT_EQ(News(kFoundBase), "Kept");
}

INSTANTIATE_TEST_SUITE_P(
    Closes, DefaultValuesTest,
    ::testing::Values(
        DefaultValuesCase{"PickedThenOk", {IDC_GERMAN_VERSION}, IDC_OK_VERSION, kVersionGerman},
        DefaultValuesCase{"PickedThenEnter", {IDC_US_VERSION}, tarvix::kIdOk, kVersionUS},
        DefaultValuesCase{
            "TheLastPickCounts", {IDC_DUTCH_VERSION, IDC_UK_VERSION}, IDC_OK_VERSION, kVersionUK},
        DefaultValuesCase{"PickedThenEscape", {IDC_US_VERSION}, tarvix::kIdCancel, -1},
        DefaultValuesCase{"EscapeWithNone", {}, tarvix::kIdCancel, -1},
        DefaultValuesCase{"OkWithNone", {}, IDC_OK_VERSION, -1},
        DefaultValuesCase{"EnterWithNone", {}, tarvix::kIdOk, -1}),
    [](const ::testing::TestParamInfo<DefaultValuesCase>& info) { return info.param.name; });

// A version the running game is not: its signature is not where that version keeps it. A box
// says so, and nothing changes: the table, the base, the version, the game's news.
TEST_F(DefaultValuesTest, AVersionTheGameIsNotIsRefusedWithNothingWritten) {
    RunVersion(kVersionUK);
    dialogs.Expect(IDD_VERSION, [](FakeDialogWindow& window) {
        window.Click(IDC_US_VERSION);
        window.Click(IDC_OK_VERSION);
    });
    game.ClearCalls();
    frame.OnMenuCommand(ID_HELP_DEFAULT_VALUES);
    ASSERT_EQ(shell.messages.size(), 1u);
    EXPECT_EQ(shell.messages[0].text,
              "The game running is not that version of Rollercoaster Tycoon 2.\nNothing has been "
              "changed.");
    EXPECT_EQ(shell.messages[0].caption, "Warning");
    for (int r = 0; r < 10; ++r) {
        EXPECT_EQ(AddressSignatureTable[r].foundAddress.value, 0x123400u + r) << r;
    }
    EXPECT_EQ(GameDataBase, kFoundBase);
    EXPECT_EQ(g_nGameVersion, kVersionDutch);
    EXPECT_EQ(game.CountCalls(FakeGame::CallKind::Write), 0);
    EXPECT_EQ(News(kFoundBase), "Kept");
}

// A pick belongs to one opening of the dialog: the next one starts with none.
TEST_F(UseDefaultValuesTest, AVersionPickedInAnEarlierOpeningIsNoChoice) {
    MapDataArea(0xF663B8 - 16);
    RunVersion(kVersionUS);
    dialogs.Expect(IDD_VERSION, [](FakeDialogWindow& window) {
        window.Click(IDC_US_VERSION);
        window.Click(IDC_OK_VERSION);
    });
    frame.OnMenuCommand(ID_HELP_DEFAULT_VALUES);
    AddressSignatureTable[3].foundAddress = AbsoluteAddress{0x9B1D40};
    game.ClearCalls();
    dialogs.Expect(IDD_VERSION, [](FakeDialogWindow& window) { window.Click(IDC_OK_VERSION); });
    frame.OnMenuCommand(ID_HELP_DEFAULT_VALUES);
    EXPECT_EQ(AddressSignatureTable[3].foundAddress.value, 0x9B1D40u);
    EXPECT_EQ(game.CountCalls(FakeGame::CallKind::Write), 0);
}

}  // namespace
