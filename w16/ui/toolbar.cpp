/*
 * Holds the buttons of a toolbar and works out where each one and its image lie. Setters notify
 * the listener; the geometry is computed from the current sizes at each call, so it needs no
 * refresh.
 */
#include "w16/ui/toolbar.h"

#include <algorithm>

namespace w16 {

void Toolbar::SetButtons(const std::vector<int>& commands) {
  buttons_.clear();
  int image = 0;
  for (const int command : commands) {
    Button button;
    button.command = command;
    // Separators use up no image: commands {5, 0, 7} get images 0, -1 and 1.
    if (command != ID_SEPARATOR) button.image = image++;
    buttons_.push_back(button);
  }
  changed();
}

void Toolbar::SetSizes(SIZE button, SIZE image) {
  buttonSize_ = button;
  imageSize_ = image;
  changed();
}

void Toolbar::SetHeight(int height) {
  height_ = height;
  changed();
}

int Toolbar::height() const { return height_ > 0 ? height_ : buttonSize_.cy + 2 * kGap + 4; }

std::vector<RECT> Toolbar::buttonRects() const {
  std::vector<RECT> rects;
  int x = kGap + 4;
  // With the default sizes the height is 22 + 2 + 4 = 28 and top is 3; the first button spans x 5
  // to 29.
  const int top = std::max(kGap, (height() - buttonSize_.cy) / 2);
  for (const Button& button : buttons_) {
    const int width = button.command == ID_SEPARATOR ? kSeparatorWidth : buttonSize_.cx;
    rects.push_back(RECT{x, top, x + width, top + buttonSize_.cy});
    x += width + (button.command == ID_SEPARATOR ? 0 : kGap - 1);
  }
  return rects;
}

RECT Toolbar::imageRect(std::size_t index) const {
  if (index >= buttons_.size() || buttons_[index].image < 0 || !bitmap_) return {};
  const int left = buttons_[index].image * imageSize_.cx;
  // An image that would reach past the bitmap's right edge counts as missing.
  if (left + imageSize_.cx > bitmap_->width()) return {};
  return RECT{left, 0, left + imageSize_.cx, std::min(imageSize_.cy, bitmap_->height())};
}

void Toolbar::updateStates(const std::function<bool(int command)>& handled) {
  bool any = false;
  for (Button& button : buttons_) {
    if (button.command == ID_SEPARATOR) continue;
    const bool enabled = handled(button.command);
    if (button.enabled != enabled) {
      button.enabled = enabled;
      any = true;
    }
  }
  if (any) changed();
}

void Toolbar::changed() {
  if (listener_) listener_();
}

}  // namespace w16
