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

}  // namespace

bool CompanionWindow::createCompanion(std::string name, std::string_view caption,
                                      w16::Point topLeft, w16::Size size,
                                      std::span<const Button> buttons) {
  if (isCreated()) {
    move({topLeft.x, topLeft.y, rect().width, rect().height});
    return true;
  }
  w16::WindowSpec spec;
  spec.text = std::string(caption);
  spec.style = w16::WS_CAPTION | w16::WS_SYSMENU | w16::WS_THICKFRAME | w16::WS_VISIBLE;
  spec.rect = {topLeft.x, topLeft.y, size.width, size.height};
  spec.name = std::move(name);
  if (!create(spec)) return false;
  buttons_.clear();
  for (const Button& button : buttons) {
    w16::DialogItemTemplate item;
    item.controlClass = w16::ControlClass::Button;
    item.style = w16::WS_CHILD | w16::WS_VISIBLE | w16::WS_TABSTOP | w16::BS_PUSHBUTTON;
    item.id = button.id;
    item.text = std::string(button.text);
    createControl(item, {});
    buttons_.push_back(button.id);
  }
  return true;
}

void CompanionWindow::onSize(w16::Size size) { layout(size); }

void CompanionWindow::layout(w16::Size size) {
  const int buttonsTop = size.height - kMargin - kButtonHeight;
  int left = size.width - static_cast<int>(buttons_.size()) * (kButtonWidth + kMargin);
  for (const int id : buttons_) {
    if (w16::Control* button = control(id))
      button->move({left, buttonsTop, kButtonWidth, kButtonHeight});
    left += kButtonWidth + kMargin;
  }
  layoutContent({0, 0, size.width, std::max(0, buttonsTop - kMargin)});
}

}  // namespace kvtx
