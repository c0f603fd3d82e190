#pragma once
// What the frame checks found wrong in a reply of the accepted length, and the text the line
// log's transcript line gives for it.

#include <cstdint>
#include <string>

namespace kvtx {

enum class FrameFault {
  None,
  Delimiter,  // HART: not 0x06
  Address,    // the request's address not echoed
  Command,    // HART: the request's command not echoed
  Checksum,   // HART: the XOR of the frame
  Function,   // MODBUS: the request's function not echoed (an exception among others)
  Crc,        // MODBUS
};

struct FrameCheck {
  FrameFault fault = FrameFault::None;
  unsigned received = 0;
  unsigned expected = 0;

  bool passed() const { return fault == FrameFault::None; }
  // "checksum 5C, expected A3"; empty when it passed.
  std::string text() const;
};

}  // namespace kvtx
