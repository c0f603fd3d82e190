#pragma once
// The one place where the support library reaches the windowing model: message boxes and the
// dispatch of the model's own waiting messages.

#include <string_view>

namespace setupsupport::ui {

// `text` and `caption` are ANSI; an empty caption is the program's title.
int messageBox(std::string_view text, std::string_view caption, unsigned style);
void pumpMessages();

}  // namespace setupsupport::ui
