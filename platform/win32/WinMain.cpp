// The program's entry point: installs the Win32 ports, starts the application object and runs
// its message loop.
#include <windows.h>
#include <commctrl.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/TarvixTrainerApp.h"
#include "framework/Platform.h"
#include "platform/win32/CrashGuard.h"
#include "platform/win32/HoldGuardian.h"
#include "platform/win32/Win32DialogHost.h"
#include "platform/win32/Win32Frame.h"
#include "platform/win32/Win32ProcessPort.h"
#include "platform/win32/Win32ShellPort.h"
#ifdef TARVIX_IDLE_PROBE
#include "app/MainFrame.h"
#include "gamelink/GameMemory.h"
#include "platform/win32/IdleProbePump.h"
#include "res/resource.h"
#endif

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int) {
    // This exe is also the guardian of a trainer's holds (platform/win32/HoldGuardian.h).
    if (RunHoldGuardianIfAsked(GetCommandLineA())) return 0;
    // First of all: whatever happens later, a crash lets the game go.
    InstallCrashGuard();
    // The ports outlive WinMain: theGameMemory closes its handle through the process port
    // during static destruction.
    auto* processPort = new CWin32ProcessPort;
    auto* shellPort = new CWin32ShellPort;
    auto* dialogHost = new CWin32DialogHost(hInstance);
    auto* windowPort = new CWin32WindowPort(hInstance);
    tarvix::InstallProcessPort(processPort);
    tarvix::InstallShellPort(shellPort);
    tarvix::InstallDialogHost(dialogHost);
    tarvix::InstallStaticControlPort(dialogHost);
    tarvix::InstallWindowPort(windowPort);

    // Loads the version of the common controls that the manifest asks for.
    InitCommonControls();

    char modulePath[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, modulePath, MAX_PATH);
    std::vector<std::string> arguments;
    for (int i = 1; i < __argc; ++i) arguments.emplace_back(__argv[i]);
    theApp.SetModule(modulePath, std::move(arguments));

    if (!theApp.InitInstance()) {
        if (theApp.m_pMainWnd != nullptr && theApp.m_pMainWnd->Window() != nullptr) {
            theApp.m_pMainWnd->Window()->Close();
        }
        return theApp.ExitInstance();
    }
#ifdef TARVIX_IDLE_PROBE
    // TARVIX_IDLE_PROBE=<count file>[,spin][,freeze-time]
    CIdleProbePump pump(std::getenv("TARVIX_IDLE_PROBE") ? std::getenv("TARVIX_IDLE_PROBE") : "",
                        [] {
                            if (theGameMemory.IsInitialized() == 0) return false;
                            PostMessageA(FindWindowA(nullptr, kMainFrameTitle), WM_COMMAND,
                                         ID_FREEZE_TIME, 0);
                            return true;
                        });
#else
    CWin32MessagePump pump;
#endif
    return theApp.Run(pump);
}
