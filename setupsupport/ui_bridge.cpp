#include "setupsupport/ui_bridge.h"

#include <string>

#include "w16/core/transcript.h"

namespace setupsupport::ui {

// Until the windowing model is linked, a box is recorded in the transcript and answered with
// its first button (IDOK, or IDYES / IDABORT / IDRETRY for the styles that have no OK).
int messageBox(std::string_view text, std::string_view caption, unsigned style) {
  std::string line = "messagebox caption=\"";
  line.append(caption);
  line += "\" style=" + std::to_string(style) + " text=\"";
  for (char c : text) line += c == '\n' ? std::string("\\n") : std::string(1, c);
  line += "\"";
  w16::transcript::write(line);
  switch (style & 0x0F) {
    case 2: return 3;           // Abort/Retry/Ignore: IDABORT
    case 3: case 4: return 6;   // Yes/No(/Cancel): IDYES
    case 5: return 4;           // Retry/Cancel: IDRETRY
    default: return 1;          // IDOK
  }
}

void pumpMessages() {}

}  // namespace setupsupport::ui
