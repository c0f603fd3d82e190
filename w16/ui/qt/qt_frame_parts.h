#pragma once
// Widgets that show the frame parts of the model: the menu bar, the toolbar, the status bar and
// the static splitter. Each draws from its model object and reports the user's input through a
// callback; none keeps state of its own beyond what Qt needs to show it.

#include <QWidget>
#include <functional>
#include <vector>

#include "w16/ui/menu.h"
#include "w16/ui/splitter.h"
#include "w16/ui/statusbar.h"
#include "w16/ui/toolbar.h"

class QMenu;
class QMenuBar;

namespace w16::qt {

struct MenuCallbacks {
  std::function<void(int command)> chosen;
  // Before a popup opens: the program updates checks and grays (index of the bar's popup).
  std::function<void(std::size_t popup)> aboutToShow;
  // The mouse is over an item (0: over none): the status bar shows its prompt.
  std::function<void(int command)> hovered;
};

// Fills `bar` with the menu's popups and items; call it again after every change of the menu.
void fillMenuBar(QMenuBar& bar, const Menu& menu, const MenuCallbacks& callbacks);

class ToolbarWidget final : public QWidget {
 public:
  ToolbarWidget(const Toolbar& toolbar, std::function<void(int command)> clicked,
                QWidget* parent = nullptr);
  QSize sizeHint() const override;
  // The button under a point of the widget, or -1.
  int buttonAt(QPoint point) const;
  // The mouse moved onto a button (its command) or off the buttons (0): the status bar's prompt.
  void setHovered(std::function<void(int command)> hovered) { hovered_ = std::move(hovered); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void hover(int command);

  const Toolbar& toolbar_;
  std::function<void(int)> clicked_;
  std::function<void(int)> hovered_;
  int pressed_ = -1;
  int hoveredCommand_ = 0;
};

class StatusBarWidget final : public QWidget {
 public:
  explicit StatusBarWidget(const StatusBar& bar, QWidget* parent = nullptr);
  QSize sizeHint() const override;
  // The rectangles of the panes, message pane first.
  std::vector<QRect> paneRects() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const StatusBar& bar_;
};

// The face and edges of a raised 3D box as the Windows 3.1 controls drew it.
void paintRaisedBox(QPainter& painter, const QRect& rect, bool pressed);
void paintSunkenBox(QPainter& painter, const QRect& rect);

}  // namespace w16::qt
