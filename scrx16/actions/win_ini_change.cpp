/*
 * Broadcasts system-wide change notices, writing each to the transcript before sending it.
 */
#include "scrx16/actions/win_ini_change.h"

#include <string>
#include <string_view>

#include "w16/core/font_resources.h"
#include "w16/core/transcript.h"
#include "w16/core/window_registry.h"

namespace scrx16 {

namespace {

// The name serves only the transcript, so each caller must pass the one that matches its message
// number.
void broadcast(unsigned message, std::string_view name) {
  w16::transcript::write("message broadcast " + std::string(name) + " 0 0");
  w16::SendMessage(w16::HWND_BROADCAST, message, 0, 0);
}

}  // namespace

void BroadcastWinIniChange() { broadcast(w16::WM_WININICHANGE, "WM_WININICHANGE"); }

void BroadcastFontChange() { broadcast(w16::WM_FONTCHANGE, "WM_FONTCHANGE"); }

}  // namespace scrx16
