#pragma once
// A plain window of the model (a frame's view, a program's own child window, a top-level
// window): painted through its onPaint; a scroll view gets its scroll bars, whose actions go to
// the window as the model's notifications, as do the mouse buttons, and the moves and size
// changes the user makes to a top-level one.

#include <QColor>
#include <QWidget>

class QScrollBar;

namespace w16 {
class Window;
}

namespace w16::qt {

class QtView;

// Paints a window of the model through its onPaint on `widget`, over the background colour.
void paintWindow(Window& window, QWidget& widget, QColor background);

class WindowWidget : public QWidget {
 public:
  WindowWidget(Window& window, QtView& view, QWidget* parent);

  // Shows the scroll state of a scroll view (bars, range, page, position).
  void syncScroll();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void connectBar(QScrollBar* bar, bool horizontal);

  Window& window_;
  QtView& view_;
  QScrollBar* horizontal_ = nullptr;
  QScrollBar* vertical_ = nullptr;
};

}  // namespace w16::qt
