/*
 * Starts the trainer and keeps it running. The constructor registers the commands and timers,
 * InitInstance then creates the window and clears the flags, and OnIdle drives the scheduler that
 * repeats whatever those flags enable.
 */
#include "app/TarvixTrainerApp.h"

#include <ctime>

#include "app/AboutDlg.h"
#include "app/MainFrame.h"
#include "app/TarvixTrainerDoc.h"
#include "app/TarvixTrainerView.h"
#include "framework/Platform.h"
#include "gamelink/AddressDiscovery.h"
#include "gamelink/GameMemory.h"
#include "messages/ParkMessage.h"
#include "park/ParkCommands.h"
#include "park/ParkState.h"
#include "res/resource.h"

const char* const kOpenParkText = "Open Park";
const char* const kCloseParkText = "Close Park";

// Constructed during static initialization, so the mapping code must not rely on another source
// file's dynamically initialized globals.
CTarvixTrainerApp theApp;

CTarvixTrainerApp::CTarvixTrainerApp() {
    // A command whose feature is not in the program has no handler, and so shows disabled.
    MapCommand(ID_HELP_DEFAULT_VALUES, &CTarvixTrainerApp::OnUseDefaultValues);
    MapCommand(ID_APP_ABOUT, &CTarvixTrainerApp::OnAppAbout);
    MapCommand(ID_APP_EXIT, &CTarvixTrainerApp::OnAppExit);

    MapCommandUpdate(ID_PARK_OPEN_CLOSE, &CTarvixTrainerApp::OnUpdateOpenClosePark);
    // The handlers may capture the dialogs, flags and scheduler because members are constructed
    // before this body runs.
    MapFreezes();
    MapParkCommands();
    MapGameByteCommands();
    MapGuestCommands();
    MapLandscapeCommands();
    MapRideCommands();
}

bool CTarvixTrainerApp::InitInstance() {
    Enable3dControls();

    AddDocTemplate(CSingleDocTemplate::Create<CTarvixTrainerDoc, CMainFrame, CTarvixTrainerView>(
        IDR_MAINFRAME));

    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    // A failure has to leave here, before m_pMainWnd is used below.
    if (!ProcessShellCommand(cmdInfo)) return false;

    m_bTimeFrozen = 0;
    m_bWeatherFrozen = 0;
    m_bHomeTime = 0;
    m_bAdsFrozen = 0;
    m_bRatingFrozen = 0;
    m_bCashFrozen = 0;

    m_pMainWnd->Window()->Show(tarvix::kSwShowNormal);
    m_pMainWnd->Window()->Update();

    tarvix::ShellPort().SeedRandom(static_cast<unsigned>(std::time(nullptr)));
    return true;
}

bool CTarvixTrainerApp::OnIdle(long count) {
    CWinApp::OnIdle(count);
    // The base class's result is dropped: the scheduler alone decides whether idle calls go on,
    // and returns false once the program is quitting.
    return m_scheduler.OnIdle();
}

void CTarvixTrainerApp::OnAppAbout() {
    CAboutDlg aboutDlg;
    aboutDlg.DoModal();
}

void CTarvixTrainerApp::OnUseDefaultValues() {
    if (!ApplyVersionDefaults()) return;
    // Posted silently: without the game the table changes all the same.
    PostParkMessage(kDiscoveryDoneText);
    // The address table has just changed, so the cash flag is read again, as it is after
    // discovery.
    ReadCashFreeze(m_bCashFrozen);
}

void CTarvixTrainerApp::OnUpdateOpenClosePark(CCmdUI& cmdUI) {
    // While the game cannot be reached the item keeps the text it has.
    if (!theGameMemory.EnsureAttached(false)) return;
    // The text names the action on offer, not the present state: 0 gives "Open Park", and 1 or
    // another nonzero byte gives "Close Park".
    cmdUI.SetText(theGameMemory.ReadByte(kParkOpenAddress) == 0 ? kOpenParkText : kCloseParkText);
}
