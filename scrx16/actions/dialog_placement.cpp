/*
 * Works out a window's left and top separately, each from the mode of its own axis, then moves and
 * repaints the window. The right and bottom limits are the main window's, or the screen's when
 * there is no main window.
 */
#include "scrx16/actions/dialog_placement.h"

#include "w16/core/environment.h"
#include "w16/ui/system_metrics.h"
#include "w16/ui/ui.h"
#include "w16/ui/window.h"

namespace scrx16 {

void DialogPlacement::place(w16::Window& window) const {
  const w16::Rect& rect = window.rect();
  const w16::Window* main = w16::ui::mainWindow();
  const w16::ScreenSize screen = w16::screenSize();
  const int right = main ? main->rect().right() : screen.width;
  const int bottom = main ? main->rect().bottom() : screen.height;
  const int width = rect.width;
  const int height = rect.height;

  int left = rect.x;
  switch (xMode) {
    case 0:
      if (x != -1) left = x;
      break;
    case 1:
      left = 20;
      break;
    case 2:
      // With right 640 and width 300 left is 319; the window, grown to 301, ends at 620 and leaves
      // 20 pixels free.
      left = right - width - 21;
      break;
    case 3:
      left = (right - width - 1) / 2;
      break;
    default:
      break;
  }
  int top = rect.y;
  switch (yMode) {
    case 0:
      if (y != -1) top = y;
      break;
    case 1:
      top = w16::GetSystemMetrics(w16::SM_CYCAPTION) + 20;
      break;
    case 2:
      top = bottom - height - 21;
      break;
    case 3:
      top = (bottom - height - 1) / 2;
      break;
    default:
      break;
  }
  window.move({left, top, width + 1, height + 1});
  window.invalidate();
}

}  // namespace scrx16
