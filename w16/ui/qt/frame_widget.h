#pragma once
// A frame of the model: a top-level window with the menu bar above its client area. Menu
// choices and accelerator keys go to the frame as the model's user actions; the menu bar is
// filled again after the model's menu changes.

#include <QWidget>
#include <cstddef>
#include <vector>

#include "w16/ui/menu.h"

class QMenu;
class QMenuBar;

namespace w16 {
class Frame;
}

namespace w16::qt {

class QtView;
class FrameClient;

class FrameWidget final : public QWidget {
 public:
  FrameWidget(Frame& frame, QtView& view);

  FrameClient* client() const { return client_; }
  void syncMenu();

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // The user's moves and size changes reach the model as input move / input size.
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void refreshPopupStates(std::size_t index);
  static void refreshItems(QMenu& menu, const std::vector<Menu::Item>& items);

  Frame& frame_;
  QtView& view_;
  QMenuBar* menuBar_ = nullptr;
  FrameClient* client_ = nullptr;
  bool menuSyncPosted_ = false;
};

}  // namespace w16::qt
