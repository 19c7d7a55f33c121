/*
 * Registers the Park menu's handlers, the freezes from a table and the other commands one by one.
 * A freeze's command, tick and timer all refer to the same flag in the application object, so a
 * change made by one is seen by the others. The mapping itself only stores callbacks; they run
 * later from the menu or from the idle scheduler.
 */
#include "app/TarvixTrainerApp.h"
#include "messages/CustomMessage.h"
#include "park/EntryFeeDlg.h"
#include "park/ParkCommands.h"
#include "park/ParkState.h"
#include "park/ShowsAndFilms.h"
#include "res/TrainerAddresses.h"
#include "res/resource.h"

namespace {

// A freeze of the Park menu: its command toggles the flag that ticks its item; while the flag is
// set, the idle scheduler repeats its hold on its timer. Freeze Cash patches the game's code
// once and has no hold to repeat.
struct Freeze {
    int id;
    // A pointer to member lets the constant table name a flag without an object; MapFreezes
    // applies it to this.
    std::int32_t CTarvixTrainerApp::*flag;
    void (*toggle)(std::int32_t& bFrozen);
    // Used only when hold is set. kIdleTimerCount, one past the last timer, marks a row without
    // one.
    IdleTimer timer;
    bool (*hold)();
};

const Freeze kFreezes[] = {
    {ID_FREEZE_TIME, &CTarvixTrainerApp::m_bTimeFrozen, FreezeTimeCommand, kTimerFreezeTime,
     HoldGameTime},
    {ID_FREEZE_WEATHER, &CTarvixTrainerApp::m_bWeatherFrozen, FreezeWeatherCommand,
     kTimerFreezeWeather, HoldWeather},
    {ID_ADS_FREEZE, &CTarvixTrainerApp::m_bAdsFrozen, FreezeAdvertisementsCommand,
     kTimerFreezeAdvertisements, [] { return SetAdvertisements(true); }},
    {ID_FREEZE_RATING, &CTarvixTrainerApp::m_bRatingFrozen, FreezeParkRatingCommand,
     kTimerFreezeParkRating, HoldParkRating},
    {ID_FREEZE_CASH, &CTarvixTrainerApp::m_bCashFrozen, FreezeCashCommand, kIdleTimerCount,
     nullptr},
};

}  // namespace

void CTarvixTrainerApp::MapFreezes() {
    for (const Freeze& freeze : kFreezes) {
        // Bound to the member itself, not to a copy, because the callbacks read it long after this
        // loop has ended.
        std::int32_t& bFrozen = this->*freeze.flag;
        MapCommand(freeze.id, [&bFrozen, &freeze] { freeze.toggle(bFrozen); });
        MapCommandUpdate(freeze.id, [&bFrozen](CCmdUI& cmdUI) { cmdUI.SetCheck(bFrozen == 1); });
        // Freeze Cash stops here with its command and tick mapped. Its timer value, 8, must not
        // reach Bind, which would use it to index an array of eight entries, 0 to 7.
        if (freeze.hold == nullptr) continue;
        // The hold repeats on a strict interval: with Freeze Time's 1000 ms and a last run stamped
        // 5000, a poll at 6000 does nothing and one at 6001 runs it.
        m_scheduler.Bind(
            freeze.timer, [&bFrozen] { return bFrozen != 0; },
            [&bFrozen, &freeze] { RunTimedHold(bFrozen, freeze.hold); });
    }
}

void CTarvixTrainerApp::MapParkCommands() {
    MapCommand(ID_PARK_MODIFY_OPTIONS, [this] { m_parkOptionsDlg.DoModal(); });
    MapCommand(ID_PARK_MODIFY, [this] { m_parkOptionsDlg.ModifyPark(); });
    MapCommand(ID_PARK_ENTRY_FEE, [] {
        // A fresh dialog each time, so that the field starts at 0.
        CEntryFeeDlg entryFeeDlg;
        entryFeeDlg.DoModal();
    });
    MapCommand(ID_PARK_RENEW_DATA, [] { RenewParkDataCommand(TARVIX_HOME_PAGE_ADDRESS); });
    MapCommand(ID_PARK_RESET_DATE, [] { ResetDate(); });
    MapCommand(ID_PARK_OPEN_CLOSE, [this] { OpenCloseParkCommand(m_bHomeTime); });
    MapCommand(ID_WEATHER_SUNNY, [] { SunnyWeatherCommand(); });
    MapCommand(ID_WEATHER_RAINY, [] { RainyWeatherCommand(); });
    MapCommand(ID_WEATHER_STORMY, [] { StormyWeatherCommand(); });
    MapCommand(ID_WEATHER_NIGHT, [] { NightTimeCommand(); });
    MapCommand(ID_ADS_RENEW, [] { RenewAdvertisementsCommand(); });
    // Takes the freeze flag as well, since while that is set the timer keeps calling
    // SetAdvertisements(true).
    MapCommand(ID_ADS_CANCEL, [this] { CancelAdvertisementsCommand(m_bAdsFrozen); });
    MapCommand(ID_PARK_FIX, [] { FixPark(true); });

    MapCommand(ID_SHOWS_SIX_FLAGS, [] { ShowsAndFilmsCommand(kShowsSixFlags); });
    MapCommand(ID_SHOWS_CEDAR_FAIR, [] { ShowsAndFilmsCommand(kShowsCedarFair); });
    MapCommand(ID_SHOWS_PARAMOUNT, [] { ShowsAndFilmsCommand(kShowsParamount); });
    MapCommand(ID_SHOWS_DISNEY, [] { ShowsAndFilmsCommand(kShowsDisney); });

    MapCommand(ID_MESSAGE_CUSTOM, [this] { m_customMessageDlg.DoModal(); });
    MapCommand(ID_MESSAGE_CLEAR, [] { ClearMessages(); });

    // The scheduler has one slot for this callback, so a second OnDiscovered call would replace
    // it. It runs after the discovery attempt, even when that found nothing.
    m_scheduler.OnDiscovered([this] { ReadCashFreeze(m_bCashFrozen); });
    // The interval is 2000000 ms, so the options are applied again about every 33 minutes.
    m_scheduler.Bind(
        kTimerParkOptions, [this] { return m_parkOptionsDlg.m_bSetOnTimer != 0; },
        [this] { m_parkOptionsDlg.ApplyParkOptions(); });
}
