#pragma once
// The options of the kvtx program.

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "w16/core/result.h"
#include "w16/ui/display.h"

namespace kvtx {

// The program's own options; the demo mode's are taken out before (kvtx/demo).
struct CommandLine {
  bool help = false;
  std::string root;      // --root: the machine root to use (default: $W16_ROOT)
  std::string document;  // a *.prg file to open after the read-out
  bool ports = false;    // --ports: list the serial devices and the root's COM ports, and end
  std::vector<std::string> maps;  // --map COMn=DEVICE: link (or, with no device, unlink) a port
};

w16::Result<CommandLine> parseCommandLine(const std::vector<std::string_view>& arguments);

// The text of --help (the demo mode's options follow it).
std::string commandLineHelp();

using EnvironmentLookup = w16::EnvironmentLookup;

// Where the main window cannot be shown — no DISPLAY, no WAYLAND_DISPLAY, and neither a headless
// run (W16_UI=headless) nor a Qt platform of the user's own (QT_QPA_PLATFORM) asked for — the
// text that says so and how to run `program` instead; nothing where the window can be shown.
std::optional<std::string> noDisplayMessage(std::string_view program,
                                            const EnvironmentLookup& environment = std::getenv);

}  // namespace kvtx
