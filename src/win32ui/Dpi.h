// Dots per inch of the monitors, through the calls of newer Windows versions where they exist
// (looked up at run time, so that the program also starts where they do not).
#pragma once

#include "win32ui/Win32Api.h"

namespace win32ui {

// Asks for per-monitor awareness (version 2 where there is one), unless the manifest has already
// decided it.
void DeclareDpiAwareness();
// The monitor's dots per inch; the system's where the monitor's cannot be asked for.
int MonitorDpi(HMONITOR Monitor);
int PrimaryMonitorDpi();
// AdjustWindowRectEx at the given dots per inch.
void AdjustWindowRectForDpi(RECT& R, DWORD Style, bool Menu, DWORD ExStyle, int Dpi);

}  // namespace win32ui
