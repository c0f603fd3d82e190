/*
 * Computes the top-left corner for a window of the given width beside a dialog.
 */
#include "kvtx/shell/companion_place.h"

#include <algorithm>

#include "w16/core/environment.h"
#include "w16/ui/ui.h"

namespace kvtx {

namespace {

constexpr int kGap = 8;

}  // namespace

w16::Point besideDialog(const w16::Window& dialog, int width) {
  const w16::Rect& r = dialog.rect();
  const w16::ScreenSize screen = w16::screenSize();
  int right = r.right() + kGap;
  // The main window counts only when its vertical span overlaps the dialog's.
  if (const w16::Window* main = w16::ui::mainWindow())
    if (main->rect().y < r.bottom() && main->rect().bottom() > r.y)
      right = std::max(right, main->rect().right() + kGap);
  // With right at 608, width 300 and a screen of 800, x becomes 500.
  const int x = right + width <= screen.width ? right : std::max(0, screen.width - width);
  return {x, std::max(0, r.y)};
}

}  // namespace kvtx
