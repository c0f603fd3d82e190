#include "setupsupport/ui_bridge.h"

#include <string>

#include "w16/ui/message_box.h"
#include "w16/ui/message_loop.h"

namespace setupsupport::ui {

int messageBox(std::string_view text, std::string_view caption, unsigned style) {
  return w16::messageBox(text, caption.empty() ? std::string_view(w16::programTitle()) : caption,
                         style);
}

void pumpMessages() { w16::pumpMessages(); }

}  // namespace setupsupport::ui
