/*
 * Joins one model window to a Qt widget. Painting goes through the window's onPaint; mouse
 * buttons, scroll actions, moves, resizes and close requests go to the model, which decides what
 * happens. For a scroll view, syncScroll() copies the model's state back into the bars. The window
 * and the view are held by reference and must outlive the widget.
 */
#include "w16/ui/qt/window_widget.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <algorithm>

#include "w16/ui/dc_paint.h"
#include "w16/ui/qt/input_codes.h"
#include "w16/ui/qt/qt_dc.h"
#include "w16/ui/qt/qt_view.h"
#include "w16/ui/qt/title_bar.h"
#include "w16/ui/qt/window_input.h"
#include "w16/ui/scrollview.h"

namespace w16::qt {

void paintWindow(Window& window, QWidget& widget, QColor background) {
  QtDC dc(widget);
  dc.FillSolidRect(RECT{0, 0, widget.width(), widget.height()},
                   RGB(background.red(), background.green(), background.blue()));
  // A named local, so that it lives until onPaint returns.
  PaintTarget target(window, dc);
  window.onPaint();
}

WindowWidget::WindowWidget(Window& window, QtView& view, QWidget* parent)
    : QWidget(parent, parent == nullptr ? titleBarFlags(window.style(), Qt::Window) : Qt::Widget),
      window_(window),
      view_(view) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  // The bars exist only for a scroll view; syncScroll() makes the same test before using the
  // pointers. As children of the widget they are deleted with it.
  if (dynamic_cast<ScrollView*>(&window) != nullptr) {
    horizontal_ = new QScrollBar(Qt::Horizontal, this);
    vertical_ = new QScrollBar(Qt::Vertical, this);
    connectBar(horizontal_, true);
    connectBar(vertical_, false);
  }
}

void WindowWidget::syncScroll() {
  auto* scrollView = dynamic_cast<ScrollView*>(&window_);
  if (scrollView == nullptr) return;
  const ScrollState& state = scrollView->scrollState();
  const POINT maximum = state.maximumPosition();
  const POINT position = state.GetScrollPosition();
  const int thickness = ScrollView::kScrollBarSize;
  const bool needH = state.needsBar(ScrollState::Axis::Horizontal);
  const bool needV = state.needsBar(ScrollState::Axis::Vertical);
  horizontal_->setVisible(needH);
  vertical_->setVisible(needV);
  // Where both bars show, each stops short of the corner: with bars 16 thick, a widget 300 wide
  // has a horizontal bar of 284.
  horizontal_->setGeometry(0, height() - thickness, width() - (needV ? thickness : 0), thickness);
  vertical_->setGeometry(width() - thickness, 0, thickness, height() - (needH ? thickness : 0));
  // The range is set before the value, because Qt clamps a value to the current range. Setting
  // these does not emit actionTriggered, so a sync never comes back to the model as a user action.
  horizontal_->setRange(0, maximum.x);
  horizontal_->setPageStep(std::max(1, state.pageSize().cx));
  horizontal_->setSingleStep(std::max(1, state.lineSize().cx));
  horizontal_->setValue(position.x);
  vertical_->setRange(0, maximum.y);
  vertical_->setPageStep(std::max(1, state.pageSize().cy));
  vertical_->setSingleStep(std::max(1, state.lineSize().cy));
  vertical_->setValue(position.y);
}

void WindowWidget::paintEvent(QPaintEvent*) { paintWindow(window_, *this, Qt::white); }

void WindowWidget::resizeEvent(QResizeEvent*) {
  syncScroll();
  deliverGeometry(window_, view_, *this);
}

void WindowWidget::moveEvent(QMoveEvent*) { deliverGeometry(window_, view_, *this); }

void WindowWidget::mousePressEvent(QMouseEvent* event) {
  deliverMouseButton(window_, view_, *event, true);
}

void WindowWidget::mouseReleaseEvent(QMouseEvent* event) {
  deliverMouseButton(window_, view_, *event, false);
}

void WindowWidget::closeEvent(QCloseEvent* event) {
  // Ignoring the event keeps Qt from hiding the widget by itself; whether the window closes is
  // left to the model.
  event->ignore();
  if (isWindow() && !offersClose(window_.style())) return;
  view_.noteInput();
  window_.close();
}

void WindowWidget::connectBar(QScrollBar* bar, bool horizontal) {
  QObject::connect(bar, &QScrollBar::actionTriggered, this, [this, bar, horizontal](int action) {
    const int code = scrollCode(action);
    if (code < 0) return;
    view_.noteInput();
    // While actionTriggered is emitted, sliderPosition() already holds the new place but value()
    // still the old one.
    const int position = bar->sliderPosition();
    if (horizontal)
      window_.onHScroll(code, position, nullptr);
    else
      window_.onVScroll(code, position, nullptr);
  });
}

}  // namespace w16::qt
