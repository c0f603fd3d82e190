/*
 * Moves a window to an edge or the middle of the screen, choosing a mode for each axis separately.
 * The coordinate arithmetic is kept apart from the overload that reads the real window and screen
 * and then performs the move.
 */
#include "setupsupport/window_position.h"

#include "w16/core/environment.h"
#include "w16/ui/window.h"

namespace setupsupport {

namespace {

// The new start of one coordinate, or `start` itself for a mode that leaves it.
int placed(int start, int size, int screen, int mode) {
  // For size 200 on a screen of 640, mode 2 gives 420 and mode 3 gives 220.
  switch (mode) {
    case 1:
      return 20;
    case 2:
      return screen - size - 20;
    case 3:
      return (screen - size) / 2;
    default:
      return start;
  }
}

}  // namespace

WindowRect PositionWindow(WindowRect window, int screenWidth, int screenHeight, int xmode,
                          int ymode) {
  // Right and bottom count as inclusive here: 10 to 209 is 200 wide.
  const int width = window.right - window.left + 1;
  const int height = window.bottom - window.top + 1;
  const int left = placed(window.left, width, screenWidth, xmode);
  const int top = placed(window.top, height, screenHeight, ymode);
  return {left, top, left + (window.right - window.left), top + (window.bottom - window.top)};
}

void PositionWindow(w16::Window& window, int xmode, int ymode) {
  const w16::Rect& r = window.rect();
  const w16::ScreenSize screen = w16::screenSize();
  const WindowRect placed =
      PositionWindow({r.x, r.y, r.right(), r.bottom()}, screen.width, screen.height, xmode, ymode);
  // Only the position comes from the calculation; width and height are passed on unchanged.
  window.move({placed.left, placed.top, r.width, r.height});
}

}  // namespace setupsupport
