#pragma once
// The commands the fault matrix runs under every fault, and those it leaves out.
#include <functional>
#include <vector>

#include "app/TarvixTrainerApp.h"
#include "fakes/FakeDialogHost.h"

struct FaultMatrixRow {
    int id;
    // Readies the application (choices made before, a mode begun) and the dialog scripts.
    std::function<void(CTarvixTrainerApp&, FakeDialogHost&)> prepare;
};

const std::vector<FaultMatrixRow>& FaultMatrixRows();
bool HasFaultMatrixRow(int id);
// Commands with a handler that leave the game alone.
bool IsGameFreeCommand(int id);
