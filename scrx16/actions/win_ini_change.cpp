#include "scrx16/actions/win_ini_change.h"

#include "w16/core/transcript.h"
#include "w16/core/window_registry.h"

namespace scrx16 {

void BroadcastWinIniChange() {
  w16::transcript::write("message broadcast WM_WININICHANGE 0 0");
  w16::SendMessage(w16::HWND_BROADCAST, w16::WM_WININICHANGE, 0, 0);
}

}  // namespace scrx16
