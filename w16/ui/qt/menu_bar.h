#pragma once
// The menu bar of a frame: the model's menu as a QMenuBar whose choices, popups and hovered
// items are reported through callbacks.

#include <cstddef>
#include <functional>

#include "w16/ui/menu.h"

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

}  // namespace w16::qt
