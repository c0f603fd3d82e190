#pragma once
// The interpreter's main window: a frame over the whole screen with a caption bar (no system
// menu, no sizing border), hidden until a script shows a backdrop in it. It is the application's
// main window, the owner of the interpreter's dialogs and message boxes. It lives in this
// program's window model only: other programs of the root never find it by its title, so the
// bootstrap's "Setup" window stays the only one HIDESETUP() and the command line look for.

#include <string_view>

#include "w16/ui/window.h"

namespace scrx16 {

class BackdropWindow : public w16::Window {
 public:
  // The transcript's and UI scripts' name of the window.
  static constexpr std::string_view kName = "main";

  // Creates the window over the screen with `caption`, not shown.
  bool create(std::string_view caption);
};

}  // namespace scrx16
