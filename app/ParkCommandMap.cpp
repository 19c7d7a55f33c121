#include "app/TarvixTrainerApp.h"
#include "messages/CustomMessage.h"
#include "park/EntryFeeDlg.h"
#include "park/ParkCommands.h"
#include "park/ParkState.h"
#include "park/ShowsAndFilms.h"
#include "res/TrainerAddresses.h"
#include "res/resource.h"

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
    MapCommand(ID_FREEZE_RATING, [this] { FreezeParkRatingCommand(m_bRatingFrozen); });
    MapCommand(ID_PARK_OPEN_CLOSE, [this] { OpenCloseParkCommand(m_bHomeTime); });
    MapCommand(ID_FREEZE_CASH, [this] { FreezeCashCommand(m_bCashFrozen); });
    MapCommand(ID_FREEZE_TIME, [this] { FreezeTimeCommand(m_bTimeFrozen); });
    MapCommand(ID_WEATHER_SUNNY, [] { SunnyWeatherCommand(); });
    MapCommand(ID_WEATHER_RAINY, [] { RainyWeatherCommand(); });
    MapCommand(ID_WEATHER_STORMY, [] { StormyWeatherCommand(); });
    MapCommand(ID_WEATHER_NIGHT, [] { NightTimeCommand(); });
    MapCommand(ID_FREEZE_WEATHER, [this] { FreezeWeatherCommand(m_bWeatherFrozen); });
    MapCommand(ID_ADS_RENEW, [] { RenewAdvertisementsCommand(); });
    MapCommand(ID_ADS_CANCEL, [this] { CancelAdvertisementsCommand(m_bAdsFrozen); });
    MapCommand(ID_ADS_FREEZE, [this] { FreezeAdvertisementsCommand(m_bAdsFrozen); });
    MapCommand(ID_PARK_FIX, [] { FixPark(true); });

    MapCommand(ID_SHOWS_SIX_FLAGS, [] { ShowsAndFilmsCommand(kShowsSixFlags); });
    MapCommand(ID_SHOWS_CEDAR_FAIR, [] { ShowsAndFilmsCommand(kShowsCedarFair); });
    MapCommand(ID_SHOWS_PARAMOUNT, [] { ShowsAndFilmsCommand(kShowsParamount); });
    MapCommand(ID_SHOWS_DISNEY, [] { ShowsAndFilmsCommand(kShowsDisney); });

    MapCommand(ID_MESSAGE_CUSTOM, [this] { m_customMessageDlg.DoModal(); });
    MapCommand(ID_MESSAGE_CLEAR, [] { ClearMessages(); });

    m_scheduler.OnDiscovered([this] { ReadCashFreeze(m_bCashFrozen); });
    m_scheduler.Bind(
        kTimerParkOptions, [this] { return m_parkOptionsDlg.m_bSetOnTimer != 0; },
        [this] { m_parkOptionsDlg.ApplyParkOptions(); });
    m_scheduler.Bind(
        kTimerFreezeTime, [this] { return m_bTimeFrozen != 0; },
        [this] { RunTimedHold(m_bTimeFrozen, HoldGameTime); });
    m_scheduler.Bind(
        kTimerFreezeWeather, [this] { return m_bWeatherFrozen != 0; },
        [this] { RunTimedHold(m_bWeatherFrozen, HoldWeather); });
    m_scheduler.Bind(
        kTimerFreezeAdvertisements, [this] { return m_bAdsFrozen != 0; },
        [this] { RunTimedHold(m_bAdsFrozen, [] { return SetAdvertisements(true); }); });
    m_scheduler.Bind(
        kTimerFreezeParkRating, [this] { return m_bRatingFrozen != 0; },
        [this] { RunTimedHold(m_bRatingFrozen, HoldParkRating); });
}
