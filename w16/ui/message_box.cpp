/*
 * Runs a message box as a modal window and keeps the program title and the names of the buttons.
 * messageBox creates the box and runs a nested message loop until the box has a result or is gone.
 * The result is set in answer(), which the view, the script or close() calls from inside that
 * loop. A result of 0 means that no button has answered yet.
 */
#include "w16/ui/message_box.h"

#include <charconv>
#include <cstdio>

#include "w16/ui/constants.h"
#include "w16/ui/message_loop.h"
#include "w16/ui/model_internal.h"
#include "w16/ui/ui.h"

namespace w16 {

namespace {

std::vector<int> buttonSet(unsigned style) {
  switch (style & MB_TYPEMASK) {
    case MB_OKCANCEL:
      return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE:
      return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL:
      return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO:
      return {IDYES, IDNO};
    case MB_RETRYCANCEL:
      return {IDRETRY, IDCANCEL};
    default:
      return {IDOK};
  }
}

std::string& titleStorage() {
  // Built at the first call, so code that runs during static initialisation can already set the
  // title.
  static std::string title;
  return title;
}

// Indexed by button id. Ids start at 1, so entry 0 is null and must not be compared or printed.
constexpr const char* kButtonNames[] = {nullptr,   "IDOK",     "IDCANCEL", "IDABORT",
                                        "IDRETRY", "IDIGNORE", "IDYES",    "IDNO"};

}  // namespace

MessageBox::MessageBox(std::string text, std::string caption, unsigned style)
    : message_(std::move(text)),
      caption_(std::move(caption)),
      style_(style),
      buttons_(buttonSet(style)) {}

int MessageBox::defaultButton() const {
  // The default button is a number in bits 8 and up: MB_DEFBUTTON2 (0x100) gives index 1, which is
  // IDNO in a Yes/No box. An index beyond the set falls back to the first button.
  const std::size_t index = (style_ & MB_DEFMASK) >> 8;
  return buttons_[index < buttons_.size() ? index : 0];
}

int MessageBox::escapeAnswer() const {
  for (const int button : buttons_)
    if (button == IDCANCEL) return IDCANCEL;
  return buttons_.size() == 1 ? IDOK : 0;
}

bool MessageBox::answer(int button) {
  // The first answer stands; a later one, or one given before the box is created, is refused.
  if (result_ != 0 || !isCreated()) return false;
  bool known = false;
  for (const int candidate : buttons_) known = known || candidate == button;
  if (!known) return false;
  result_ = button;
  detail::record("msgbox answer " + buttonName(button));
  return true;
}

void MessageBox::close() {
  // A Yes/No or Abort/Retry/Ignore box has no escape answer, so closing it does nothing and the
  // box stays up.
  if (const int answer = escapeAnswer(); answer != 0) this->answer(answer);
}

int messageBox(std::string_view text, std::string_view caption, unsigned style, Window* owner) {
  if (owner == nullptr) owner = ui::activeWindow();
  if (owner == nullptr) owner = ui::mainWindow();
  if (owner != nullptr) owner = owner->topLevel();
  MessageBox box{std::string(text), std::string(caption), style};
  WindowDescription description;
  description.text = std::string(caption);
  description.style = WS_POPUP | WS_CAPTION | WS_VISIBLE;
  description.name = "msgbox";
  char styleText[16];
  std::snprintf(styleText, sizeof styleText, "0x%04X", style & 0xFFFFu);
  detail::record("msgbox show " + detail::quoted(text) + " " + detail::quoted(caption) +
                 " style=" + styleText);
  detail::enterModal(box, owner);
  if (box.create(description, owner))
    waitUntil([&box] { return box.isAnswered() || !box.isCreated(); });
  const int result = box.result();
  box.destroy();
  // Must follow enterModal even when create failed, or the owner would stay disabled.
  detail::leaveModal(box, owner);
  return result;
}

int frameworkMessageBox(std::string_view text, unsigned style) {
  return messageBox(text, programTitle(), style);
}

void setProgramTitle(std::string title) { titleStorage() = std::move(title); }

const std::string& programTitle() { return titleStorage(); }

std::string buttonName(int id) {
  if (id >= 1 && id <= 7) return kButtonNames[id];
  return std::to_string(id);
}

int buttonFromName(std::string_view name) {
  for (int id = 1; id <= 7; ++id)
    if (name == kButtonNames[id]) return id;
  int value = 0;
  // Accepts a positive decimal number that fills the whole text: "12" gives 12, while "0", "-3"
  // and "12a" give 0.
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), value);
  if (error == std::errc() && end == name.data() + name.size() && value > 0) return value;
  return 0;
}

}  // namespace w16
