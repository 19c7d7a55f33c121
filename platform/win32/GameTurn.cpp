#include "platform/win32/GameTurn.h"

#include <windows.h>
#include <sddl.h>

#include <cstdio>

#include "platform/win32/UserOnlySecurity.h"

CGameTurn::~CGameTurn() { GiveBack(); }

bool CGameTurn::Take(std::uint32_t processId, unsigned long waitMs) {
    if (m_bTaken) return true;
    if (processId != m_processId || !m_mutex) {
        char name[64] = {};
        std::snprintf(name, sizeof(name), "Local\\TarvixTrainer.Game.%lu",
                      static_cast<unsigned long>(processId));
        // Another user's process cannot open it; one that made it first with rights of its own
        // makes it fail here, and the trainer goes on without turns.
        CUserOnlySecurity security;
        m_mutex.Reset(CreateMutexA(security.Attributes(), FALSE, name));
        m_processId = m_mutex ? processId : 0;
    }
    if (!m_mutex) return false;
    // Abandoned: the other trainer ended while it had its turn; its guardian lets the game go.
    const DWORD waited = WaitForSingleObject(m_mutex.Get(), waitMs);
    m_bTaken = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
    return m_bTaken;
}

void CGameTurn::GiveBack() {
    if (!m_bTaken) return;
    m_bTaken = false;
    ReleaseMutex(m_mutex.Get());
}
