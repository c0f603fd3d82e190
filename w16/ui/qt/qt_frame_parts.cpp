/*
 * Shows the model's menu, toolbar and status bar as Qt widgets with 3D edges. Menus are copied
 * into Qt actions when filled, whereas the toolbar and status bar read their model object at each
 * paint and keep only a reference to it, so that object must outlive the widget. User input leaves
 * through callbacks that carry command ids. An id of 0 in a hover callback means that nothing is
 * pointed at.
 */
#include "w16/ui/qt/qt_frame_parts.h"

#include <QAction>
#include <QFontMetrics>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>

#include "w16/ui/qt/qt_dc.h"

namespace w16::qt {

namespace {

const QColor kFace(192, 192, 192);
const QColor kShadow(128, 128, 128);

QString qtText(const std::string& text) { return QString::fromStdString(text); }

// Calls itself for nested popups, so a submenu reports to the same callbacks as its parent. The
// lambdas hold copies of the callbacks and the id, as they run long after `items` and the caller's
// struct may have gone.
void addItems(QMenu& menu, const std::vector<Menu::Item>& items, const MenuCallbacks& callbacks) {
  for (const Menu::Item& item : items) {
    if (item.separator) {
      menu.addSeparator();
      continue;
    }
    if (item.popup) {
      QMenu* popup = menu.addMenu(qtText(menuItemLabel(item.text)));
      popup->setEnabled(!item.grayed);
      addItems(*popup, item.items, callbacks);
      continue;
    }
    QAction* action = menu.addAction(qtText(menuItemLabel(item.text)));
    const std::string shortcut = menuItemShortcut(item.text);
    if (!shortcut.empty()) {
      // Shown in the accelerator column only; the frame's accelerator table does the work.
      action->setShortcut(QKeySequence(qtText(shortcut)));
      action->setShortcutContext(Qt::WidgetShortcut);
    }
    // An item without a check stays uncheckable, otherwise Qt would put a mark on it when clicked.
    action->setCheckable(item.checked);
    action->setChecked(item.checked);
    action->setEnabled(!item.grayed);
    const int id = item.id;
    QObject::connect(action, &QAction::triggered, &menu, [callbacks, id] {
      if (callbacks.chosen) callbacks.chosen(id);
    });
    QObject::connect(action, &QAction::hovered, &menu, [callbacks, id] {
      if (callbacks.hovered) callbacks.hovered(id);
    });
  }
}

}  // namespace

void paintRaisedBox(QPainter& painter, const QRect& rect, bool pressed) {
  painter.fillRect(rect, kFace);
  const QColor topLeft = pressed ? kShadow : Qt::white;
  const QColor bottomRight = pressed ? Qt::white : kShadow;
  painter.setPen(Qt::black);
  // drawRect reaches one pixel past the width, so the rectangle is shrunk by one: a box 10 wide
  // has its outline at columns 0 and 9.
  painter.drawRect(rect.adjusted(0, 0, -1, -1));
  const QRect inner = rect.adjusted(1, 1, -2, -2);
  painter.setPen(topLeft);
  painter.drawLine(inner.topLeft(), inner.topRight());
  painter.drawLine(inner.topLeft(), inner.bottomLeft());
  // Drawn second, so this colour takes the two corners that both pairs of lines share.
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

void fillMenuBar(QMenuBar& bar, const Menu& menu, const MenuCallbacks& callbacks) {
  // The bar is built anew each time, so a second call does not add the entries twice.
  bar.clear();
  for (std::size_t index = 0; index < menu.items().size(); ++index) {
    const Menu::Item& item = menu.items()[index];
    if (!item.popup) {
      QAction* action = bar.addAction(qtText(menuItemLabel(item.text)));
      const int id = item.id;
      QObject::connect(action, &QAction::triggered, &bar, [callbacks, id] {
        if (callbacks.chosen) callbacks.chosen(id);
      });
      continue;
    }
    QMenu* popup = bar.addMenu(qtText(menuItemLabel(item.text)));
    addItems(*popup, item.items, callbacks);
    // `index` is the place in menu.items() with plain items counted: after a popup and a plain
    // item, the next popup reports 2.
    QObject::connect(popup, &QMenu::aboutToShow, &bar, [callbacks, index] {
      if (callbacks.aboutToShow) callbacks.aboutToShow(index);
    });
    // Closing a popup reports 0, so the prompt of the last item pointed at does not stay.
    QObject::connect(popup, &QMenu::aboutToHide, &bar, [callbacks] {
      if (callbacks.hovered) callbacks.hovered(0);
    });
  }
}

// --- toolbar

ToolbarWidget::ToolbarWidget(const Toolbar& toolbar, std::function<void(int)> clicked,
                             QWidget* parent)
    : QWidget(parent), toolbar_(toolbar), clicked_(std::move(clicked)) {
  setFixedHeight(toolbar_.height());
  // Qt no longer clears the background before painting, so paintEvent has to fill the whole
  // widget.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Without tracking, Qt sends move events only while a button is held, and hovering would go
  // unnoticed.
  setMouseTracking(true);
}

// Reports changes only, so moving about within one button calls the callback once.
void ToolbarWidget::hover(int command) {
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

// Relies on buttonRects() and buttons() having the same order. Right and bottom edges are
// exclusive, so a button from 10 to 34 owns x 10 to 33. Separators are passed over and give -1,
// like the empty area.
int ToolbarWidget::buttonAt(QPoint point) const {
  const auto rects = toolbar_.buttonRects();
  for (std::size_t i = 0; i < rects.size(); ++i) {
    const RECT& r = rects[i];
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
        // The alpha byte is masked off so that only the colour is compared.
        const QRgb pixel = image.pixel(x, y) & 0xFFFFFF;
        return pixel != (kFace.rgb() & 0xFFFFFF) && pixel != 0xFFFFFF;
      };
      QImage grey(image.size(), QImage::Format_RGB32);
      grey.fill(kFace);
      for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
          if (!drawn(x, y)) continue;
          // White goes only where the picture itself has nothing. A lone pixel at (3,3) turns grey
          // with white at (4,4); if (4,4) is drawn too, it gets no white.
          if (x + 1 < image.width() && y + 1 < image.height() && !drawn(x + 1, y + 1))
            grey.setPixel(x + 1, y + 1, qRgb(255, 255, 255));
        }
      }
      for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
          if (drawn(x, y)) grey.setPixel(x, y, kShadow.rgb());
      image = grey;
    }
    // Centres the image and shifts it by one when down: a 16 wide image in a 24 wide box starts at
    // 4, or at 5 when pressed.
    const QPoint at(box.left() + (box.width() - image.width()) / 2 + (down ? 1 : 0),
                    box.top() + (box.height() - image.height()) / 2 + (down ? 1 : 0));
    painter.drawImage(at, image);
  }
}

