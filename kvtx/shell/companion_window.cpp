/*
 * Provides the frame of a secondary window: a caption, a row of three buttons at the bottom and an
 * area above them for the derived class. createCompanion makes the window and its buttons, each
 * size change runs layout, and button clicks go to exportContent, clearContent or destroy.
 */
#include "kvtx/shell/companion_window.h"

#include <algorithm>

#include "w16/ui/constants.h"
#include "w16/ui/control.h"
#include "w16/ui/dialog_template.h"

namespace kvtx {

namespace {

constexpr int kButtonWidth = 110;
constexpr int kButtonHeight = 24;
constexpr int kMargin = 8;

struct Button {
  int id;
  std::string_view text;
};

}  // namespace

bool CompanionWindow::createCompanion(std::string name, std::string_view caption,
                                      w16::Point topLeft, w16::Size size,
                                      std::string_view exportText, w16::Window* owner) {
  // A repeated call only moves the existing window; its present size, caption and buttons stay,
  // and the other arguments are ignored.
  if (isCreated()) {
    move({topLeft.x, topLeft.y, rect().width, rect().height});
    return true;
  }
  w16::WindowDescription description;
  description.text = std::string(caption);
  description.style = w16::WS_CAPTION | w16::WS_SYSMENU | w16::WS_THICKFRAME | w16::WS_VISIBLE;
  description.rect = {topLeft.x, topLeft.y, size.width, size.height};
  description.name = std::move(name);
  if (!create(description, owner)) return false;
  const Button buttons[] = {{companion_id::kExport, exportText},
                            {companion_id::kClear, "Wyczyść"},
                            {companion_id::kClose, "Zamknij"}};
  for (const Button& button : buttons) {
    w16::DialogItemTemplate item;
    item.controlClass = w16::ControlClass::Button;
    item.style = w16::WS_CHILD | w16::WS_VISIBLE | w16::WS_TABSTOP | w16::BS_PUSHBUTTON;
    item.id = button.id;
    item.text = std::string(button.text);
    // The buttons get no place of their own here; layout moves them.
    createControl(item, {});
  }
  return true;
}

void CompanionWindow::onSize(w16::Size size) { layout(size); }

void CompanionWindow::onCommand(int id, int notify) {
  if (notify == w16::BN_CLICKED) {
    switch (id) {
      case companion_id::kExport:
        exportContent();
        return;
      case companion_id::kClear:
        clearContent();
        return;
      case companion_id::kClose:
        // Nothing of the window is touched after this call.
        destroy();
        return;
      default:
        break;
    }
  }
  w16::Window::onCommand(id, notify);
}

void CompanionWindow::layout(w16::Size size) {
  const int buttonsTop = size.height - kMargin - kButtonHeight;
  constexpr int kIds[] = {companion_id::kExport, companion_id::kClear, companion_id::kClose};
  // Each button takes 110 + 8 = 118 pixels, so a width of 600 puts them at 246, 364 and 482, and
  // the last ends 8 pixels from the edge.
  int left = size.width - static_cast<int>(std::size(kIds)) * (kButtonWidth + kMargin);
  for (const int id : kIds) {
    // A size change can come before the buttons exist, so a missing one is passed over.
    if (w16::Control* button = control(id))
      button->move({left, buttonsTop, kButtonWidth, kButtonHeight});
    left += kButtonWidth + kMargin;
  }
  // A height of 300 leaves 260 for the content; in a very low window the height stops at 0 and
  // does not turn negative.
  layoutContent({0, 0, size.width, std::max(0, buttonsTop - kMargin)});
}

}  // namespace kvtx
