#pragma once
// The link state shared, one dialog at a time, by every transmitter dialog (one global record).
// Each exchange engine keeps its own step; the port, the buffer and the log are shared.

#include <array>
#include <cstdint>

#include "kvtx/link/line_log.h"
#include "w16/core/comm.h"

namespace kvtx {

inline constexpr std::size_t kFrameBufferSize = 100;
using FrameBuffer = std::array<std::uint8_t, kFrameBufferSize>;

struct LinkState {
  int commId = -1;            // the device id of OpenComm
  bool portOpen = false;      // set by the dialog that opened the port
  FrameBuffer frameBuffer{};  // every request is built here and every reply read into it
  LineLog lineLog;
  w16::COMSTAT comStat;  // filled by every GetCommError
};

LinkState& linkState();

}  // namespace kvtx
