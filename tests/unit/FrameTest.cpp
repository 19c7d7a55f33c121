/*
 * Checks the main frame without real windows: its size, place, style and title, what is left when
 * its window cannot be made, how the view paints, and which object runs a command. A fake window
 * port, installed by the fixture for the length of a test, keeps what the frames create. The
 * command test uses small subclasses that write their name and command id into one shared list, so
 * the list shows who answered and in what order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "app/MainFrame.h"
#include "app/TarvixTrainerDoc.h"
#include "app/TarvixTrainerView.h"
#include "fakes/GameTest.h"
#include "res/resource.h"

namespace {

class FrameTest : public GameTest {
protected:
    FrameTest() { tarvix::InstallWindowPort(&windows); }
    // The port is taken out here because a destructor's body runs before its members go; the
    // installed pointer would otherwise outlive the fake.
    ~FrameTest() override { tarvix::InstallWindowPort(nullptr); }

    FakeWindowPort windows;
};

class FrameScreenTest : public FrameTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(FrameScreenTest, TheFrameOpensAtTheTopRightCorner) {
    shell.screenWidth = GetParam().first;
    tarvix::CreateStruct cs;
    cs.style = tarvix::kWsOverlappedWindow | tarvix::kFwsAddToTitle;
    CMainFrame frame;
    ASSERT_TRUE(frame.PreCreateWindow(cs));
    // In Win32 the overlapped style is 0x00CF0000; here it has lost the maximize box bit
    // 0x00010000, and the add-to-title bit 0x8000 is gone too.
    EXPECT_EQ(cs.style, 0x00CE0000u);
    // x is the screen width less the frame's 300: 1024 gives 724, and a screen of just 300 gives
    // 0.
    EXPECT_EQ(cs.x, GetParam().second);
    EXPECT_EQ(cs.y, 0);
    EXPECT_EQ(cs.cx, 300);
    EXPECT_EQ(cs.cy, 45);
    EXPECT_EQ(cs.name, "Tarvix Trainer v1.0");
}

INSTANTIATE_TEST_SUITE_P(Screens, FrameScreenTest,
                         ::testing::Values(std::pair{1024, 724}, std::pair{1920, 1620},
                                           std::pair{300, 0}));

TEST_F(FrameTest, TheTitleHasNoDocumentNameWhileAPlainFrameWouldAddOne) {
    CWinApp app("TarvixTrainer");
    CTarvixTrainerDoc document;
    ASSERT_TRUE(document.OnNewDocument());
    CTarvixTrainerView view;
    view.SetDocument(&document);

    CMainFrame frame;
    ASSERT_TRUE(frame.LoadFrame(IDR_MAINFRAME, view));
    EXPECT_EQ(frame.Window()->Title(), "Tarvix Trainer v1.0");

    CFrameWnd plain;
    ASSERT_TRUE(plain.LoadFrame(IDR_MAINFRAME, view));
    EXPECT_EQ(plain.Window()->Title(), "Untitled - TarvixTrainer");
    // The last window created is the plain frame's, and it keeps the add-to-title bit that lets
    // the document's name into the title.
    EXPECT_EQ(windows.created.back().style, tarvix::kWsOverlappedWindow | tarvix::kFwsAddToTitle);
}

TEST_F(FrameTest, AFrameWhoseWindowCannotBeMadeHasNoView) {
    windows.fail = true;
    CTarvixTrainerView view;
    CMainFrame frame;
    EXPECT_FALSE(frame.LoadFrame(IDR_MAINFRAME, view));
    EXPECT_EQ(frame.Window(), nullptr);
    EXPECT_EQ(frame.GetActiveView(), nullptr);
}

class RecordingViewDC : public tarvix::IViewDC {
public:
    void StretchBitmap(int bitmapId, int srcX, int srcY, int srcWidth, int srcHeight, int dstX,
                       int dstY, int dstWidth, int dstHeight) override {
        calls.push_back({bitmapId, srcX, srcY, srcWidth, srcHeight, dstX, dstY, dstWidth, dstHeight});
    }
    std::vector<std::vector<int>> calls;
};

TEST_F(FrameTest, TheViewStretchesItsPictureOverTheForm) {
    CTarvixTrainerView view;
    EXPECT_EQ(view.TemplateId(), 101);
    RecordingViewDC dc;
    view.OnPaint(dc);
    // Comparing the whole list also proves that there was a single call: a 250 by 250 source
    // stretched to 680 by 400.
    EXPECT_EQ(dc.calls, (std::vector<std::vector<int>>{{138, 0, 0, 250, 250, 0, 0, 680, 400}}));
}

// A view and a document with commands, for the order in which the frame asks them.
class CommandView : public CTarvixTrainerView {
public:
    // The handlers keep a reference to ran, so the list must outlive the object.
    explicit CommandView(std::vector<std::string>& ran) {
        MapCommand(1, [&ran] { ran.push_back("view 1"); });
    }
};
class CommandDoc : public CTarvixTrainerDoc {
public:
    explicit CommandDoc(std::vector<std::string>& ran) {
        MapCommand(1, [&ran] { ran.push_back("doc 1"); });
        MapCommand(2, [&ran] { ran.push_back("doc 2"); });
    }
};
class CommandFrame : public CMainFrame {
public:
    explicit CommandFrame(std::vector<std::string>& ran) {
        MapCommand(2, [&ran] { ran.push_back("frame 2"); });
        MapCommand(3, [&ran] { ran.push_back("frame 3"); });
    }
};
class CommandApp : public CWinApp {
public:
    explicit CommandApp(std::vector<std::string>& ran) : CWinApp("x") {
        MapCommand(3, [&ran] { ran.push_back("app 3"); });
        MapCommand(4, [&ran] { ran.push_back("app 4"); });
    }
};

TEST_F(FrameTest, CommandsGoToTheViewTheDocumentTheFrameThenTheApplication) {
    std::vector<std::string> ran;
    CommandApp app(ran);
    CommandDoc document(ran);
    CommandView view(ran);
    view.SetDocument(&document);
    CommandFrame frame(ran);
    ASSERT_TRUE(frame.LoadFrame(IDR_MAINFRAME, view));
    // Ids 1 to 3 are each mapped by two neighbours in the chain, so one entry per id shows that
    // the earlier one wins and ends the search; id 5 has no handler and adds nothing.
    for (int id = 1; id <= 5; ++id) frame.OnMenuCommand(id);
    EXPECT_EQ(ran, (std::vector<std::string>{"view 1", "doc 2", "frame 3", "app 4"}));
    EXPECT_FALSE(frame.HasCommandHandler(5));
    EXPECT_TRUE(frame.HasCommandHandler(4));
}

}  // namespace
