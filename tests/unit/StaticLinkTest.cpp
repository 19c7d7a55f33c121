/*
 * Tests a static text control that behaves like a web link: blue and underlined at first, purple
 * after a click has opened its address. A fake control port stands in for the window, so the tests
 * subclass a control, ask for its colours with CtlColor and click it through OnClicked. They then
 * read the colours from a fake device context and the opened addresses and beeps from the fake
 * shell. The About box test drives the same link through the application's own dialog.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "app/AboutDlg.h"
#include "app/StaticLink.h"
#include "app/TarvixTrainerApp.h"
#include "fakes/GameTest.h"
#include "res/TrainerAddresses.h"
#include "res/resource.h"

namespace {

// Windows colour values hold blue in the third byte and red in the lowest, so this is pure blue
// and the next one equal parts of red and blue.
constexpr std::uint32_t kBlue = 0x00FF0000;
constexpr std::uint32_t kPurple = 0x00800080;

// The port has to be installed before a link subclasses its control. The destructor takes it out
// again, because it points to a member that ends with the fixture.
class StaticLinkTest : public GameTest {
protected:
    StaticLinkTest() {
        tarvix::InstallStaticControlPort(&statics);
        statics.controls[kId] = {tarvix::kSsCenter | tarvix::kSsNotify, "Tarvix: shown", nullptr, 0};
    }
    ~StaticLinkTest() override { tarvix::InstallStaticControlPort(nullptr); }

    FakeStaticControlPort::Control& control() { return statics.controls[kId]; }

    static constexpr int kId = IDC_HOMEPAGE_LINK;
    FakeStaticControlPort statics;
    CDialog parent{IDD_ABOUTBOX};
};

TEST_F(StaticLinkTest, StartsBlueAndTurnsPurpleOnceOpened) {
    CStaticLink link;
    ASSERT_TRUE(link.SubclassDlgItem(kId, parent));
    link.m_link = "https://example.test/site";
    FakeControlDC dc;
    EXPECT_EQ(link.CtlColor(dc, tarvix::kCtlColorStatic), tarvix::CtlColorBrush::Hollow);
    EXPECT_EQ(dc.textColour, kBlue);
    EXPECT_TRUE(dc.transparent);
    EXPECT_NE(dc.font, 0u);

    link.OnClicked();
    EXPECT_EQ(shell.openedAddresses, std::vector<std::string>{"https://example.test/site"});
    EXPECT_TRUE(link.m_bVisited);
    // Opening the link has to invalidate the control once, or the new colour would not appear
    // until something else caused a repaint.
    EXPECT_EQ(control().invalidations, 1);
    // An unused context proves that the second CtlColor call sets colour and font itself.
    FakeControlDC again;
    link.CtlColor(again, tarvix::kCtlColorStatic);
    EXPECT_EQ(again.textColour, kPurple);
    EXPECT_EQ(again.font, dc.font) << "the underlined font is made once";
    EXPECT_EQ(statics.fontsCreated, 1);
    EXPECT_EQ(shell.beeps, 0);
}

TEST_F(StaticLinkTest, AFailedOpenBeepsAndStaysBlue) {
    CStaticLink link;
    link.SubclassDlgItem(kId, parent);
    link.m_link = "https://example.test/site";
    shell.openSucceeds = false;
    link.OnClicked();
    // The second click tries again and beeps again, so one failure does not disable the link.
    link.OnClicked();
    EXPECT_EQ(shell.beeps, 2);
    EXPECT_FALSE(link.m_bVisited);
    EXPECT_EQ(control().invalidations, 0);
    FakeControlDC dc;
    link.CtlColor(dc, tarvix::kCtlColorStatic);
    EXPECT_EQ(dc.textColour, kBlue);
}

TEST_F(StaticLinkTest, WithNoLinkSetTheControlsTextIsOpened) {
    CStaticLink link;
    link.SubclassDlgItem(kId, parent);
    link.OnClicked();
    // The changed text has no effect on the second click: the text found first is kept in m_link
    // and used from then on.
    control().text = "changed later";
    link.OnClicked();
    EXPECT_EQ(shell.openedAddresses, (std::vector<std::string>{"Tarvix: shown", "Tarvix: shown"}));
    EXPECT_EQ(link.m_link, "Tarvix: shown");
}

struct StyleCase {
    std::uint32_t style;
    bool drawnAsLink;
};

class StaticLinkStyleTest : public StaticLinkTest, public ::testing::WithParamInterface<StyleCase> {};

// The style is compared without the notify bit, so right-aligned text with that bit is still a
// link. The no-prefix bit does rule it out, even on centred text. Every case must end with the
// notify bit set and its other bits unchanged.
TEST_P(StaticLinkStyleTest, OnlyPlainTextStylesAreDrawnAsLinksButAllGetNotify) {
    control().style = GetParam().style;
    CStaticLink link;
    link.SubclassDlgItem(kId, parent);
    FakeControlDC dc;
    tarvix::CtlColorBrush brush = link.CtlColor(dc, tarvix::kCtlColorStatic);
    EXPECT_EQ(brush == tarvix::CtlColorBrush::Hollow, GetParam().drawnAsLink);
    EXPECT_EQ(statics.fontsCreated, GetParam().drawnAsLink ? 1 : 0);
    EXPECT_EQ(control().style, GetParam().style | tarvix::kSsNotify);
    if (!GetParam().drawnAsLink) {
        // Still the context's starting value, which shows that no text colour was set.
        EXPECT_EQ(dc.textColour, 0xFFFFFFFFu) << "colours left alone";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Styles, StaticLinkStyleTest,
    ::testing::Values(StyleCase{tarvix::kSsLeft, true}, StyleCase{tarvix::kSsCenter, true},
                      StyleCase{tarvix::kSsRight, true}, StyleCase{tarvix::kSsIcon, false},
                      StyleCase{tarvix::kSsCenter | tarvix::kSsNoPrefix, false},
                      StyleCase{tarvix::kSsRight | tarvix::kSsNotify, true},
                      StyleCase{0x0E | 0x40000000u, false}));

TEST_F(StaticLinkTest, TheFontGoesWithTheLink) {
    tarvix::FontHandle font = 0;
    {
        // The inner block ends the link's life before the fixture's, so the deletion of its font
        // and the release of the control can be observed.
        CStaticLink link;
        link.SubclassDlgItem(kId, parent);
        FakeControlDC dc;
        link.CtlColor(dc, tarvix::kCtlColorStatic);
        font = dc.font;
        EXPECT_TRUE(statics.fontsDeleted.empty());
    }
    EXPECT_EQ(statics.fontsDeleted, std::vector<tarvix::FontHandle>{font});
    EXPECT_EQ(control().object, nullptr);
}

TEST_F(StaticLinkTest, TheAboutBoxLinkOpensTheWebSiteNotTheAddressShown) {
    for (int run = 0; run < 2; ++run) {
        // Queues one script per run, each consumed by one of the OnAppAbout calls below. Inside a
        // script the link is reached through the control's object pointer, which is set only while
        // a link is subclassed to it.
        dialogs.Expect(IDD_ABOUTBOX, [this](FakeDialogWindow& window) {
            CStatic* link = control().object;
            ASSERT_NE(link, nullptr);
            FakeControlDC before;
            link->CtlColor(before, tarvix::kCtlColorStatic);
            EXPECT_EQ(before.textColour, kBlue) << "each box starts unvisited";
            link->OnClicked();
            FakeControlDC after;
            link->CtlColor(after, tarvix::kCtlColorStatic);
            EXPECT_EQ(after.textColour, kPurple);
            window.PressOk();
        });
    }
    // The visible text carries the home page address, while the click is expected to open the web
    // site address.
    control().text = "Tarvix: " TARVIX_HOME_PAGE_ADDRESS;
    CTarvixTrainerApp app;
    app.OnAppAbout();
    app.OnAppAbout();
    // The same control is subclassed anew for each box, which is why the second one starts blue
    // again.
    EXPECT_EQ(statics.subclassed, (std::vector<int>{kId, kId}));
    EXPECT_EQ(shell.openedAddresses,
              (std::vector<std::string>{TARVIX_WEB_SITE_ADDRESS, TARVIX_WEB_SITE_ADDRESS}));
    EXPECT_EQ(dialogs.PendingScripts(), 0);
}

TEST(TrainerAddressesTest, BothAreHttpsAndDiffer) {
    // With a start position of 0, rfind can match only at the very beginning, so this tests for a
    // prefix.
    EXPECT_EQ(std::string(TARVIX_HOME_PAGE_ADDRESS).rfind("https://", 0), 0u);
    EXPECT_EQ(std::string(TARVIX_WEB_SITE_ADDRESS).rfind("https://", 0), 0u);
    // If the two were equal, the About box test could not tell which address was opened.
    EXPECT_NE(std::string(TARVIX_HOME_PAGE_ADDRESS), TARVIX_WEB_SITE_ADDRESS);
}

}  // namespace
