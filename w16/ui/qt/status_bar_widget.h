#pragma once
// The status bar of a frame: the message pane and the indicator panes of the model, sunken.

#include <QWidget>
#include <vector>

#include "w16/ui/statusbar.h"

namespace w16::qt {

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

}  // namespace w16::qt