void ToolbarWidget::mousePressEvent(QMouseEvent* event) {
  const int index = buttonAt(event->position().toPoint());
  // A press on a disabled button leaves pressed_ at -1, so the release that follows does nothing.
  if (index >= 0 && toolbar_.buttons()[static_cast<std::size_t>(index)].enabled) {
    pressed_ = index;
    update();
  }
}

void ToolbarWidget::mouseReleaseEvent(QMouseEvent* event) {
  const int pressed = pressed_;
  // Cleared before the callback runs, so the button is already up whatever the command does.
  pressed_ = -1;
  update();
  // The click counts only if the release is over the button that was pressed; dragging off it
  // cancels.
  if (pressed >= 0 && buttonAt(event->position().toPoint()) == pressed && clicked_)
    clicked_(toolbar_.buttons()[static_cast<std::size_t>(pressed)].command);
}

// --- status bar

StatusBarWidget::StatusBarWidget(const StatusBar& bar, QWidget* parent)
    : QWidget(parent), bar_(bar) {
  setFixedHeight(sizeHint().height());
}

QSize StatusBarWidget::sizeHint() const { return QSize(200, fontMetrics().height() + 8); }

// Lays out the indicator panes from the right edge and gives the message pane the rest. In a bar
// 400 wide, one indicator of 22 pixels gets a pane of 30 at x 368, and the message pane runs from
// 2 with a width of 362.
std::vector<QRect> StatusBarWidget::paneRects() const {
  std::vector<QRect> rects(bar_.panes().size());
  int right = width() - 2;
  // Counts down to index 1 and leaves out pane 0; with no panes or just one the body does not run.
  for (std::size_t i = bar_.panes().size(); i-- > 1;) {
    // The width comes from the indicator, not the text now shown, so panes keep their place when
    // their text goes blank.
    const int paneWidth = fontMetrics().horizontalAdvance(qtText(bar_.panes()[i].indicator)) + 8;
    rects[i] = QRect(right - paneWidth, 3, paneWidth, height() - 5);
    right -= paneWidth + 4;
  }
  // In a bar too narrow for its indicators the message pane shrinks to 0, not to a negative width.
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
    // paintSunkenBox leaves a white pen behind, so black is set again for each pane's text.
    painter.setPen(Qt::black);
    painter.drawText(rects[i].adjusted(3, 0, -3, 0), Qt::AlignVCenter | Qt::AlignLeft,
                     qtText(bar_.panes()[i].text));
  }
}

}  // namespace w16::qt
