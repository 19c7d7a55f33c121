#pragma once
// The ports in force: the Win32 ones in the program, fakes in the tests.
#include "framework/DialogHost.h"
#include "framework/ProcessPort.h"
#include "framework/ShellPort.h"

namespace tarvix {

IProcessPort& ProcessPort();
IShellPort& ShellPort();
IDialogHost& DialogHost();

void InstallProcessPort(IProcessPort* port);
void InstallShellPort(IShellPort* port);
void InstallDialogHost(IDialogHost* host);

}  // namespace tarvix
