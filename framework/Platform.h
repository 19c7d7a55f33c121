#pragma once
// Every port through which the portable code reaches the platform, and the ones in force: the
// Win32 ones in the program, fakes in the tests.
#include "framework/DialogHost.h"
#include "framework/ProcessPort.h"
#include "framework/ShellPort.h"
#include "framework/StaticControlPort.h"
#include "framework/WindowPort.h"

namespace tarvix {

IProcessPort& ProcessPort();
IShellPort& ShellPort();
IDialogHost& DialogHost();
IWindowPort& WindowPort();
IStaticControlPort& StaticControlPort();

void InstallProcessPort(IProcessPort* port);
void InstallShellPort(IShellPort* port);
void InstallDialogHost(IDialogHost* host);
void InstallWindowPort(IWindowPort* port);
void InstallStaticControlPort(IStaticControlPort* port);

}  // namespace tarvix
