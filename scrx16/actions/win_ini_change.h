#pragma once
// The notice that WIN.INI changed: WM_WININICHANGE (wParam 0, lParam 0) sent to every top-level
// window of the machine, with a transcript line, since no window of the run shows it.

namespace scrx16 {

void BroadcastWinIniChange();

}  // namespace scrx16
