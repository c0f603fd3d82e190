#include "w16/ui/qt/bevel.h"

#include <QPainter>

namespace w16::qt {

void paintRaisedBox(QPainter& painter, const QRect& rect, bool pressed) {
  painter.fillRect(rect, kFace);
  const QColor topLeft = pressed ? kShadow : Qt::white;
  const QColor bottomRight = pressed ? Qt::white : kShadow;
  painter.setPen(Qt::black);
  painter.drawRect(rect.adjusted(0, 0, -1, -1));
  const QRect inner = rect.adjusted(1, 1, -2, -2);
  painter.setPen(topLeft);
  painter.drawLine(inner.topLeft(), inner.topRight());
  painter.drawLine(inner.topLeft(), inner.bottomLeft());
  painter.setPen(bottomRight);
  painter.drawLine(inner.bottomLeft(), inner.bottomRight());
  painter.drawLine(inner.topRight(), inner.bottomRight());
}

void paintSunkenBox(QPainter& painter, const QRect& rect) {
  painter.setPen(kShadow);
  painter.drawLine(rect.topLeft(), rect.topRight());
  painter.drawLine(rect.topLeft(), rect.bottomLeft());
  painter.setPen(Qt::white);
  painter.drawLine(rect.bottomLeft(), rect.bottomRight());
  painter.drawLine(rect.topRight(), rect.bottomRight());
}

}  // namespace w16::qt
