#include "framework/Platform.h"

#include <cstdio>
#include <cstdlib>

namespace tarvix {
namespace {

IProcessPort* g_pProcessPort = nullptr;
IShellPort* g_pShellPort = nullptr;
IDialogHost* g_pDialogHost = nullptr;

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

void InstallProcessPort(IProcessPort* port) { g_pProcessPort = port; }
void InstallShellPort(IShellPort* port) { g_pShellPort = port; }
void InstallDialogHost(IDialogHost* host) { g_pDialogHost = host; }

}  // namespace tarvix
