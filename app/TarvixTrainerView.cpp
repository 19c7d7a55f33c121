#include "app/TarvixTrainerView.h"

#include "res/resource.h"

CTarvixTrainerView::CTarvixTrainerView() : CFormView(IDD_TARVIXTRAINER_FORM) {}

bool CTarvixTrainerView::PreCreateWindow(tarvix::CreateStruct& cs) {
    return CFormView::PreCreateWindow(cs);
}

void CTarvixTrainerView::OnPaint(tarvix::IViewDC& dc) {
    // The picture is stretched over the form and does not scroll with it.
    dc.StretchBitmap(IDB_VIEW_PICTURE, 0, 0, 250, 250, 0, 0, 680, 400);
}
