/*
 * Parses the program's arguments into a CommandLine and supplies the texts printed instead of
 * opening a window. Parsing goes left to right and stops at the first error, so a caller gets
 * either a complete result or one message. The two text functions only build strings; printing
 * them and ending the program is left to the caller.
 */
#include "kvtx/shell/command_line.h"

#include "w16/ui/display.h"

namespace kvtx {

w16::Result<CommandLine> parseCommandLine(const std::vector<std::string_view>& arguments) {
  CommandLine line;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    // Takes the argument after the option and advances the loop's own index, so the loop does not
    // read the value again as an option or document. It returns false when the option is the last
    // argument.
    auto value = [&](std::string& target) -> bool {
      if (i + 1 >= arguments.size()) return false;
      target = std::string(arguments[++i]);
      return true;
    };
    if (argument == "--help" || argument == "-h") {
      // Parsing goes on after this, so a bad argument later in the line still gives an error
      // instead of the help.
      line.help = true;
    } else if (argument == "--root") {
      if (!value(line.root)) return w16::Error{"--root needs a folder"};
    } else if (argument == "--ports") {
      line.ports = true;
    } else if (argument == "--map") {
      if (!value(line.maps.emplace_back())) return w16::Error{"--map needs COMn=DEVICE"};
    } else if (argument.starts_with("--map=")) {
      // Skips the six characters of "--map=": "--map=COM1=/dev/ttyS0" stores "COM1=/dev/ttyS0",
      // the same text the two-argument form stores. The form of the mapping is not checked here.
      line.maps.emplace_back(argument.substr(6));
    } else if (!argument.starts_with("-") && line.document.empty()) {
      line.document = std::string(argument);
    } else {
      // A second document name ends here too, because the first has already filled line.document.
      // So would the demo options, which must be taken out before this call.
      return w16::Error{"unknown option " + std::string(argument) + " (see --help)"};
    }
  }
  return line;
}

std::string commandLineHelp() {
  return "Usage: kvtx [options] [document.prg]\n"
         "\n"
         "KVTX WIN, the configurator of HART and MODBUS RTU temperature transmitters.\n"
         "It runs on the machine root $W16_ROOT (default ~/.w16) and talks to the port that\n"
         "KVTX.INI in its Windows directory names.\n"
         "\n"
         "Options:\n"
         "  --root FOLDER           use this machine root (W16_ROOT)\n"
         "  --ports                 list the serial devices of this machine (with their stable\n"
         "                          /dev/serial/by-id names) and the COM ports of the root\n"
         "  --map COMn=DEVICE       link COMn of the root to DEVICE, for every program of the\n"
         "                          root; --map COMn= removes the link\n"
         "  -h, --help              show this text\n"
         "\n"
         "Environment: W16_UI=headless runs without a window, W16_UI_SCRIPT names a script of\n"
         "user actions, W16_TRANSCRIPT receives the transcript of the run (docs/).\n"
         "Without a display (no DISPLAY, no WAYLAND_DISPLAY) the program says how to run it\n"
         "instead of showing a window nobody can see.\n";
}

std::optional<std::string> noDisplayMessage(std::string_view program,
                                            const EnvironmentLookup& environment) {
  if (!w16::displayMissing(environment)) return std::nullopt;
  // The copy is needed because a string_view cannot be joined to the literals with +.
  const std::string name(program);
  return "kvtx: there is no display here (neither DISPLAY nor WAYLAND_DISPLAY is set), so the\n"
         "main window cannot be shown. Start it on a desktop, or:\n"
         "\n"
         "  W16_UI=headless W16_TRANSCRIPT=/dev/stdout " +
         name +
         " --demo\n"
         "      runs without a window on a virtual clock and prints every effect, the read-out\n"
         "      of the simulated transmitter included, one line each; W16_UI_SCRIPT=FILE adds a\n"
         "      script of user actions (docs/headless.md)\n"
         "  QT_QPA_PLATFORM=vnc:port=5900 " +
         name +
         " --demo\n"
         "      shows the window to a VNC viewer connected to port 5900 of this machine\n";
}

}  // namespace kvtx
