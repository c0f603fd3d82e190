#pragma once
// Placement of windows on the screen by the modes of the setup scripts' dialogs and cue cards.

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

}  // namespace setupsupport
