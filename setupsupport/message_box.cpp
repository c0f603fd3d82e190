/*
 * Shows message boxes whose icon and buttons are encoded at the front of the text. A string-table
 * text is loaded with its parameters filled in, its leading characters are turned into style bits,
 * and the rest goes to the windowing bridge with the program title as caption.
 */
#include "setupsupport/message_box.h"

#include <string>

#include "setupsupport/string_table.h"
#include "setupsupport/text.h"
#include "setupsupport/ui_bridge.h"

namespace setupsupport {

namespace {

// Message-box style bits (the values of the Windows message-box call).
constexpr unsigned kButtonStyles[] = {
    0x0,  // "1" OK
    0x1,  // "2" OK/Cancel
    0x4,  // "3" Yes/No
    0x3,  // "4" Yes/No/Cancel
    0x5,  // "5" Retry/Cancel
    0x2,  // "6" Abort/Retry/Ignore
};
constexpr unsigned kIconHand = 0x10;
constexpr unsigned kIconQuestion = 0x20;
constexpr unsigned kIconExclamation = 0x30;
constexpr unsigned kIconAsterisk = 0x40;

}  // namespace

// The returned text is a view into the argument, which must outlive the result.
MessageStyle ParseMessageStyle(std::string_view text) {
  MessageStyle result{0, text};
  if (text.empty()) return result;
  switch (text.front()) {
    case '!':
      result.style = kIconExclamation;
      break;
    case 'i':
      result.style = kIconAsterisk;
      break;
    case '?':
      result.style = kIconQuestion;
      break;
    case '*':
      result.style = kIconHand;
      break;
    default:
      // Without a type character a leading digit is ordinary text: "3 files" stays whole, with
      // style 0.
      return result;
  }
  result.text.remove_prefix(1);
  // "?3Delete?" gives 0x20 | 0x4 = 0x24 and leaves "Delete?".
  if (!result.text.empty() && result.text.front() >= '1' && result.text.front() <= '6') {
    result.style |= kButtonStyles[result.text.front() - '1'];
    result.text.remove_prefix(1);
  }
  return result;
}

int FrameworkMessageBox(std::string_view text, unsigned style) {
  return ui::messageBox(text, LoadString(kProgramTitleId), style);
}

int ShowMessage(unsigned id, unsigned, std::optional<std::string_view> p1,
                std::optional<std::string_view> p2) {
  // Kept in a local because parsed.text points into it until the box returns.
  const std::string text = LoadMessage(id, p1, p2);
  const MessageStyle parsed = ParseMessageStyle(text);
  return FrameworkMessageBox(parsed.text, parsed.style);
}

}  // namespace setupsupport
