/*
 * Keeps the full-screen main window and paints a gradient with the current backdrop object over
 * it. SetBackdrop changes the object and requests a repaint; onPaint then draws from the bitmaps
 * already prepared in view_.
 */
#include "scrx16/actions/backdrop_window.h"

#include <string>

#include "scrx16/actions/copy_window.h"
#include "w16/core/environment.h"
#include "w16/ui/constants.h"
#include "w16/ui/dc_paint.h"
#include "w16/ui/text_encoding.h"

namespace scrx16 {

// Destroying here lets onDestroy run while view_ still exists; in the base destructor the override
// would no longer be reached.
BackdropWindow::~BackdropWindow() { destroy(); }

bool BackdropWindow::create(std::string_view caption) {
  const w16::ScreenSize screen = w16::screenSize();
  w16::WindowDescription description;
  description.text = w16::ansiToUtf8(caption);
  description.style = w16::WS_CAPTION;
  description.rect = {0, 0, screen.width, screen.height};
  description.name = std::string(kName);
  return w16::Window::create(description);
}

Code BackdropWindow::SetBackdrop(std::string_view name) {
  setText(w16::ansiToUtf8(run_.GetVariable("CAPTION")));
  view_.setObjectName(name);
  // The old bitmaps go before the new ones load, and an empty name stops at this point with
  // nothing to show.
  view_.Release();
  const Code result = name.empty() ? kOk : view_.Prepare(run_, *this);
  invalidate();
  return result;
}

void BackdropWindow::onPaint() {
  if (!isVisible()) return;
  w16::PaintDC paint(*this);
  w16::DC& dc = paint.dc();
  // Bands of client height / 256 + 1 pixels, blue from 255 down by one a band.
  const w16::SIZE client = ClientSize(*this);
  // A height of 600 gives bands of 3 pixels and 201 steps, from blue 255 down to 55. The division
  // keeps the steps at 256 or fewer, so blue does not fall below 0.
  const int band = client.cy / 256 + 1;
  int blue = 255;
  for (int top = 0; top <= client.cy; top += band, --blue)
    dc.FillSolidRect({0, top, client.cx, top + band}, w16::RGB(0, 0, blue));
  view_.Paint(run_, dc, *this);
}

void BackdropWindow::onSetFocus(w16::Window*) {
  if (copyWindow_ != nullptr && copyWindow_->isCreated()) copyWindow_->takeFocus();
}

void BackdropWindow::onDestroy() { view_.Release(); }

}  // namespace scrx16
