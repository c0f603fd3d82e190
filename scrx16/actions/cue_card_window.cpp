/*
 * Shows a cue card through an ObjectView, which create prepares, onPaint draws from and onDestroy
 * releases.
 */
#include "scrx16/actions/cue_card_window.h"

#include "setupsupport/window_position.h"
#include "w16/ui/constants.h"
#include "w16/ui/dc_paint.h"

namespace scrx16 {

CueCardWindow::CueCardWindow(Interpreter& run, std::string_view shownName)
    : run_(run), shownName_(shownName) {}

// Destroyed here, while view_ and this class's onDestroy still exist; a base destructor could no
// longer reach either.
CueCardWindow::~CueCardWindow() { destroy(); }

bool CueCardWindow::create(w16::Window& parent, const UserObject& object) {
  // The rectangle x, y to x + width - 1, y + height - 1, as the window was always created.
  w16::WindowDescription description;
  description.style = w16::WS_CHILD;
  description.rect = {object.x, object.y, object.width - 1, object.height - 1};
  if (!w16::Window::create(description, &parent)) return false;
  view_.setObjectName(shownName_);
  view_.Prepare(run_, *this);
  setupsupport::PositionWindow(*this, object.xMode, object.yMode);
  // Shown only after loading and placing, so the card does not appear first at its unadjusted
  // position.
  show(true);
  invalidate();
  return true;
}

void CueCardWindow::onPaint() {
  w16::PaintDC paint(*this);
  view_.Paint(run_, paint.dc(), *this);
}

void CueCardWindow::onDestroy() { view_.Release(); }

}  // namespace scrx16
