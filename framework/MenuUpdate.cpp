/*
 * Refreshes a popup by wrapping its items, separators aside, in CMenuItemCmdUI objects that turn
 * the update handlers' calls into changes at the item's position.
 */
#include "framework/MenuUpdate.h"

void CMenuItemCmdUI::DoEnable(bool bOn) { m_popup.EnableItem(m_nIndex, bOn); }

void CMenuItemCmdUI::DoSetCheck(int nCheck) {
    if (m_bSubmenu) return;
    m_popup.CheckItem(m_nIndex, nCheck != 0);
}

void CMenuItemCmdUI::DoSetText(const std::string& text) {
    if (m_bSubmenu) return;
    m_popup.SetItemText(m_nIndex, text);
}

void UpdatePopupMenu(tarvix::IMenuPopup& popup, CCmdTarget& target, bool bAutoMenuEnable) {
    const int count = popup.ItemCount();
    for (int index = 0; index < count; ++index) {
        int id = popup.ItemId(index);
        if (id == 0) continue;  // separator
        if (id == -1) {
            int firstId = popup.SubmenuFirstItemId(index);
            if (firstId == 0 || firstId == -1) continue;
            // Routes by the submenu's first id but keeps the parent's index, so the enabling lands
            // on the parent item.
            CMenuItemCmdUI cmdUI(popup, index, firstId, true);
            cmdUI.DoUpdate(target, false);
        } else {
            CMenuItemCmdUI cmdUI(popup, index, id, false);
            // An id of 0xF000 or more still runs its update handler; it only misses the automatic
            // enabling.
            cmdUI.DoUpdate(target, bAutoMenuEnable && id < tarvix::kFirstSystemCommandId);
        }
    }
}
