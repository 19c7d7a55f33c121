/*
 * Exercises the exchange between a dialog's members and its controls through a small dialog made
 * for the purpose. DoDataExchange fills the controls when the dialog opens and reads them back
 * when OK reaches CDialog::OnOK. A field that cannot be read brings up a message and keeps the
 * dialog open. Scripts queued with dialogs.Expect do the typing and clicking during DoModal, and
 * the members are checked afterwards.
 */
#include <gtest/gtest.h>

#include "fakes/GameTest.h"
#include "framework/Dialog.h"

namespace {

constexpr int kTemplate = 900;
constexpr int kNumber = 1001;
constexpr int kText = 1002;
constexpr int kCheck = 1003;

class NumberDlg : public CDialog {
public:
    NumberDlg() : CDialog(kTemplate) {}
    // Not zero, so that a refused read that cleared the member would be noticed.
    int m_nValue = 42;
    std::string m_strText = "abc";
    int m_bChecked = 1;
    bool m_bOkSeen = false;

protected:
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Text(pDX, kNumber, m_nValue);
        DDX_Text(pDX, kText, m_strText);
        // No control id is passed, so the limit goes to the control of the DDX_Text call just
        // before it; keep the two together and in this order.
        DDV_MaxChars(pDX, m_strText, 5);
        DDX_Check(pDX, kCheck, m_bChecked);
    }
    void OnOK() override {
        // Set before the base handler reads the fields, so it tells that OK arrived, not that the
        // input was accepted.
        m_bOkSeen = true;
        CDialog::OnOK();
    }
};

class DataExchangeTest : public GameTest {};

TEST_F(DataExchangeTest, LoadsTheMembersAndLimitsTheText) {
    NumberDlg dialog;
    dialogs.Expect(kTemplate, [](FakeDialogWindow& window) {
        window.Declare(kCheck, FakeControl::Kind::CheckBox);
        EXPECT_EQ(window.Control(kNumber).text, "42");
        EXPECT_EQ(window.Control(kText).text, "abc");
        EXPECT_EQ(window.Control(kText).limit, 5);
        EXPECT_EQ(window.Control(kCheck).check, 1);
        window.Type(kText, "abcdefgh");
        window.Click(kCheck);
        window.PressOk();
    });
    EXPECT_EQ(dialog.DoModal(), 1);
    EXPECT_EQ(dialog.m_strText, "abcde");
    EXPECT_EQ(dialog.m_bChecked, 0);
    EXPECT_FALSE(dialog.IsShown());
}

// For a row that is not valid, value is unused: the test then expects the member to keep its 42.
struct NumberCase {
    const char* typed;
    bool valid;
    int value;
};

class NumberFieldTest : public DataExchangeTest, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(NumberFieldTest, ReadsAnIntegerOrKeepsTheDialogOpen) {
    const NumberCase& c = GetParam();
    NumberDlg dialog;
    // The window is only at hand inside the script, so its state right after OK is copied out here
    // and checked once DoModal has returned.
    bool endedOnOk = false;
    int focused = 0;
    std::string selected;
    dialogs.Expect(kTemplate, [&](FakeDialogWindow& window) {
        window.Type(kNumber, c.typed);
        window.PressOk();
        endedOnOk = window.Ended();
        focused = window.Focused();
        selected = window.SelectedText(kNumber);
    });
    dialog.DoModal();
    EXPECT_TRUE(dialog.m_bOkSeen);
    EXPECT_EQ(endedOnOk, c.valid);
    if (c.valid) {
        EXPECT_EQ(dialog.m_nValue, c.value);
        EXPECT_TRUE(shell.messages.empty());
    } else {
        EXPECT_EQ(dialog.m_nValue, 42);
        ASSERT_EQ(shell.messages.size(), 1u);
        EXPECT_EQ(shell.messages[0].text, "Please enter an integer.");
        // Back on the field with all of its text selected, so that the next keys replace it.
        EXPECT_EQ(focused, kNumber);
        EXPECT_EQ(selected, c.typed);
    }
}

// Blanks around a number and a single sign are accepted; blanks alone, trailing letters and two
// signs are not. 2147483647 is the largest 32-bit int, and one more must be refused rather than
// wrap to a negative number.
INSTANTIATE_TEST_SUITE_P(Fields, NumberFieldTest,
                         ::testing::Values(NumberCase{"17", true, 17}, NumberCase{" -3 ", true, -3},
                                           NumberCase{"+8", true, 8},
                                           NumberCase{"2147483647", true, 2147483647},
                                           NumberCase{"", false, 0}, NumberCase{"  ", false, 0},
                                           NumberCase{"12a", false, 0},
                                           NumberCase{"+-5", false, 0},
                                           NumberCase{"2147483648", false, 0},
                                           NumberCase{"99999999999999999999", false, 0}));

}  // namespace
