#include "framework/Platform.h"

#include <cstdio>
#include <cstdlib>

#include "framework/CommandBracket.h"

namespace tarvix {
namespace {

IProcessPort* g_pProcessPort = nullptr;
IShellPort* g_pShellPort = nullptr;
IDialogHost* g_pDialogHost = nullptr;
IWindowPort* g_pWindowPort = nullptr;
IStaticControlPort* g_pStaticControlPort = nullptr;

// The shell's state for the run; a newly installed shell port starts a new one.
int g_nMessagesShown = 0;
bool g_bQuitRequested = false;

template <class T>
T& Installed(T* port, const char* what) {
    if (port == nullptr) {
        std::fprintf(stderr, "no %s installed\n", what);
        std::abort();
    }
    return *port;
}

}  // namespace

IProcessPort& ProcessPort() { return Installed(g_pProcessPort, "process port"); }
IShellPort& ShellPort() { return Installed(g_pShellPort, "shell port"); }
IDialogHost& DialogHost() { return Installed(g_pDialogHost, "dialog host"); }
IWindowPort& WindowPort() { return Installed(g_pWindowPort, "window port"); }
IStaticControlPort& StaticControlPort() {
    return Installed(g_pStaticControlPort, "static control port");
}

void InstallProcessPort(IProcessPort* port) { g_pProcessPort = port; }
void InstallShellPort(IShellPort* port) {
    g_pShellPort = port;
    g_nMessagesShown = 0;
    g_bQuitRequested = false;
}
void InstallDialogHost(IDialogHost* host) { g_pDialogHost = host; }
void InstallWindowPort(IWindowPort* port) { g_pWindowPort = port; }
void InstallStaticControlPort(IStaticControlPort* port) { g_pStaticControlPort = port; }

void ShowMessage(const std::string& text, const std::string& caption, MessageIcon icon) {
    // A box opened after the quit request would close at once or be seen after the program
    // has decided to end; neither tells the user anything.
    if (g_bQuitRequested) return;
    BeforeModal();  // never a box while the game is held
    ++g_nMessagesShown;
    ShellPort().ShowMessage(text, caption, icon);
    --g_nMessagesShown;
}

bool IsMessageShown() { return g_nMessagesShown > 0; }

void RequestQuit(int exitCode) {
    if (g_bQuitRequested) return;
    g_bQuitRequested = true;
    ShellPort().PostQuit(exitCode);
}

bool IsQuitRequested() { return g_bQuitRequested; }

bool CanStartCommand() { return !g_bQuitRequested && g_nMessagesShown == 0; }

}  // namespace tarvix
