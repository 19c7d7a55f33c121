/*
 * Ties the landscaping and building menu ids to methods of the application's one landscaping
 * dialog. The handlers capture the application pointer and reach m_landscapingDlg when the command
 * arrives, so they share whatever state that object holds. No timer is bound here, so nothing in
 * this group repeats by itself.
 */
#include "app/TarvixTrainerApp.h"
#include "res/resource.h"

void CTarvixTrainerApp::MapLandscapeCommands() {
    MapCommand(ID_LAND_MODIFY_OPTIONS, [this] { m_landscapingDlg.DoModal(); });
    MapCommand(ID_LAND_REMOVE_BOUNDARY, [this] { m_landscapingDlg.RemovePropertyBoundary(); });
    MapCommand(ID_LAND_OWN_ALL, [this] { m_landscapingDlg.OwnAllLand(); });
    MapCommand(ID_LAND_ZERO_CLEARANCES, [this] { m_landscapingDlg.ZeroAllClearances(); });

    MapCommand(ID_BUILD_BEGIN, [this] { m_landscapingDlg.BeginSpecialBuildMode(); });
    MapCommand(ID_BUILD_END, [this] { m_landscapingDlg.EndSpecialBuildMode(); });
    MapCommand(ID_BUILD_THRU, [this] { m_landscapingDlg.ExecuteBuildThru(); });
    MapCommand(ID_BUILD_STACK_SCENERY, [this] { m_landscapingDlg.ExecuteStackScenery(); });
    MapCommand(ID_BUILD_BASE_HEIGHT, [this] { m_landscapingDlg.MoveSceneryToBaseHeight(); });
    MapCommand(ID_BUILD_SINK_SCENERY, [this] { m_landscapingDlg.ExecuteSinkScenery(); });
    MapCommand(ID_BUILD_ROADS, [this] { m_landscapingDlg.ExecuteBuildRoads(); });
    MapCommand(ID_BUILD_DOUBLE_WIDE_PATHS, [this] { m_landscapingDlg.MakeDoubleWidePaths(); });
    MapCommand(ID_BUILD_INDESTRUCTIBLE_TRACK,
               [this] { m_landscapingDlg.MakeIndestructableTrack(); });

    // North, East, South, West, for entrances and then for exits.
    const int entranceIds[] = {ID_ENTRANCE_NORTH, ID_ENTRANCE_EAST, ID_ENTRANCE_SOUTH,
                               ID_ENTRANCE_WEST};
    // The index into both arrays is the direction passed on, so they must keep the same order.
    const int exitIds[] = {ID_EXIT_NORTH, ID_EXIT_EAST, ID_EXIT_SOUTH, ID_EXIT_WEST};
    for (int direction = 0; direction < 4; ++direction) {
        // The direction is captured by value, since the handler runs after the loop variable is
        // gone. With direction 1, ID_ENTRANCE_EAST calls RotateRideEntranceExit(0, 1) and
        // ID_EXIT_EAST calls it with (1, 1).
        MapCommand(entranceIds[direction],
                   [this, direction] { m_landscapingDlg.RotateRideEntranceExit(0, direction); });
        MapCommand(exitIds[direction],
                   [this, direction] { m_landscapingDlg.RotateRideEntranceExit(1, direction); });
    }
}
