/*
 * Divides the command line between demo mode and the program itself. One pass handles the demo's
 * own switches, offers the rest to the simulator's parser, and keeps what that declines, in order,
 * for the caller. The check that simulator options come with a demo line waits until the pass is
 * over, so --demo may follow them. The caller's list is replaced at the end, after the last error
 * return.
 */
#include "kvtx/demo/demo_options.h"

namespace kvtx {

namespace {

constexpr std::string_view kDefaultModel = "KVTX-21-U";
constexpr unsigned kDefaultRs485Baud = 19200;

}  // namespace

w16::Result<DemoOptions> takeDemoOptions(std::vector<std::string_view>& arguments) {
  DemoOptions options;
  // Defaults go in before the loop so that switches can replace them. The default model must be a
  // name findModel knows, since the result is dereferenced at once.
  options.simulator.simulator.transmitter.model = *txsim::findModel(kDefaultModel);
  options.simulator.baud = kDefaultRs485Baud;
  std::vector<std::string_view> remaining;
  // Remembers that some simulator switch was seen, whatever its value, for the check after the
  // loop.
  bool simulatorOptions = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    // When several demo switches are given, the last one decides: --demo=pty followed by --demo
    // gives the virtual line.
    if (argument == "--demo" || argument == "--demo=virtual") {
      options.line = DemoLine::Virtual;
    } else if (argument == "--demo=pty") {
      options.line = DemoLine::Pty;
    } else if (argument.starts_with("--demo=")) {
      // This prefix test must stay below the exact forms, or it would reject --demo=virtual and
      // --demo=pty as well.
      return w16::Error{"unknown demo line " + std::string(argument) + " (see --help)"};
    } else if (argument == "--steady") {
      options.steady = true;
      simulatorOptions = true;
    } else if (argument == "--rs485") {
      options.simulator.rs485 = true;
      simulatorOptions = true;
    } else {
      // There are three outcomes: an error ends the parsing, true means the simulator took the
      // switch, and false leaves the argument to the program.
      auto taken = txsim::parseSimulatorOption(arguments, i, options.simulator);
      if (!taken) {
        std::string message = taken.error();
        // The prefix is 7 characters long, so "txsim: bad value" becomes "bad value" and the
        // message does not name another program.
        if (message.starts_with("txsim: ")) message.erase(0, 7);
        return w16::Error{message};
      }
      if (*taken)
        simulatorOptions = true;
      else
        remaining.push_back(argument);
    }
  }
  if (simulatorOptions && options.line == DemoLine::None)
    return w16::Error{"the simulator's options need --demo (see --help)"};
  // This comes after the loop, so it works on the options with every switch applied.
  txsim::finishOptions(options.simulator);
  arguments = std::move(remaining);
  return options;
}

std::string demoHelp() {
  // The defaults named in this text, KVTX-21-U and 19200 bit/s, repeat the constants above and
  // must be changed together with them.
  return "\n"
         "Demo mode:\n"
         "  --demo, --demo=virtual  run against the built-in transmitter simulator on a virtual\n"
         "                          line attached as COM1 (no hardware needed); without --root a\n"
         "                          fresh root is made in a temporary folder and removed at the\n"
         "                          end. KVTX.INI gets the simulator's line: COM1, the mode, the\n"
         "                          baud index and the polling address\n"
         "  --demo=pty              the same, the simulator serving a pseudo-terminal that the\n"
         "                          root's dosdevices/com1 links to\n"
         "  --rs485                 the simulator answers MODBUS RTU (19200 bit/s unless --baud)\n"
         "                          instead of HART (the same as --mode rs485)\n"
         "  --model NAME            the simulated transmitter: KVTX-21-U (default), KVTX-21-R,\n"
         "                          KVTX-22, RQNS-21-U, RQNS-21-R, RQNS-22, HDRS-01\n"
         "  --steady                the simulated process value stays where it is (by default\n"
         "                          it swings slowly, so the live display is seen to change)\n"
         "  The simulator's own options of the transmitter, its line and its faults, as txsim\n"
         "  --help lists them: --address N, --baud N, --parity odd|none, --serial N, --sensor\n"
         "  CODE, --output KIND, --pv VALUE, --temperature VALUE, --drift AMPLITUDE, --text\n"
         "  TEXT, --sensor-break, --preamble N, --turnaround MS, --other-master MS,\n"
         "  --software-revision N, --hardware-revision N, --silent, --answer-after K,\n"
         "  --lose-every N, --ignore-command C, --ignore-function F, --wrong-length N, --late\n"
         "  MS, --comm-errors FLAGS, --bad-checksum N, --bit-errors N, --altered-echo C, --seed\n"
         "  N, --echo (the line echoes every request, as many RS485 adapters do: set\n"
         "  [Transmisja] ECHO=1 in KVTX.INI to drop it).\n";
}

}  // namespace kvtx
