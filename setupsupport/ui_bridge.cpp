#include "setupsupport/ui_bridge.h"

#include <string>

#include "w16/ui/message_box.h"
#include "w16/ui/message_loop.h"
#include "w16/ui/text_encoding.h"

namespace setupsupport::ui {

// The setup programs' texts are ANSI (Windows-1252); the model's are UTF-8.
int messageBox(std::string_view text, std::string_view caption, unsigned style) {
  return w16::messageBox(w16::ansiToUtf8(text),
                         caption.empty() ? w16::programTitle() : w16::ansiToUtf8(caption), style);
}

void pumpMessages() { w16::pumpMessages(); }

}  // namespace setupsupport::ui
