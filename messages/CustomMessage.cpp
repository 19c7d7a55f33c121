#include "messages/CustomMessage.h"

#include <algorithm>

#include "gamelink/GameMemory.h"
#include "gamelink/WriteBatch.h"
#include "messages/GameText.h"
#include "messages/NewsItem.h"
#include "res/resource.h"

const TextColor TextColorTable[kTextColorCount] = {
    {"Aqua", 0x9A}, {"Blue", 0x96},   {"Gold", 0x93}, {"Green", 0x92},
    {"Pink", 0x99}, {"Purple", 0x97}, {"Red", 0x91},  {"White", 0x90},
};

std::int32_t g_nTextColor = kInitialTextColor;

namespace {

// The typed search reads at most this many characters of the combo box's edit text.
constexpr int kColorSearchChars = 9;

// Signed on purpose: a combo box answers -1 when nothing is selected or found, and that must not
// become a table index.
bool IsTextColorIndex(std::intptr_t index) { return index >= 0 && index < kTextColorCount; }

}  // namespace

std::array<std::uint8_t, kCustomMessageAreaLength> ComposeCustomMessage(const std::string& typed1,
                                                                        const std::string& typed2) {
    // Never a colour or control code from what was typed: only the one the colour box chose.
    const std::string line1 = ToGameText(typed1, kCustomMessageLineChars);
    const std::string line2 = ToGameText(typed2, kCustomMessageLineChars);
    std::array<std::uint8_t, kCustomMessageAreaLength> text{};
    // Room for the text, less the terminating zero.
    constexpr std::size_t kRoom = kCustomMessageAreaLength - 1;
    std::size_t length = std::min(line1.size(), kRoom);
    std::copy_n(line1.begin(), length, text.begin());
    if (!line2.empty() && length < kRoom) {
        text[length++] = kCustomMessageLineSeparator;
        std::size_t more = std::min(line2.size(), kRoom - length);
        std::copy_n(line2.begin(), more, text.begin() + static_cast<std::ptrdiff_t>(length));
    }
    return text;
}

CCustomMessageDlg::CCustomMessageDlg() : CDialog(IDD_CUSTOM_MESSAGE) {
    MapNotification(IDC_MESSAGE_COLOR, tarvix::kCbnSelChange, &CCustomMessageDlg::OnSelChangeColor);
    MapNotification(IDC_MESSAGE_COLOR, tarvix::kCbnEditChange,
                    &CCustomMessageDlg::OnEditChangeColor);
}

void CCustomMessageDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Text(pDX, IDC_MESSAGE_LINE1, m_strLine1);
    DDV_MaxChars(pDX, m_strLine1, kCustomMessageLineChars);
    DDX_Text(pDX, IDC_MESSAGE_LINE2, m_strLine2);
    DDV_MaxChars(pDX, m_strLine2, kCustomMessageLineChars);
}

bool CCustomMessageDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    for (const TextColor& color : TextColorTable) {
        SendDlgItemMessage(IDC_MESSAGE_COLOR, tarvix::kCbAddString, 0,
                           reinterpret_cast<std::intptr_t>(color.name));
    }
    // The names must be in the list before one can be selected.
    SendDlgItemMessage(IDC_MESSAGE_COLOR, tarvix::kCbSetCurSel,
                       static_cast<std::uintptr_t>(g_nTextColor));
    return true;
}

void CCustomMessageDlg::OnSelChangeColor() {
    std::intptr_t index = SendDlgItemMessage(IDC_MESSAGE_COLOR, tarvix::kCbGetCurSel);
    if (IsTextColorIndex(index)) g_nTextColor = static_cast<std::int32_t>(index);
}

void CCustomMessageDlg::OnEditChangeColor() {
    std::string typed = GetDlgItemText(IDC_MESSAGE_COLOR, kColorSearchChars);
    if (typed.empty()) return;
    // The prefix search starts after the current item and wraps round: from 5 (Purple), typing "P"
    // finds Pink at 4.
    std::intptr_t index = SendDlgItemMessage(IDC_MESSAGE_COLOR, tarvix::kCbFindString,
                                             static_cast<std::uintptr_t>(g_nTextColor),
                                             reinterpret_cast<std::intptr_t>(typed.c_str()));
    if (!IsTextColorIndex(index)) return;
    SendDlgItemMessage(IDC_MESSAGE_COLOR, tarvix::kCbSetCurSel, static_cast<std::uintptr_t>(index));
    // Selecting from code sends no selection-change notification, so the index is stored here.
    g_nTextColor = static_cast<std::int32_t>(index);
}

void CCustomMessageDlg::OnOK() {
    CGameMemory memory;
    if (!memory.EnsureAttached(true)) return;
    // A line the exchange refuses has been reported once; the dialog stays open and nothing is
    // written. Once it is taken, the dialog ends without a second exchange.
    if (!UpdateData(true)) return;
    EndDialog(tarvix::kIdOk);
    if (!m_strLine1.empty()) {
        std::array<std::uint8_t, kCustomMessageAreaLength> text =
            ComposeCustomMessage(m_strLine1, m_strLine2);
        CWriteBatch batch;
        AddNewsItemWrites(batch, TextColorTable[g_nTextColor].code, text.data(), text.size(),
                          text.size());
        if (!batch.Commit(memory)) {
            // The lines keep what was typed, so that the user can try again.
            memory.ReportCommandFailure(false);
            return;
        }
    }
    m_strLine1.clear();
    m_strLine2.clear();
    UpdateData(false);
}

bool ClearMessages() {
    CGameMemory memory;
    if (!memory.EnsureAttached(true)) return false;
    CWriteBatch batch;
    // The end address is exclusive, and the zeros are only queued here.
    for (std::uint32_t address = kNewsItemAddress; address < kNewsQueueEnd; address += 4) {
        batch.AddDword(address, 0);
    }
    // Nothing is posted: a post would only fill the queue again.
    if (batch.Commit(memory)) return true;
    memory.ReportCommandFailure(false);
    return false;
}
