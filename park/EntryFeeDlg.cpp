#include "park/EntryFeeDlg.h"

#include "gamelink/GameMemory.h"
#include "messages/ParkMessage.h"
#include "res/resource.h"

CEntryFeeDlg::CEntryFeeDlg() : CDialog(IDD_ENTRY_FEE) {}

void CEntryFeeDlg::DoDataExchange(CDataExchange* pDX) { DDX_Text(pDX, IDC_ENTRY_FEE, m_nEntryFee); }

void CEntryFeeDlg::OnOK() {
    CGameMemory memory;
    if (!memory.EnsureAttached(true)) return;
    // Text that is no integer has been reported by the exchange; write nothing and stay open.
    if (!UpdateData(true)) return;
    // Out of range, even below zero, means the most the game is given.
    if (m_nEntryFee < 0 || m_nEntryFee > kMaxEntryFee) m_nEntryFee = kMaxEntryFee;
    if (!memory.WriteWord(kEntryFeeAddress, static_cast<std::uint16_t>(m_nEntryFee))) {
        memory.ReportCommandFailure(false);
        return;
    }
    PostParkMessage("Park Admission Fee Modified");
    CDialog::OnOK();
}
