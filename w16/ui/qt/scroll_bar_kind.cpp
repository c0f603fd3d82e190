// Scroll bars: a QScrollBar. The user's actions only notify the model (Control::scroll with the
// SB_ code); the program moves the thumb, and until it does the thumb stays where it was.
#include <QScrollBar>

#include "w16/ui/constants.h"
#include "w16/ui/control.h"
#include "w16/ui/qt/control_kinds.h"
#include "w16/ui/qt/input_codes.h"
#include "w16/ui/qt/qt_view.h"

namespace w16::qt {

namespace {

QWidget* makeScrollBar(Control& control, QtView& view, QWidget* parent) {
  auto* bar = new QScrollBar(control.isVertical() ? Qt::Vertical : Qt::Horizontal, parent);
  QObject::connect(bar, &QScrollBar::actionTriggered, bar, [&control, &view, bar](int action) {
    if (view.syncing()) return;
    const int code = scrollCode(action);
    if (code < 0) return;
    view.noteInput();
    control.scroll(code, bar->sliderPosition());
    bar->setSliderPosition(control.scrollPosition());
  });
  QObject::connect(bar, &QScrollBar::sliderReleased, bar, [&control, &view, bar] {
    if (view.syncing()) return;
    view.noteInput();
    control.scroll(SB_THUMBPOSITION, bar->sliderPosition());
    control.scroll(SB_ENDSCROLL, control.scrollPosition());
  });
  return bar;
}

void syncScrollBar(Control& control, QWidget& widget) {
  auto* bar = qobject_cast<QScrollBar*>(&widget);
  if (bar == nullptr) return;
  bar->setRange(control.scrollMinimum(), control.scrollMaximum());
  bar->setValue(control.scrollPosition());
}

}  // namespace

ControlKind scrollBarKind() { return {makeScrollBar, syncScrollBar}; }

}  // namespace w16::qt
