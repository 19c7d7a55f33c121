#pragma once
// A test with the fakes installed and the trainer's process-wide state as at start.
#include <gtest/gtest.h>

#include "fakes/FakeDialogHost.h"
#include "fakes/FakeGame.h"
#include "fakes/FakeShell.h"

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
