#pragma once
// The main window: a caption and the menu bar, 300 x 45 pixels at the top right of the screen.
#include "framework/FrameWnd.h"

constexpr int kMainFrameWidth = 300;
constexpr int kMainFrameHeight = 45;
extern const char* const kMainFrameTitle;

class CMainFrame : public CFrameWnd {
public:
    CMainFrame();
    bool PreCreateWindow(tarvix::CreateStruct& cs) override;
};
