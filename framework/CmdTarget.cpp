/*
 * Dispatches commands and their state updates by id, through two tables that the Map methods fill.
 * OnCommand runs the handler found for an id, while DoUpdate lets the target set the state of a
 * CCmdUI and otherwise enables it by whether the command has a handler.
 */
#include "framework/CmdTarget.h"

void CCmdUI::Enable(bool bOn) {
    // Set for false as well as true: DoUpdate must know that a handler chose, not what it chose.
    m_bEnableChanged = true;
    DoEnable(bOn);
}

void CCmdUI::SetCheck(int nCheck) { DoSetCheck(nCheck); }

void CCmdUI::SetText(const std::string& text) { DoSetText(text); }

bool CCmdUI::DoUpdate(CCmdTarget& target, bool bDisableIfNoHandler) {
    m_bEnableChanged = false;
    bool bHandled = target.OnUpdateCommand(m_nID, *this);
    if (bDisableIfNoHandler && !m_bEnableChanged) {
        bool bHasHandler = target.HasCommandHandler(m_nID);
        Enable(bHasHandler);
    }
    // Tells only whether an update handler ran, not whether the item was enabled.
    return bHandled;
}

bool CCmdTarget::OnCommand(int id) {
    const CommandEntry* entry = FindCommand(id);
    if (entry == nullptr) return false;
    entry->handler(id);
    return true;
}

bool CCmdTarget::OnUpdateCommand(int id, CCmdUI& cmdUI) {
    for (const UpdateEntry& entry : m_updates) {
        if (entry.id == id) {
            entry.handler(cmdUI);
            return true;
        }
    }
    return false;
}

bool CCmdTarget::HasCommandHandler(int id) const { return FindCommand(id) != nullptr; }

void CCmdTarget::MapCommand(int id, std::function<void()> handler) {
    // A single id is kept as a range of one.
    m_commands.push_back({id, id, [handler = std::move(handler)](int) { handler(); }});
}

// Both ends belong to the range.
void CCmdTarget::MapCommandRange(int firstId, int lastId, std::function<void(int)> handler) {
    m_commands.push_back({firstId, lastId, std::move(handler)});
}

void CCmdTarget::MapCommandUpdate(int id, std::function<void(CCmdUI&)> handler) {
    m_updates.push_back({id, std::move(handler)});
}

const CCmdTarget::CommandEntry* CCmdTarget::FindCommand(int id) const {
    // The first entry wins, as in a message map.
    for (const CommandEntry& entry : m_commands) {
        if (id >= entry.firstId && id <= entry.lastId) return &entry;
    }
    return nullptr;
}
