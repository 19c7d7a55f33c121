#include "app/MainFrame.h"

#include "framework/Platform.h"
#include "res/resource.h"

const char* const kMainFrameTitle = "Tarvix Trainer v1.0";

CMainFrame::CMainFrame() { MapCommand(ID_HELP_INDEX, &CMainFrame::OnHelpIndex); }

bool CMainFrame::PreCreateWindow(tarvix::CreateStruct& cs) {
    // The whole style is replaced: no maximize box, and no document name in the title.
    cs.style = tarvix::kWsCaption | tarvix::kWsSysMenu | tarvix::kWsThickFrame |
               tarvix::kWsMinimizeBox;
    cs.cx = kMainFrameWidth;
    cs.cy = kMainFrameHeight;
    cs.x = tarvix::ShellPort().ScreenWidth() - kMainFrameWidth;
    cs.y = 0;
    cs.name = kMainFrameTitle;
    return CFrameWnd::PreCreateWindow(cs);
}
