/*
 * Decides from environment variables alone whether windows would stay invisible.
 */
#include "w16/ui/display.h"

#include <string_view>

namespace w16 {

bool displayMissing(const EnvironmentLookup& environment) {
  // Set but empty counts as unset, so an empty DISPLAY does not pass for a display.
  const auto isSet = [&](const char* name) {
    const char* value = environment(name);
    return value != nullptr && *value != '\0';
  };
  const char* ui = environment("W16_UI");
  const bool headless = ui != nullptr && std::string_view(ui) == "headless";
  return !headless && !isSet("QT_QPA_PLATFORM") && !isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY");
}

}  // namespace w16
