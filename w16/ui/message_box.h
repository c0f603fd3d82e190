#pragma once
// Message boxes: a modal top-level window of the model with a text, a caption, a button set and
// an icon. messageBox() returns the id of the button that answered it (IDOK ... IDNO). While it is
// up the owner is disabled and the message loop keeps dispatching (timers go on). The view shows
// it and calls answer(); a headless run answers from its script.

#include <string>
#include <string_view>
#include <vector>

#include "w16/ui/window.h"

namespace w16 {

class MessageBox final : public Window {
 public:
  MessageBox(std::string text, std::string caption, unsigned style);
  WindowKind kind() const override { return WindowKind::MessageBox; }

  const std::string& message() const { return message_; }
  const std::string& caption() const { return caption_; }
  unsigned boxStyle() const { return style_; }
  // The buttons of the style's set, in screen order, e.g. {IDYES, IDNO}.
  const std::vector<int>& buttons() const { return buttons_; }
  int defaultButton() const;  // from MB_DEFBUTTON1..3
  // The answer Escape or the close box gives: IDCANCEL when the set has it, IDOK for a box with
  // OK only, otherwise none (0).
  int escapeAnswer() const;

  // Ends the box with `button`; false when the set has no such button or it already ended.
  bool answer(int button);
  bool isAnswered() const { return result_ != 0; }
  int result() const { return result_; }

  void close() override;

 private:
  std::string message_;
  std::string caption_;
  unsigned style_;
  std::vector<int> buttons_;
  int result_ = 0;
};

// Shows a message box owned by `owner` (default: the active window) and waits for its answer.
int messageBox(std::string_view text, std::string_view caption, unsigned style,
               Window* owner = nullptr);

// The framework's message box: the program title as caption (AfxMessageBox).
int frameworkMessageBox(std::string_view text, unsigned style = 0);
void setProgramTitle(std::string title);
const std::string& programTitle();

// The transcript word of a button id ("IDOK", ..., or the number) and back (also accepts numbers).
std::string buttonName(int id);
int buttonFromName(std::string_view name);  // 0 when unknown

}  // namespace w16
