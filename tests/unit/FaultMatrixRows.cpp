// The fault matrix's commands: every command with a handler that touches the game, each with
// what it needs readied before it runs.
#include "FaultMatrixRows.h"

#include <algorithm>

#include "app/GameByteCommands.h"
#include "landscape/LandscapeState.h"
#include "res/resource.h"

namespace {

// Both ends are included, so 1015 to 1020 clicks six boxes. The whole range must be check boxes:
// an id of another kind in between would be declared wrongly.
void CheckAll(FakeDialogWindow& w, int first, int last) {
    for (int id = first; id <= last; ++id) {
        // The control is declared before the click, so the click has a check box to act on.
        w.Declare(id, FakeControl::Kind::CheckBox);
        w.Click(id);
    }
}

// Sets the choices straight in the application's dialog member. Each run builds a new application,
// so nothing chosen by the ID_PARK_MODIFY_OPTIONS row carries over to this one.
void ChooseEveryParkOption(CTarvixTrainerApp& app, FakeDialogHost&) {
    CParkOptionsDlg& dlg = app.m_parkOptionsDlg;
    dlg.m_bClearPaths = dlg.m_bEmptyTrashcans = dlg.m_bMowGrass = 1;
    dlg.m_bRepairVandalism = dlg.m_bWaterGardens = 1;
}

// The same for the nine guest choices: without them the command would start from a new
// application's own settings.
void ChooseEveryGuestOption(CTarvixTrainerApp& app, FakeDialogHost&) {
    CGuestOptionsDlg& dlg = app.m_guestOptionsDlg;
    dlg.m_bReduceBathroom = dlg.m_bMakeEnergetic = dlg.m_bMakeHappy = dlg.m_bReduceHunger = 1;
    dlg.m_bMakeMacho = dlg.m_bReduceNausea = dlg.m_bMakePatient = dlg.m_bMakeRich = 1;
    dlg.m_bReduceThirst = 1;
}

// The special build mode begun on the two items after the four tiles.
void BeginBuildMode(CTarvixTrainerApp&, FakeDialogHost&) { g_nBuildModeStart = 0x10 + 8 * 4; }

// RunCommand calls a row's prepare after the park is laid and the process-wide state reset, but
// before the call log is cleared and the fault set. It does so afresh for every run, twelve per
// row when the clean runs pass, so a prepare must not rely on an earlier one. A null prepare is
// skipped.
std::vector<FaultMatrixRow> ExplicitRows() {
    return {
        {ID_PARK_MODIFY_OPTIONS,
         [](CTarvixTrainerApp&, FakeDialogHost& d) {
             d.Expect(IDD_PARK_OPTIONS, [](FakeDialogWindow& w) {
                 CheckAll(w, 1015, 1020);
                 w.PressOk();
             });
         }},
        {ID_PARK_MODIFY, ChooseEveryParkOption},
        {ID_PARK_ENTRY_FEE,
         [](CTarvixTrainerApp&, FakeDialogHost& d) {
             // The input must be one the command accepts: in the clean run a message box, or no
             // write at all, fails the row and skips its faults.
             d.Expect(IDD_ENTRY_FEE, [](FakeDialogWindow& w) {
                 w.Type(1021, "250");
                 w.PressOk();
             });
         }},
        {ID_PARK_RENEW_DATA, nullptr},
        {ID_PARK_RESET_DATE, nullptr},
        {ID_FREEZE_RATING, nullptr},
        {ID_PARK_OPEN_CLOSE, nullptr},
        {ID_FREEZE_CASH, nullptr},
        {ID_FREEZE_TIME, nullptr},
        {ID_WEATHER_SUNNY, nullptr},
        {ID_WEATHER_RAINY, nullptr},
        {ID_WEATHER_STORMY, nullptr},
        {ID_WEATHER_NIGHT, nullptr},
        {ID_FREEZE_WEATHER, nullptr},
        {ID_ADS_RENEW, nullptr},
        {ID_ADS_CANCEL, nullptr},
        {ID_ADS_FREEZE, nullptr},
        {ID_PARK_FIX, nullptr},
        {ID_SHOWS_SIX_FLAGS, nullptr},
        {ID_SHOWS_CEDAR_FAIR, nullptr},
        {ID_SHOWS_PARAMOUNT, nullptr},
        {ID_SHOWS_DISNEY, nullptr},
        {ID_MESSAGE_CUSTOM,
         [](CTarvixTrainerApp&, FakeDialogHost& d) {
             d.Expect(IDD_CUSTOM_MESSAGE, [](FakeDialogWindow& w) {
                 w.Type(1038, "Hi");
                 w.Type(1039, "There");
                 w.PressOk();
             });
         }},
        {ID_MESSAGE_CLEAR, nullptr},

        {ID_GUESTS_MODIFY_OPTIONS,
         [](CTarvixTrainerApp&, FakeDialogHost& d) {
             d.Expect(IDD_GUEST_OPTIONS, [](FakeDialogWindow& w) {
                 CheckAll(w, 1000, 1009);
                 w.PressOk();
             });
         }},
        {ID_GUESTS_MODIFY, ChooseEveryGuestOption},
        {ID_GUESTS_PARK_MAPS, nullptr},
        {ID_GUESTS_BALLOONS, nullptr},
        {ID_STAFF_FAST, nullptr},
        {ID_LUNCH_TIME, nullptr},
        {ID_HOME_TIME, nullptr},
        {ID_DISASTER_EPIDEMIC, nullptr},
        {ID_DISASTER_POWER_SURGE, nullptr},
        {ID_DISASTER_RIOT, nullptr},
        {ID_DISASTER_COMBUSTION, nullptr},
        {ID_DISASTER_STOP, nullptr},

        {ID_RIDES_MODIFY_OPTIONS,
         [](CTarvixTrainerApp&, FakeDialogHost& d) {
             // Every control is declared by kind before any is used. The ids are listed singly
             // because the kinds interleave: 1056 is a list box between check boxes 1055 and 1057,
             // so CheckAll's range would not fit.
             d.Expect(IDD_RIDE_OPTIONS, [](FakeDialogWindow& w) {
                 for (int id : {1055, 1057, 1058, 1059, 1060}) {
                     w.Declare(id, FakeControl::Kind::CheckBox);
                 }
                 for (int id : {1047, 1048, 1049}) w.Declare(id, FakeControl::Kind::ComboBox);
                 for (int id : {1051, 1050, 1052, 1064, 1061, 1062, 1063, 1053, 1054, 1006, 1056}) {
                     w.Declare(id, FakeControl::Kind::ListBox);
                 }
                 w.Choose(1047, 0);
                 // The list's top entry and its chosen entry are both set to 2, so the two agree.
                 w.Control(1051).topIndex = 2;
                 w.Choose(1051, 2);
                 w.PressOk();
             });
         }},
        {ID_RIDES_ALL_FREE, nullptr},
        {ID_RIDES_TEN_MINUTE_INSPECTIONS, nullptr},
        {ID_RIDES_ALL_NEW, nullptr},

        {ID_LAND_MODIFY_OPTIONS,
         [](CTarvixTrainerApp&, FakeDialogHost& d) {
             // OK alone is enough here: the dialog is confirmed with no choice scripted, and the
             // clean run still expects a write.
             d.Expect(IDD_LANDSCAPING, [](FakeDialogWindow& w) { w.PressOk(); });
         }},
        {ID_LAND_REMOVE_BOUNDARY, nullptr},
        {ID_LAND_OWN_ALL, nullptr},
        {ID_LAND_ZERO_CLEARANCES, nullptr},
        {ID_BUILD_BEGIN, nullptr},
        {ID_BUILD_END, BeginBuildMode},
        {ID_BUILD_THRU, BeginBuildMode},
        {ID_BUILD_STACK_SCENERY, BeginBuildMode},
        {ID_BUILD_BASE_HEIGHT, BeginBuildMode},
        {ID_BUILD_SINK_SCENERY, BeginBuildMode},
        {ID_BUILD_ROADS, BeginBuildMode},
        {ID_BUILD_DOUBLE_WIDE_PATHS, BeginBuildMode},
        {ID_BUILD_INDESTRUCTIBLE_TRACK, BeginBuildMode},
        {ID_ENTRANCE_NORTH, BeginBuildMode},
        {ID_ENTRANCE_EAST, BeginBuildMode},
        {ID_ENTRANCE_SOUTH, BeginBuildMode},
        {ID_ENTRANCE_WEST, BeginBuildMode},
        {ID_EXIT_NORTH, BeginBuildMode},
        {ID_EXIT_EAST, BeginBuildMode},
        {ID_EXIT_SOUTH, BeginBuildMode},
        {ID_EXIT_WEST, BeginBuildMode},
    };
}

}  // namespace

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<FaultMatrixRow>& FaultMatrixRows() {
    static const std::vector<FaultMatrixRow> rows = [] {
        std::vector<FaultMatrixRow> all = ExplicitRows();
        // A one-byte command needs nothing readied: its table row is its row here.
        for (std::span<const GameByteCommand> table : kGameByteTables) {
            // A command added to one of these tables joins the matrix by itself. One that also has
            // an explicit row would be run twice, as nothing here drops duplicates.
            for (const GameByteCommand& command : table) all.push_back({command.id, nullptr});
        }
        return all;
    }();
    return rows;
}

// Compares ids only and stops at the first match, so it shows that a command is covered, not that
// it is listed once.
bool HasFaultMatrixRow(int id) {
    const std::vector<FaultMatrixRow>& rows = FaultMatrixRows();
    return std::any_of(rows.begin(), rows.end(),
                       [id](const FaultMatrixRow& row) { return row.id == id; });
}

// Kept by hand. The matrix test accepts an id listed here without a row, so a command that begins
// to touch the game must leave this list and gain a row, or it goes untested without a failure.
bool IsGameFreeCommand(int id) {
    for (int free : {ID_APP_ABOUT, ID_APP_EXIT, ID_HELP_INDEX, ID_HELP_DEFAULT_VALUES}) {
        if (id == free) return true;
    }
    return false;
}
