// The Rides menu's commands and the ride freeze timer.
#include "app/TarvixTrainerApp.h"
#include "res/resource.h"

// Every handler works on the one m_rideOptionsDlg, so the commands and the timer share its state.
void CTarvixTrainerApp::MapRideCommands() {
    MapCommand(ID_RIDES_MODIFY_OPTIONS, [this] { m_rideOptionsDlg.DoModal(); });
    MapCommand(ID_RIDES_ALL_FREE, [this] { m_rideOptionsDlg.MakeAllRidesFree(); });
    MapCommand(ID_RIDES_TEN_MINUTE_INSPECTIONS,
               [this] { m_rideOptionsDlg.SetTenMinuteInspections(); });
    MapCommand(ID_RIDES_ALL_NEW, [this] { m_rideOptionsDlg.MakeAllRidesNew(); });

    // This flag belongs to the dialog, so InitInstance does not clear it as it does the
    // application's own flags.
    m_scheduler.Bind(
        kTimerRideOptions, [this] { return m_rideOptionsDlg.m_bFreezeActive != 0; },
        [this] { m_rideOptionsDlg.ApplyRideOptions(); });
}
