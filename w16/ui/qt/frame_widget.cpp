/*
 * Joins a top-level window to a model frame: menu choices, accelerator keys, closing, moves and
 * size changes all go to the frame. The menu runs the other way too, as a change in the model
 * posts one refill of the bar through the event loop, while a popup about to open has its actions
 * updated in place. Both ways rely on the bar and its popups holding one action for each model
 * item, in the same order.
 */
#include "w16/ui/qt/frame_widget.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QVBoxLayout>

#include "w16/ui/accelerator.h"
#include "w16/ui/frame.h"
#include "w16/ui/qt/frame_client.h"
#include "w16/ui/qt/input_codes.h"
#include "w16/ui/qt/menu_bar.h"
#include "w16/ui/qt/qt_view.h"
#include "w16/ui/qt/window_input.h"

namespace w16::qt {

FrameWidget::FrameWidget(Frame& frame, QtView& view)
    : QWidget(nullptr, Qt::Window), frame_(frame), view_(view) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  menuBar_ = new QMenuBar(this);
  // Keeps the bar inside this window on platforms that would move it to a global menu bar.
  menuBar_->setNativeMenuBar(false);
  layout->setMenuBar(menuBar_);
  client_ = new FrameClient(frame, view, this);
  layout->addWidget(client_);
  // Changes come in bursts (a popup's checks); the bar is filled again once after them.
  frame.menu().setChangeListener([this] {
    // The flag lets one refill serve a burst: five changes in a row start a single timer, and
    // syncMenu runs once control returns to the event loop.
    if (menuSyncPosted_) return;
    menuSyncPosted_ = true;
    QTimer::singleShot(0, this, [this] { syncMenu(); });
  });
  syncMenu();
  // Qt does not report lock keys on every platform; the offscreen one never has them on.
  frame.setKeyLockSource([](KeyLock) { return false; });
}

void FrameWidget::syncMenu() {
  // Cleared before the refill, so that a change arriving from here on posts a new one.
  menuSyncPosted_ = false;
  MenuCallbacks callbacks;
  callbacks.chosen = [this](int id) {
    view_.noteInput();
    // Selection goes back to none (0) before the command runs.
    frame_.menuSelect(0);
    frame_.menuCommand(id);
  };
  callbacks.aboutToShow = [this](std::size_t index) {
    frame_.updatePopup(index);
    // The popup is open already: its actions take the new states directly.
    refreshPopupStates(index);
  };
  callbacks.hovered = [this](int id) { frame_.menuSelect(id); };
  fillMenuBar(*menuBar_, frame_.menu(), callbacks);
  menuBar_->setVisible(!frame_.menu().items().empty());
}

bool FrameWidget::event(QEvent* event) {
  // Qt sends ShortcutOverride ahead of the key press. Accepting it claims the key, which then
  // arrives as an ordinary KeyPress instead of being tried as a Qt shortcut; the frame is told
  // only on KeyPress, so one press acts once.
  if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    const int vk = virtualKey(key->key());
    if (vk != 0 &&
        translateAccelerator(frame_.accelerators(), vk, modifierFlags(key->modifiers()))) {
      if (event->type() == QEvent::KeyPress) {
        view_.noteInput();
        frame_.pressKey(vk, modifierFlags(key->modifiers()));
      }
      event->accept();
      return true;
    }
  }
  return QWidget::event(event);
}

void FrameWidget::closeEvent(QCloseEvent* event) {
  // Ignoring the event stops Qt from hiding the window by itself; the request goes to the frame
  // instead.
  event->ignore();
  view_.noteInput();
  frame_.close();
}

void FrameWidget::moveEvent(QMoveEvent*) { deliverGeometry(frame_, view_, *this); }

void FrameWidget::resizeEvent(QResizeEvent*) { deliverGeometry(frame_, view_, *this); }

void FrameWidget::refreshPopupStates(std::size_t index) {
  const auto actions = menuBar_->actions();
  // The bar may still wait for a posted refill and differ from the model, hence the checks on both
  // sides.
  if (index >= static_cast<std::size_t>(actions.size())) return;
  QMenu* popup = actions[static_cast<qsizetype>(index)]->menu();
  const Menu::Item* item = frame_.menu().popup(index);
  if (popup == nullptr || item == nullptr) return;
  refreshItems(*popup, item->items);
}

// Pairs actions and items by position, which works because separators are actions too. The loop
// stops at the shorter list, and submenus are refreshed recursively.
void FrameWidget::refreshItems(QMenu& menu, const std::vector<Menu::Item>& items) {
  const auto actions = menu.actions();
  for (qsizetype i = 0; i < actions.size() && i < static_cast<qsizetype>(items.size()); ++i) {
    const Menu::Item& item = items[static_cast<std::size_t>(i)];
    QAction* action = actions[i];
    if (item.popup && action->menu() != nullptr) {
      refreshItems(*action->menu(), item.items);
      continue;
    }
    action->setEnabled(!item.grayed);
    // Must precede setChecked, which has no effect on an action that is not checkable. An action
    // once checkable stays so, and can be unchecked and checked again.
    action->setCheckable(item.checked || action->isCheckable());
    action->setChecked(item.checked);
  }
}

}  // namespace w16::qt
