/*
 * Lays out and paints the panes of a status bar model. Each paint asks paneRects() for the layout
 * afresh and takes the texts from the model, which is held by reference and so must outlive the
 * widget.
 */
#include "w16/ui/qt/status_bar_widget.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "w16/ui/qt/bevel.h"
#include "w16/ui/qt/qt_text.h"

namespace w16::qt {

StatusBarWidget::StatusBarWidget(const StatusBar& bar, QWidget* parent)
    : QWidget(parent), bar_(bar) {
  setFixedHeight(sizeHint().height());
}

QSize StatusBarWidget::sizeHint() const { return QSize(200, fontMetrics().height() + 8); }

std::vector<QRect> StatusBarWidget::paneRects() const {
  std::vector<QRect> rects(bar_.panes().size());
  int right = width() - 2;
  // Indicators go from the right edge inwards and pane 0 gets the rest. At width 200, an indicator
  // text 20 wide makes a pane of 28 at x 170, and pane 0 runs from 2 to 166.
  for (std::size_t i = bar_.panes().size(); i-- > 1;) {
    const int paneWidth = fontMetrics().horizontalAdvance(qtText(bar_.panes()[i].indicator)) + 8;
    rects[i] = QRect(right - paneWidth, 3, paneWidth, height() - 5);
    right -= paneWidth + 4;
  }
  if (!rects.empty()) rects[0] = QRect(2, 3, std::max(0, right - 2), height() - 5);
  return rects;
}

void StatusBarWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), kFace);
  painter.setPen(Qt::white);
  painter.drawLine(0, 0, width() - 1, 0);
  const auto rects = paneRects();
  for (std::size_t i = 0; i < rects.size(); ++i) {
    paintSunkenBox(painter, rects[i]);
    painter.setPen(Qt::black);
    painter.drawText(rects[i].adjusted(3, 0, -3, 0), Qt::AlignVCenter | Qt::AlignLeft,
                     qtText(bar_.panes()[i].text));
  }
}

}  // namespace w16::qt
