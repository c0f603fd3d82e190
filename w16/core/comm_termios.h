#pragma once
// The termios side of the host serial device, apart so that a test can drive it with a double
// of the calls. Internal to w16/core; programs use comm.h.

#include <termios.h>

#include <string>

#include "w16/core/comm.h"

namespace w16::detail {

// The calls a host device is configured through.
class TermiosCalls {
 public:
  virtual ~TermiosCalls() = default;
  virtual int getAttributes(int descriptor, termios& settings) = 0;        // tcgetattr
  virtual int setAttributes(int descriptor, const termios& settings) = 0;  // tcsetattr, TCSANOW
  // A pseudo-terminal carries no parity and has no modem lines.
  virtual bool isPseudoTerminal(int descriptor) = 0;
};

// The host's own calls.
TermiosCalls& hostTermiosCalls();

// Replaces the calls every host device uses from now on (null: the host's again). For tests.
void setTermiosCalls(TermiosCalls* calls);
TermiosCalls& termiosCalls();

// Puts the line of `dcb` (rate, data bits, parity, stop bits, raw, no flow control, reads that
// never wait) on the device and reads it back. Returns 0 or a negative IE_ code; `problem`
// then says what did not take. A pseudo-terminal may refuse parity (it has none) and keep
// eight data bits; on every other device the rate, data bits, parity and stop bits read back
// must be those asked for, so a HART line never runs silently without its odd parity.
int configureTermios(int descriptor, const DCB& dcb, TermiosCalls& calls, std::string& problem);

}  // namespace w16::detail
