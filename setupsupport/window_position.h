#pragma once
// Placement of windows on the screen by the modes of the setup scripts' dialogs and cue cards.

namespace w16 {
class Window;
}

namespace setupsupport {

struct WindowRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool operator==(const WindowRect&) const = default;
};

// The window moved on a screen of the given size, its size kept (width = right - left + 1,
// height = bottom - top + 1): x mode 1 puts the left edge at 20, 2 at screen width - width
// - 20, 3 at (screen width - width) / 2; y mode likewise with the height; mode 0 (or any
// other) leaves that coordinate.
WindowRect PositionWindow(WindowRect window, int screenWidth, int screenHeight, int xmode,
                          int ymode);

// Moves a window of the model on the machine's screen by these modes. Its rectangle is taken
// as the window rectangle Windows reports (right and bottom one past the last pixel), so the
// counted width and height are one more than the window's, as they always were.
void PositionWindow(w16::Window& window, int xmode, int ymode);

}  // namespace setupsupport
