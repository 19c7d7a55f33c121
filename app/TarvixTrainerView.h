#pragma once
// The form view behind the menu bar; it only paints a picture when the program has one.
#include "framework/FrameWnd.h"

class CTarvixTrainerView : public CFormView {
public:
    CTarvixTrainerView();
    bool PreCreateWindow(tarvix::CreateStruct& cs) override;
    void OnPaint(tarvix::IViewDC& dc) override;
};
