#pragma once
// Where a window that goes with a dialog stands (the trend beside the live display, the frame
// list beside the line monitor): to the right of the dialog, and of the main window when that
// stands beside it too (it would cover the window's corner), kept on the screen.

#include "w16/ui/window.h"

namespace kvtx {

w16::Point besideDialog(const w16::Window& dialog, int width);

}  // namespace kvtx
