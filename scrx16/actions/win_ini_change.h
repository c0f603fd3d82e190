#pragma once
// The notices that the system's settings changed, sent to every top-level window of the machine
// with a transcript line, since no window of the run shows them: WM_WININICHANGE (WIN.INI) and
// WM_FONTCHANGE (the fonts), both with wParam 0 and lParam 0.

namespace scrx16 {

void BroadcastWinIniChange();
void BroadcastFontChange();

}  // namespace scrx16
