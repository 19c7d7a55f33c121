/*
 * Gives each test its own fakes and fresh global state: the constructor installs the three ports
 * before resetting the globals, and the destructor undoes this.
 */
#include "fakes/GameTest.h"

#include <new>

#include "framework/Platform.h"
#include "gamelink/AddressSignatureTable.h"
#include "gamelink/GameMemory.h"

// theGameMemory attaches once per run; each test starts with a fresh one.
void ResetGlobalGameMemory() {
    theGameMemory.~CGameMemory();
    new (&theGameMemory) CGameMemory();
}

GameTest::GameTest() {
    tarvix::InstallProcessPort(&game);
    tarvix::InstallShellPort(&shell);
    tarvix::InstallDialogHost(&dialogs);
    ResetGlobalGameMemory();
    ResetAddressSignatureTable();
}

GameTest::~GameTest() {
    // Comes before the ports are removed, so that the old object is destroyed while the fakes are
    // still installed.
    ResetGlobalGameMemory();
    tarvix::InstallProcessPort(nullptr);
    tarvix::InstallShellPort(nullptr);
    tarvix::InstallDialogHost(nullptr);
}

void GameTest::MapDataArea(std::uint32_t base) {
    GameDataBase = base;
    game.Map(base, 0x470000);
}
