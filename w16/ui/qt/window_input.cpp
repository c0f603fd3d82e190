#include "w16/ui/qt/window_input.h"

#include <QMouseEvent>
#include <QWidget>
#include <optional>

#include "w16/ui/qt/qt_view.h"
#include "w16/ui/window.h"

namespace w16::qt {

namespace {

std::optional<MouseButton> modelButton(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton:
      return MouseButton::Left;
    case Qt::RightButton:
      return MouseButton::Right;
    case Qt::MiddleButton:
      return MouseButton::Middle;
    default:
      return std::nullopt;
  }
}

}  // namespace

bool deliverMouseButton(Window& window, QtView& view, const QMouseEvent& event, bool down) {
  const auto button = modelButton(event.button());
  if (!button) return false;
  view.noteInput();
  const QPoint at = event.position().toPoint();
  return window.mouseButton(*button, down, Point{at.x(), at.y()});
}

void deliverGeometry(Window& window, QtView& view, const QWidget& widget) {
  // The view's own placing of a widget is the model's already.
  if (window.parent() != nullptr || !widget.isVisible() || view.syncing()) return;
  const Rect& model = window.rect();
  if (widget.x() != model.x || widget.y() != model.y) {
    view.noteInput();
    window.moveByUser(Point{widget.x(), widget.y()});
  }
  if (widget.width() != model.width || widget.height() != model.height) {
    view.noteInput();
    window.resizeByUser(Size{widget.width(), widget.height()});
  }
}

}  // namespace w16::qt
