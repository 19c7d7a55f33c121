#include "park/EntryFeeDlg.h"

#include "gamelink/GameMemory.h"
#include "messages/ParkMessage.h"
#include "res/resource.h"

CEntryFeeDlg::CEntryFeeDlg() : CDialog(IDD_ENTRY_FEE) {}

void CEntryFeeDlg::DoDataExchange(CDataExchange* pDX) {
    int fee = m_nEntryFee;
    DDX_Text(pDX, IDC_ENTRY_FEE, fee);
    // No player means a fee below zero; one above the most is taken as the most (OnOK).
    if (pDX->m_bSaveAndValidate && !pDX->m_bFailed && fee < 0) {
        pDX->Fail(kEntryFeeRangeText);
        return;
    }
    m_nEntryFee = fee;
}

void CEntryFeeDlg::OnOK() {
    CGameMemory memory;
    if (!memory.EnsureAttached(true)) return;
    // Text that is no integer, or a fee below zero, has been reported by the exchange: write
    // nothing and stay open.
    if (!UpdateData(true)) return;
    if (m_nEntryFee > kMaxEntryFee) m_nEntryFee = kMaxEntryFee;
    if (!memory.WriteWord(kEntryFeeAddress, static_cast<std::uint16_t>(m_nEntryFee))) {
        memory.ReportCommandFailure(false);
        return;
    }
    PostParkMessage("Park Admission Fee Modified");
    CDialog::OnOK();
}
