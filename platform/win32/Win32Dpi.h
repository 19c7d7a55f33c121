#pragma once
// The DPI a window is shown at: the screen scale its sizes follow.
#include <windows.h>

// GetDpiForWindow where the system has it (Windows 10 1607 and later), else the screen's
// LOGPIXELSY, which is the system's DPI.
int WindowDpi(HWND window);
