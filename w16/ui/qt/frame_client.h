#pragma once
// The client area of a frame: the toolbar, the status bar and the splitter bars (dragging a bar
// moves it in the model); the dialog bar's and the panes' widgets are its children, placed where
// the frame's layout puts them.

#include <QWidget>

namespace w16 {
class Frame;
}

namespace w16::qt {

class QtView;
class ToolbarWidget;
class StatusBarWidget;

class FrameClient final : public QWidget {
 public:
  FrameClient(Frame& frame, QtView& view, QWidget* parent);

  // Makes the widgets of parts the frame has created since, then lays everything out.
  void syncParts();
  void relayout();

  ToolbarWidget* toolbar() const { return toolbar_; }
  StatusBarWidget* statusBar() const { return status_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  Frame& frame_;
  QtView& view_;
  ToolbarWidget* toolbar_ = nullptr;
  StatusBarWidget* status_ = nullptr;
  int dragging_ = -1;
};

}  // namespace w16::qt
