#pragma once
// Windows version tests and the optional three-dimensional control library.

namespace setupsupport {

// Major x 100 + minor from GetVersion (3.10 -> 310, a system reporting 3.95 -> 395).
int WindowsVersion();
bool IsWindows95();  // version 395
bool IsWindowsNT();  // GetWinFlags has WF_WINNT

// Not on Windows 95: when the system directory holds CTL3DV2.DLL the library counts as loaded
// and registered for the program (the view draws its controls itself, so the 3D look needs no
// further work). Every later 3D call does nothing when it is not loaded. Returns whether it is.
bool Load3D();
void Unload3D();
bool Is3DLoaded();

}  // namespace setupsupport
