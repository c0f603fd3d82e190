/*
 * Lays out and paints a frame's client area and turns mouse drags over it into splitter moves. The
 * model holds the parts and their geometry: relayout places the toolbar and status bar widgets,
 * reports the new client size to the frame and asks for a repaint, and paintEvent reads the
 * splitter's place back from the frame. A press notes which bar was hit, each move passes the
 * position to the splitter and lays out again, and a release ends the drag.
 */
#include "w16/ui/qt/frame_client.h"

#include <QMouseEvent>
#include <QPainter>

#include "w16/ui/frame.h"
#include "w16/ui/qt/bevel.h"
#include "w16/ui/qt/qt_view.h"
#include "w16/ui/qt/status_bar_widget.h"
#include "w16/ui/qt/toolbar_widget.h"
#include "w16/ui/qt/window_input.h"

namespace w16::qt {

FrameClient::FrameClient(Frame& frame, QtView& view, QWidget* parent)
    : QWidget(parent), frame_(frame), view_(view) {}

// May be called again at any time: a widget is made only while its pointer is still null, so each
// part gets one. The explicit show() is needed because a child added to a parent that is already
// visible stays hidden.
void FrameClient::syncParts() {
  if (frame_.toolbar() != nullptr && toolbar_ == nullptr) {
    toolbar_ = new ToolbarWidget(
        *frame_.toolbar(),
        [this](int command) {
          view_.noteInput();
          frame_.menuCommand(command);
        },
        this);
    frame_.toolbar()->setChangeListener([this] { toolbar_->update(); });
    toolbar_->setHovered([this](int command) { frame_.menuSelect(command); });
    toolbar_->show();
  }
  if (frame_.statusBar() != nullptr && status_ == nullptr) {
    status_ = new StatusBarWidget(*frame_.statusBar(), this);
    frame_.statusBar()->setChangeListener([this] { status_->update(); });
    status_->show();
  }
  relayout();
}

void FrameClient::relayout() {
  if (toolbar_ != nullptr) {
    // The fixed height comes first, since Qt clamps setGeometry to the widget's minimum and
    // maximum size and would otherwise keep the old height.
    toolbar_->setFixedHeight(frame_.toolbar()->height());
    toolbar_->setGeometry(0, 0, width(), frame_.toolbar()->height());
  }
  if (status_ != nullptr)
    status_->setGeometry(0, height() - Frame::kStatusBarHeight, width(), Frame::kStatusBarHeight);
  // The frame gets the whole client size, with the toolbar and status bar areas included.
  frame_.clientMeasured(SIZE{width(), height()});
  update();
}

void FrameClient::resizeEvent(QResizeEvent*) {
  // The frame's own size first (the layout resizes the client before the frame hears of it).
  deliverGeometry(frame_, view_, *window());
  relayout();
}

void FrameClient::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), QColor(192, 192, 192));
  const RECT area = frame_.splitterRect();
  if (frame_.dialogBar() != nullptr && area.left > 0)
    painter.fillRect(QRect(area.left - Frame::kDialogBarBorder, area.top, Frame::kDialogBarBorder,
                           area.height()),
                     Qt::black);
  const StaticSplitter* splitter = frame_.splitter();
  if (splitter == nullptr) return;
  // The bars are relative to the splitter area: with area.left 100, a bar at left 50 is painted at
  // x 150.
  for (const StaticSplitter::Bar& bar : splitter->bars(SIZE{area.width(), area.height()})) {
    paintRaisedBox(painter,
                   QRect(area.left + bar.rect.left, area.top + bar.rect.top, bar.rect.width(),
                         bar.rect.height()),
                   false);
  }
}

void FrameClient::mousePressEvent(QMouseEvent* event) {
  const StaticSplitter* splitter = frame_.splitter();
  if (splitter == nullptr) return;
  const RECT area = frame_.splitterRect();
  // barAt wants y inside the splitter area: a press at y 130 with area.top 30 asks for 100. A
  // negative answer means no bar was hit and leaves dragging_ as it is.
  const int row = splitter->barAt(event->position().toPoint().y() - area.top,
                                  SIZE{area.width(), area.height()});
  if (row >= 0) dragging_ = row;
}

void FrameClient::mouseMoveEvent(QMouseEvent* event) {
  if (dragging_ < 0 || frame_.splitter() == nullptr) return;
  const RECT area = frame_.splitterRect();
  frame_.splitter()->dragBar(dragging_, event->position().toPoint().y() - area.top,
                             SIZE{area.width(), area.height()});
  relayout();
}

void FrameClient::mouseReleaseEvent(QMouseEvent*) { dragging_ = -1; }

}  // namespace w16::qt
