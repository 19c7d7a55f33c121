#pragma once
// A test with the fakes installed and the trainer's process-wide state as at start.
#include <gtest/gtest.h>

#include "fakes/FakeDialogHost.h"
#include "fakes/FakeGame.h"
#include "fakes/FakeShell.h"

// A fresh, unattached theGameMemory, as at the start of a run.
void ResetGlobalGameMemory();

class GameTest : public ::testing::Test {
protected:
    GameTest();
    ~GameTest() override;

    // A game with its data area mapped at `base` (the relocation base the trainer uses).
    void MapDataArea(std::uint32_t base);

    FakeGame game;
    FakeShell shell;
    FakeDialogHost dialogs;
};
