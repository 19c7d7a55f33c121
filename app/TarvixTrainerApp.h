#pragma once
// The application object: start-up, the freeze and mode flags, the menu's command maps and the
// idle scheduler that repeats the freezes.
#include <cstdint>

#include "app/IdleScheduler.h"
#include "framework/WinApp.h"
#include "guests/GuestOptionsDlg.h"
#include "landscape/LandscapingDlg.h"
#include "messages/CustomMessage.h"
#include "park/ParkOptionsDlg.h"
#include "rides/RideOptionsDlg.h"

extern const char* const kOpenParkText;
extern const char* const kCloseParkText;

class CTarvixTrainerApp : public CWinApp {
public:
    CTarvixTrainerApp();

    bool InitInstance() override;
    bool OnIdle(long count) override;
    std::uint32_t IdleWaitMs() override { return m_scheduler.IdleWaitMs(); }

    CLandscapingDlg m_landscapingDlg;
    CGuestOptionsDlg m_guestOptionsDlg;
    CRideOptionsDlg m_rideOptionsDlg;
    CParkOptionsDlg m_parkOptionsDlg;
    CCustomMessageDlg m_customMessageDlg;

    // Each 0 or 1; InitInstance clears them.
    std::int32_t m_bTimeFrozen = 0;
    std::int32_t m_bWeatherFrozen = 0;
    std::int32_t m_bHomeTime = 0;
    std::int32_t m_bAdsFrozen = 0;
    std::int32_t m_bRatingFrozen = 0;
    std::int32_t m_bCashFrozen = 0;

    CIdleScheduler m_scheduler;

    void OnAppAbout();
    void OnUseDefaultValues();

    void OnUpdateOpenClosePark(CCmdUI& cmdUI);

private:
    // Each maps one kind of command, or one subsystem's, with the timers they bind.
    void MapFreezes();
    void MapGameByteCommands();
    void MapParkCommands();
    void MapGuestCommands();
    void MapLandscapeCommands();
    void MapRideCommands();
};

extern CTarvixTrainerApp theApp;
