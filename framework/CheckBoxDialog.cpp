/*
 * Builds the click map and the data exchange from one list of boxes, whose value pointers must
 * stay valid while the dialog uses them.
 */
#include "framework/CheckBoxDialog.h"

#include <utility>

CCheckBoxDialog::CCheckBoxDialog(int templateId, std::vector<Box> boxes)
    : CDialog(templateId), m_boxes(std::move(boxes)) {
    // Walks m_boxes, since the parameter has been moved from.
    for (const Box& box : m_boxes) {
        MapNotification(box.id, tarvix::kBnClicked, &CCheckBoxDialog::OnBoxClicked);
    }
}

void CCheckBoxDialog::DoDataExchange(CDataExchange* pDX) {
    for (const Box& box : m_boxes) DDX_Check(pDX, box.id, *box.value);
}

void CCheckBoxDialog::OnOK() {
    CDialog::OnOK();
    Apply();
}
