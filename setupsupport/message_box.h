#pragma once
// Message boxes of the setup programs: the framework's box (captioned with the program title)
// and ShowMessage, whose string-table texts carry their icon and buttons in front.

#include <optional>
#include <string_view>

namespace setupsupport {

// Shows `text` in a message box with the program title (string 57344) as caption and returns
// the id of the button pressed.
int FrameworkMessageBox(std::string_view text, unsigned style = 0);

// LoadMessage(id, p1, p2); then an optional leading type character selects the icon ("!"
// exclamation, "i" information, "?" question, "*" stop) and an optional digit after it the
// buttons ("1" OK, "2" OK/Cancel, "3" Yes/No, "4" Yes/No/Cancel, "5" Retry/Cancel,
// "6" Abort/Retry/Ignore); the rest is shown in the framework's box. `help` is the help
// context of the box (not used: the programs have no help file). Returns the button id.
int ShowMessage(unsigned id, unsigned help = 0, std::optional<std::string_view> p1 = std::nullopt,
                std::optional<std::string_view> p2 = std::nullopt);

// The style ShowMessage derives from a text, and the text without its leading characters.
struct MessageStyle {
  unsigned style = 0;
  std::string_view text;
};
MessageStyle ParseMessageStyle(std::string_view text);

}  // namespace setupsupport
