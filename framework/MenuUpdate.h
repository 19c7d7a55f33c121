#pragma once
// The command-update pass that runs over a popup menu each time it opens.
#include <string>

#include "framework/CmdTarget.h"

namespace tarvix {

// Ids at or above this are system commands, which the pass never enables or disables.
constexpr int kFirstSystemCommandId = 0xF000;

// One open popup menu, addressed by item position.
class IMenuPopup {
public:
    virtual ~IMenuPopup() = default;

    virtual int ItemCount() = 0;
    // The item's command id; 0 for a separator, -1 for an item that opens a submenu.
    virtual int ItemId(int index) = 0;
    // The command id of the first item of the submenu that the item opens; 0 or -1 when that
    // first item is a separator or a submenu itself, or the submenu is empty.
    virtual int SubmenuFirstItemId(int index) = 0;
    virtual void EnableItem(int index, bool bOn) = 0;
    virtual void CheckItem(int index, bool bOn) = 0;
    // Replaces the text and keeps the item's id and state.
    virtual void SetItemText(int index, const std::string& text) = 0;
};

}  // namespace tarvix

// The CCmdUI of one item of an open popup.
class CMenuItemCmdUI : public CCmdUI {
public:
    CMenuItemCmdUI(tarvix::IMenuPopup& popup, int index, int id, bool bSubmenu)
        : CCmdUI(id), m_popup(popup), m_nIndex(index), m_bSubmenu(bSubmenu) {}

protected:
    void DoEnable(bool bOn) override;
    void DoSetCheck(int nCheck) override;
    void DoSetText(const std::string& text) override;

private:
    tarvix::IMenuPopup& m_popup;
    int m_nIndex;
    bool m_bSubmenu;
};

// Runs the update handlers of every item of `popup` through `target`. With `bAutoMenuEnable`
// an item without an update handler that enables it is enabled exactly when it has a command
// handler, whatever the menu resource says. An item that opens a submenu is routed as the
// submenu's first item, but only its enabling follows; it is never disabled for want of a
// handler, and its check mark and text are never changed that way.
void UpdatePopupMenu(tarvix::IMenuPopup& popup, CCmdTarget& target, bool bAutoMenuEnable);
