/*
 * Builds Qt menus from the model's menu tree and connects their signals to the given callbacks.
 * fillMenuBar empties the bar and adds its top level, and addItems fills each popup and calls
 * itself for nested ones. Every handler holds its own copy of the callbacks, and an empty callback
 * is skipped.
 */
#include "w16/ui/qt/menu_bar.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "w16/ui/qt/qt_text.h"

namespace w16::qt {

namespace {

// Adds exactly one action for each item, separators and submenus included; code that later matches
// actions to items by position depends on this.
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
    // Only an item checked now is made checkable, so the others get no check box until a check is
    // set on them.
    action->setCheckable(item.checked);
    action->setChecked(item.checked);
    action->setEnabled(!item.grayed);
    // The handlers copy the id, since the item reference would not outlive a change of the model's
    // menu.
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

void fillMenuBar(QMenuBar& bar, const Menu& menu, const MenuCallbacks& callbacks) {
  bar.clear();
  // The index counts plain items as well as popups: in a bar of popup, plain item, popup, the last
  // one reports 2.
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
    QObject::connect(popup, &QMenu::aboutToShow, &bar, [callbacks, index] {
      if (callbacks.aboutToShow) callbacks.aboutToShow(index);
    });
    // Closing a popup of the bar reports 0, so the prompt of the last hovered item does not
    // linger.
    QObject::connect(popup, &QMenu::aboutToHide, &bar, [callbacks] {
      if (callbacks.hovered) callbacks.hovered(0);
    });
  }
}

}  // namespace w16::qt
