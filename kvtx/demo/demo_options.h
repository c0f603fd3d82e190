#pragma once
// The options of demo mode: --demo (the simulator on a virtual line) or --demo=pty (serving a
// pseudo-terminal), --rs485, --steady, and the simulator's own options of the transmitter, its line
// and its faults (--model, --address, --baud, --parity, --silent, --bit-errors, ...; txsim --help).
// They are taken out of the command line before the program reads its own.

#include <string>
#include <string_view>
#include <vector>

#include "tools/txsim/options.h"
#include "w16/core/result.h"

namespace kvtx {

enum class DemoLine {
  None,     // a real serial port, as KVTX.INI names it
  Virtual,  // the simulator in-process on a virtual line
  Pty,      // the simulator in-process, serving a pseudo-terminal linked as the COM port
};

struct DemoOptions {
  DemoLine line = DemoLine::None;
  bool steady = false;  // --steady: the simulated process value does not drift
  // The transmitter, its line and its faults (KVTX-21-U; RS485 at 19200 bit/s unless --baud).
  txsim::ProgramOptions simulator;
};

// Takes the demo's options out of `arguments`, leaving the program's own. An error for a bad
// value, and for simulator options without --demo.
w16::Result<DemoOptions> takeDemoOptions(std::vector<std::string_view>& arguments);

// The demo part of --help.
std::string demoHelp();

}  // namespace kvtx
