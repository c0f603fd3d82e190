/*
 * Forwards commands and close requests that arrive through a top-level registration to the window
 * it stands for.
 */
#include "setupsupport/shared_window.h"

namespace setupsupport {

// The handler captures this, so the object must stay at its address while registered.
SharedWindow::SharedWindow(w16::Window& window)
    : window_(window), registration_(window.text(), [this](const w16::WindowMessage& message) {
        return deliver(message);
      }) {}

void SharedWindow::RefreshTitle() { registration_.setTitle(window_.text()); }

std::int32_t SharedWindow::deliver(const w16::WindowMessage& message) {
  // Messages that arrive while the window is not created are dropped.
  if (!window_.isCreated()) return 0;
  if (message.message == w16::WM_COMMAND) {
    window_.onCommand(
        static_cast<int>(message.wParam & 0xFFFF),
        static_cast<int>((static_cast<std::uint32_t>(message.lParam) >> 16) & 0xFFFF));
  } else if (message.message == w16::WM_CLOSE) {
    window_.close();
  }
  return 0;
}

}  // namespace setupsupport
