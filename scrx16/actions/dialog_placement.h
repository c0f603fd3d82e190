#pragma once
// Where the built-in dialogs and the file-copy window open: one rule per run, set by
// CENTREDIALOG( and POSITIONDIALOG( outside an object definition. The modes per axis are
// 0 (the explicit position when one is set, else where the template puts it), 1 (near the
// left / top), 2 (near the right / bottom) and 3 (centred), all on the main window.

#include "scrx16/engine/interpreter.h"

namespace w16 {
class Window;
}

namespace scrx16 {

struct DialogPlacement : RunState {
  int xMode = 3;
  int yMode = 3;
  int x = -1;  // -1: none
  int y = -1;

  // Moves the window by the rule. Its size grows by one pixel each way, as MoveWindow with the
  // window rectangle's right - left + 1 always made it.
  void place(w16::Window& window) const;
};

}  // namespace scrx16
