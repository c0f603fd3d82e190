#include "w16/ui/qt/window_input.h"

#include <QDateTime>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QVariant>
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

namespace {

// How long a place the view gave a window is awaited: the window manager frames the window
// and reports passing places (0,0 in its frame) before it reports the one it gives.
constexpr int kPlacementSettleMs = 500;
constexpr const char* kAwaitedUntil = "w16AwaitedPlacementUntil";

bool hasModelGeometry(const Window& window, const QWidget& widget) {
  const Rect& model = window.rect();
  return widget.geometry() == QRect(model.x, model.y, model.width, model.height);
}

}  // namespace

void awaitPlacement(Window& window, QtView& view, QWidget& widget) {
  if (window.parent() != nullptr) return;
  widget.setProperty(kAwaitedUntil, QDateTime::currentMSecsSinceEpoch() + kPlacementSettleMs);
  // Where the window manager put it in the end, if it never reported the place asked for.
  QTimer::singleShot(kPlacementSettleMs + 1, &widget, [&view, target = QPointer<QWidget>(&widget)] {
    if (target == nullptr) return;
    if (Window* shown = view.windowFor(target)) deliverGeometry(*shown, view, *target);
  });
}

void deliverGeometry(Window& window, QtView& view, QWidget& widget) {
  // The view's own placing of a widget is the model's already.
  if (window.parent() != nullptr || !widget.isVisible() || view.syncing()) return;
  const QVariant awaited = widget.property(kAwaitedUntil);
  if (awaited.isValid()) {
    // Until the window manager reports the place the view asked for (or gives up on it), what
    // it reports is no move of the user's.
    if (!hasModelGeometry(window, widget) &&
        QDateTime::currentMSecsSinceEpoch() < awaited.toLongLong())
      return;
    widget.setProperty(kAwaitedUntil, QVariant());
  }
  const Rect& model = window.rect();
  const QRect area = widget.geometry();
  if (area.x() != model.x || area.y() != model.y) {
    view.noteInput();
    window.moveByUser(Point{area.x(), area.y()});
  }
  if (area.width() != model.width || area.height() != model.height) {
    view.noteInput();
    window.resizeByUser(Size{area.width(), area.height()});
    // Painted already, maybe for the size the model had (a size taken after the wait for the
    // window manager): painted again for the one it has now.
    widget.update();
  }
}

}  // namespace w16::qt
