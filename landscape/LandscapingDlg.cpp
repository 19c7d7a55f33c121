#include "landscape/LandscapingDlg.h"

#include <cstdio>

#include "framework/SpinList.h"
#include "gamelink/AddressSignatureTable.h"
#include "gamelink/GameMemory.h"
#include "gamelink/VersionSupport.h"
#include "landscape/LandscapeState.h"
#include "messages/ParkMessage.h"
#include "res/resource.h"

const char* const kLandscapingModifiedText = "Landscaping Options Modified";

namespace {

// Fills a one-row list with the numbers first, first + step, ... as its rows; the row is as tall
// as the dialog's font at the screen's scale.
void FillSpinList(CDialog& dlg, int id, int rows, int first, int step) {
    for (int k = 0; k < rows; ++k) {
        char text[16];
        std::snprintf(text, sizeof text, "%d", first + step * k);
        dlg.SendDlgItemMessage(id, tarvix::kLbAddString, 0, reinterpret_cast<std::intptr_t>(text));
    }
    dlg.FitListToOneRow(id);
}

// The game's land tool size byte; not known for every game build.
AbsoluteAddress LandToolSizeAddress() {
    return AddressSignatureTable[kLandToolSizeRow].foundAddress;
}

}  // namespace

CLandscapingDlg::CLandscapingDlg() : CDialog(IDD_LANDSCAPING) {
    MapNotification(IDC_BASE_HEIGHT_LIST, tarvix::kLbnSelChange,
                    &CLandscapingDlg::OnSelchangeBaseHeight);
    MapNotification(IDC_LAND_SIZE_LIST, tarvix::kLbnSelChange,
                    &CLandscapingDlg::OnSelchangeLandSize);
}

bool CLandscapingDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    UpdateData(false);
    FillSpinList(*this, IDC_BASE_HEIGHT_LIST, kBaseHeightRows, BaseHeightFeetOfRow(0), 5);
    FillSpinList(*this, IDC_LAND_SIZE_LIST, kLandToolSizeRows, 0, 1);

    tarvix::ShowSpinItem(*this, IDC_BASE_HEIGHT_LIST, 0);
    tarvix::ShowSpinItem(*this, IDC_LAND_SIZE_LIST, 0);
    CGameMemory memory;
    if (memory.EnsureAttached(true)) {
        // With no known address the size is not read: address 0 would read the game date.
        if (LandToolSizeAddress().IsKnown())
            g_nLandToolSize = memory.ReadByte(LandToolSizeAddress());
        tarvix::ShowSpinItem(*this, IDC_BASE_HEIGHT_LIST, g_nBaseHeightIndex);
        // A size beyond the list stays unshown.
        if (LandToolSizeAddress().IsKnown()) {
            tarvix::ShowSpinItem(*this, IDC_LAND_SIZE_LIST, g_nLandToolSize);
        }
    }
    return true;
}

void CLandscapingDlg::OnSelchangeBaseHeight() {
    int top = tarvix::SelectSpinItemInView(*this, IDC_BASE_HEIGHT_LIST);
    if (top != tarvix::kLbErr) g_nBaseHeightIndex = static_cast<std::uint8_t>(top);
}

void CLandscapingDlg::OnSelchangeLandSize() {
    // The selection follows the row in view, so it is that row.
    int selection = tarvix::SelectSpinItemInView(*this, IDC_LAND_SIZE_LIST);
    if (selection != tarvix::kLbErr) g_nLandToolSize = static_cast<std::uint8_t>(selection);
}

int CLandscapingDlg::OnVKeyToItem(int id, int key) {
    if (id == IDC_BASE_HEIGHT_LIST || id == IDC_LAND_SIZE_LIST)
        return tarvix::SpinListKey(*this, id);
    return CDialog::OnVKeyToItem(id, key);
}

void CLandscapingDlg::OnOK() {
    CDialog::OnOK();
    // Stored before the game is tried, so the base height is kept even when the size cannot be
    // written.
    g_nBaseHeightIndex =
        static_cast<std::uint8_t>(SendDlgItemMessage(IDC_BASE_HEIGHT_LIST, tarvix::kLbGetTopIndex));
    // Confirmed only when the game's size was written.
    if (ApplyLandToolSize()) PostParkMessage(kLandscapingModifiedText);
}

bool CLandscapingDlg::ApplyLandToolSize() {
    CGameMemory memory;
    if (!memory.EnsureAttached(true)) return false;
    if (!LandToolSizeAddress().IsKnown()) {
        ReportCommandUnavailable();
        return false;
    }
    // An unattached game or unknown address has returned by now, leaving the stored size alone. A
    // failed write below still leaves the new size in the global.
    std::intptr_t top = SendDlgItemMessage(IDC_LAND_SIZE_LIST, tarvix::kLbGetTopIndex);
    g_nLandToolSize = static_cast<std::uint8_t>(top);
    if (!memory.WriteByte(LandToolSizeAddress(), static_cast<std::uint8_t>(top))) {
        memory.ReportCommandFailure(false);
        return false;
    }
    return true;
}
