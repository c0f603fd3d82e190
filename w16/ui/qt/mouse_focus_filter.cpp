/*
 * Carries keyboard focus gained by a mouse click from Qt's widget over to the model's control.
 * Every path returns false, so the widget still gets the event.
 */
#include "w16/ui/qt/mouse_focus_filter.h"

#include <QFocusEvent>
#include <QWidget>

#include "w16/core/transcript.h"
#include "w16/ui/control.h"
#include "w16/ui/qt/qt_view.h"
#include "w16/ui/ui.h"

namespace w16::qt {

bool MouseFocusFilter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::FocusIn || view_.syncing() ||
      static_cast<QFocusEvent*>(event)->reason() != Qt::MouseFocusReason)
    return false;
  auto* control = dynamic_cast<Control*>(view_.windowFor(qobject_cast<QWidget*>(watched)));
  // A control that already has the model's focus writes no second transcript line.
  if (control == nullptr || !control->takesFocus() || ui::focusWindow() == control) return false;
  view_.noteInput();
  transcript::write("input focus " + control->path());
  control->setFocus();
  return false;
}

}  // namespace w16::qt
