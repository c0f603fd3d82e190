#pragma once
// The toolbar of a frame: draws the model's buttons from its bitmap (a button without a handler
// embossed in grey) and reports a click on a button and the button under the mouse.

#include <QWidget>
#include <functional>

#include "w16/ui/toolbar.h"

namespace w16::qt {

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

}  // namespace w16::qt
