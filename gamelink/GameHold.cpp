// The one hold of the game in force, shared by every accessor's leases, and kept to a command's
// end.
#include "framework/CommandBracket.h"
#include "framework/Platform.h"
#include "gamelink/GameMemory.h"

namespace {

struct GameHoldState {
    int depth = 0;        // leases in force
    int commands = 0;     // commands under way (nested: a dialog's control inside a menu command)
    bool kept = false;    // no lease in force, the port's hold kept for the command's end
    tarvix::ProcessHandle process = 0;
    tarvix::HoldFailure failure = tarvix::HoldFailure::kNoProcess;
};
GameHoldState g_hold;

void LetGoOfPort() {
    if (g_hold.process != 0) tarvix::ProcessPort().Release(g_hold.process);
    g_hold.process = 0;
    g_hold.failure = tarvix::HoldFailure::kNoProcess;
    g_hold.kept = false;
}

// A kept hold ends with the command that kept it, and before any box.
void LetGoOfKept() {
    if (g_hold.kept && g_hold.depth == 0) LetGoOfPort();
}

void CommandBegins() { ++g_hold.commands; }

// Each command's end lets go, an inner one's too: a dialog's control must not leave the game
// held while its dialog waits for the player.
void CommandEnds() {
    if (g_hold.commands > 0) --g_hold.commands;
    LetGoOfKept();
}

const bool g_hooksInstalled = [] {
    tarvix::InstallCommandHooks({&CommandBegins, &CommandEnds, &LetGoOfKept});
    return true;
}();

}  // namespace

CGameHold::CGameHold(CGameMemory& memory, bool hold) {
    if (!hold) return;
    m_bActive = true;
    if (g_hold.depth++ > 0 || g_hold.kept) {
        g_hold.kept = false;
        m_failure = g_hold.failure;
        return;
    }
    CGameMemory& through = theGameMemory.m_bAttached && memory.m_bAttached &&
                                   theGameMemory.m_processId == memory.m_processId
                               ? theGameMemory
                               : memory;
    g_hold.process = through.m_bAttached ? through.m_hProcess : 0;
    g_hold.failure = g_hold.process != 0 ? tarvix::ProcessPort().Hold(g_hold.process)
                                         : tarvix::HoldFailure::kNoProcess;
    m_failure = g_hold.failure;
}

CGameHold::CGameHold(CGameHold&& other) noexcept
    : m_bActive(other.m_bActive), m_failure(other.m_failure) {
    other.m_bActive = false;
}

CGameHold& CGameHold::operator=(CGameHold&& other) noexcept {
    if (this != &other) {
        LetGo();
        m_bActive = other.m_bActive;
        m_failure = other.m_failure;
        other.m_bActive = false;
    }
    return *this;
}

void CGameHold::LetGo() {
    if (!m_bActive) return;
    m_bActive = false;
    if (g_hold.depth == 0 || --g_hold.depth > 0) return;
    if (g_hold.commands > 0 && g_hold.process != 0) {
        g_hold.kept = true;
        return;
    }
    LetGoOfPort();
}

bool CGameHold::IsHeld() const {
    return m_bActive && g_hold.depth > 0 && g_hold.failure == tarvix::HoldFailure::kNone;
}

int CGameHold::Depth() { return g_hold.depth; }

bool CGameHold::IsKept() { return g_hold.kept; }

void ReleaseHoldThrough(tarvix::ProcessHandle process) {
    if ((g_hold.depth == 0 && !g_hold.kept) || process == 0 || process != g_hold.process) return;
    LetGoOfPort();
}
