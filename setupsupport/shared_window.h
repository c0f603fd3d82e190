#pragma once
// A window of the model made visible to the other programs of the root: they find it by its
// title (FindWindow) and command it (SendMessage / PostMessage of WM_COMMAND, WM_CLOSE). This is
// how SETUP's "Setup" window is found and closed by SCRX16. The object must end before the
// window it shares is destroyed.

#include <cstdint>

#include "w16/core/window_registry.h"
#include "w16/ui/window.h"

namespace setupsupport {

class SharedWindow {
 public:
  // Registers the window under its current text; WM_COMMAND becomes onCommand(wParam,
  // HIWORD(lParam)), WM_CLOSE becomes close().
  explicit SharedWindow(w16::Window& window);
  // Registers the window's text again after it changed.
  void RefreshTitle();
  w16::WindowRef Ref() const { return registration_.ref(); }

 private:
  std::int32_t deliver(const w16::WindowMessage& message);

  w16::Window& window_;
  w16::TopLevelWindow registration_;
};

}  // namespace setupsupport
