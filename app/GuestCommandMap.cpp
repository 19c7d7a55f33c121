/*
 * Connects the guest, staff and disaster commands to their operations and binds two repeating
 * timers. Nearly all handlers work on the application's one m_guestOptionsDlg, so menu and timer
 * runs share its state.
 */
#include "app/TarvixTrainerApp.h"
#include "guests/GuestEvents.h"
#include "res/resource.h"

void CTarvixTrainerApp::MapGuestCommands() {
    MapCommand(ID_GUESTS_MODIFY_OPTIONS, [this] { m_guestOptionsDlg.DoModal(); });
    MapCommand(ID_GUESTS_MODIFY, [this] { m_guestOptionsDlg.ApplyGuestOptions(); });
    MapCommand(ID_GUESTS_PARK_MAPS, [this] { GiveGuestsParkMapsCommand(m_guestOptionsDlg); });
    MapCommand(ID_GUESTS_BALLOONS, [this] { GiveGuestsBalloonsCommand(m_guestOptionsDlg); });
    MapCommand(ID_STAFF_FAST, [this] { m_guestOptionsDlg.FastStaff(); });

    MapCommand(ID_LUNCH_TIME, [this] { LunchTimeCommand(m_guestOptionsDlg); });
    // The menu runs this whatever m_bHomeTime holds; the timer below repeats the same call only
    // while it is nonzero.
    MapCommand(ID_HOME_TIME, [this] { SendGuestsHome(m_guestOptionsDlg, m_bHomeTime); });
    MapCommand(ID_DISASTER_EPIDEMIC, [this] { EpidemicCommand(m_guestOptionsDlg); });
    MapCommand(ID_DISASTER_POWER_SURGE, [] { PowerSurgeCommand(); });
    MapCommand(ID_DISASTER_RIOT, [this] { RiotCommand(m_guestOptionsDlg); });
    MapCommand(ID_DISASTER_COMBUSTION, [this] { CombustionCommand(m_guestOptionsDlg); });
    MapCommand(ID_DISASTER_STOP, [this] { StopDisasterCommand(m_guestOptionsDlg); });

    // The flag is read at each poll, so clearing m_bSetOnTimer stops the repeats without unbinding
    // anything.
    m_scheduler.Bind(
        kTimerGuestOptions, [this] { return m_guestOptionsDlg.m_bSetOnTimer != 0; },
        [this] { m_guestOptionsDlg.ApplyGuestOptions(); });
    m_scheduler.Bind(
        kTimerHomeTime, [this] { return m_bHomeTime != 0; },
        [this] { SendGuestsHome(m_guestOptionsDlg, m_bHomeTime); });
}
