/*
 * Paints the buttons of a toolbar model and turns mouse events into command callbacks. Painting
 * and hit testing both take their rectangles from the model, so what is drawn and what is
 * clickable agree. A press only remembers the button's index; the command is reported on release,
 * if the mouse is still over that button. The model is held by reference and must outlive the
 * widget.
 */
#include "w16/ui/qt/toolbar_widget.h"

#include <QMouseEvent>
#include <QPainter>

#include "w16/ui/qt/bevel.h"
#include "w16/ui/qt/qt_dc.h"

namespace w16::qt {

ToolbarWidget::ToolbarWidget(const Toolbar& toolbar, std::function<void(int)> clicked,
                             QWidget* parent)
    : QWidget(parent), toolbar_(toolbar), clicked_(std::move(clicked)) {
  setFixedHeight(toolbar_.height());
  // Qt no longer erases the background first, so paintEvent has to cover the whole widget, as its
  // first fillRect does.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Without tracking, Qt sends move events only while a mouse button is held, and hovering would
  // go unnoticed.
  setMouseTracking(true);
}

void ToolbarWidget::hover(int command) {
  // Mouse moves within one button repeat its command; the callback hears only changes.
  if (command == hoveredCommand_) return;
  hoveredCommand_ = command;
  if (hovered_) hovered_(command);
}

void ToolbarWidget::mouseMoveEvent(QMouseEvent* event) {
  const int index = buttonAt(event->position().toPoint());
  hover(index < 0 ? 0 : toolbar_.buttons()[static_cast<std::size_t>(index)].command);
}

void ToolbarWidget::leaveEvent(QEvent*) { hover(0); }

QSize ToolbarWidget::sizeHint() const {
  const auto rects = toolbar_.buttonRects();
  const int width = rects.empty() ? 0 : rects.back().right + Toolbar::kGap;
  return QSize(width, toolbar_.height());
}

int ToolbarWidget::buttonAt(QPoint point) const {
  const auto rects = toolbar_.buttonRects();
  for (std::size_t i = 0; i < rects.size(); ++i) {
    const RECT& r = rects[i];
    // Right and bottom edges are exclusive: a button from 8 to 32 is hit at x 31 but not at 32.
    // Separators count as no button.
    if (toolbar_.buttons()[i].command != ID_SEPARATOR && point.x() >= r.left &&
        point.x() < r.right && point.y() >= r.top && point.y() < r.bottom)
      return static_cast<int>(i);
  }
  return -1;
}

void ToolbarWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), kFace);
  painter.setPen(Qt::white);
  painter.drawLine(0, 0, width() - 1, 0);
  painter.setPen(kShadow);
  painter.drawLine(0, height() - 1, width() - 1, height() - 1);
  const QImage strip = toolbar_.bitmap() ? toQImage(*toolbar_.bitmap()) : QImage();
  const auto rects = toolbar_.buttonRects();
  for (std::size_t i = 0; i < rects.size(); ++i) {
    const Toolbar::Button& button = toolbar_.buttons()[i];
    if (button.command == ID_SEPARATOR) continue;
    const RECT& r = rects[i];
    const QRect box(r.left, r.top, r.width(), r.height());
    const bool down = static_cast<int>(i) == pressed_ || button.checked;
    paintRaisedBox(painter, box, down);
    const RECT source = toolbar_.imageRect(i);
    if (source.isEmpty() || strip.isNull()) continue;
    QImage image = strip.copy(source.left, source.top, source.width(), source.height());
    if (!button.enabled) {
      // Greyed as the framework draws a disabled button: whatever is neither the face colour
      // nor white is drawn in the shadow colour, with a white copy one pixel down and right.
      const auto drawn = [&](int x, int y) {
        // The mask drops the alpha byte, so pixels are compared by colour alone.
        const QRgb pixel = image.pixel(x, y) & 0xFFFFFF;
        return pixel != (kFace.rgb() & 0xFFFFFF) && pixel != 0xFFFFFF;
      };
      QImage grey(image.size(), QImage::Format_RGB32);
      grey.fill(kFace);
      for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
          if (!drawn(x, y)) continue;
          // The white copy goes only onto pixels that are not drawn themselves, so the next pass
          // cannot overwrite it. The bounds test keeps x + 1 and y + 1 inside the image.
          if (x + 1 < image.width() && y + 1 < image.height() && !drawn(x + 1, y + 1))
            grey.setPixel(x + 1, y + 1, qRgb(255, 255, 255));
        }
      }
      for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
          if (drawn(x, y)) grey.setPixel(x, y, kShadow.rgb());
      image = grey;
    }
    // Centred, and moved one pixel right and down while the button is down: a 16 pixel image in a
    // 24 pixel box starts at 4, or at 5 when pressed or checked.
    const QPoint at(box.left() + (box.width() - image.width()) / 2 + (down ? 1 : 0),
                    box.top() + (box.height() - image.height()) / 2 + (down ? 1 : 0));
    painter.drawImage(at, image);
  }
}

void ToolbarWidget::mousePressEvent(QMouseEvent* event) {
  const int index = buttonAt(event->position().toPoint());
  if (index >= 0 && toolbar_.buttons()[static_cast<std::size_t>(index)].enabled) {
    pressed_ = index;
    update();
  }
}

void ToolbarWidget::mouseReleaseEvent(QMouseEvent* event) {
  // The pressed state is cleared before the callback runs, so the button does not stay down while
  // the command is carried out, and a release elsewhere cancels the click.
  const int pressed = pressed_;
  pressed_ = -1;
  update();
  if (pressed >= 0 && buttonAt(event->position().toPoint()) == pressed && clicked_)
    clicked_(toolbar_.buttons()[static_cast<std::size_t>(pressed)].command);
}

}  // namespace w16::qt
