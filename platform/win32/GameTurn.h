#pragma once
// The game's turn among trainers: a mutex named for the game's process, in the session's local
// namespace, that only the user's own processes may open, never inherited.
#include <cstdint>

#include "platform/win32/UniqueHandle.h"

class CGameTurn {
public:
    CGameTurn() = default;
    ~CGameTurn();
    CGameTurn(const CGameTurn&) = delete;
    CGameTurn& operator=(const CGameTurn&) = delete;

    // Waits at most `waitMs` for the game's turn; false when it could not be had (kept by another
    // process, or the mutex refused: then nothing is given back).
    bool Take(std::uint32_t processId, unsigned long waitMs);
    // Gives back the turn taken, if any; idempotent.
    void GiveBack();
    bool IsTaken() const { return m_bTaken; }

private:
    CUniqueHandle m_mutex;  // the mutex of the game m_processId
    std::uint32_t m_processId = 0;
    bool m_bTaken = false;
};
