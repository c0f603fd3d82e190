#pragma once
// The virtual serial line: an in-process peer (the transmitter simulator in tests and headless
// runs) attached to a port name. Bytes the program writes reach the peer when their last bit
// has left the line; the peer's replies become readable byte by byte at the times a real line
// would deliver them (one character time each, after the peer's own turnaround), all on the
// process clock w16::clock(). Nothing here depends on who the peer is.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "w16/core/clock.h"

namespace w16 {

// What the program set the line to (SetCommState), as the peer sees it.
struct SerialLineSettings {
  unsigned baudRate = 0;    // bit/s
  std::uint8_t parity = 0;  // NOPARITY, ODDPARITY, EVENPARITY
  std::uint8_t byteSize = 8;
  std::uint8_t stopBits = 0;  // ONESTOPBIT, TWOSTOPBITS
  std::int64_t characterMicroseconds = 0;
};

struct SerialReply {
  std::vector<std::uint8_t> bytes;
  // From the moment the request's last byte has left the line to the first reply bit.
  Milliseconds delay = 0;
  // Error flags (CE_...) GetCommError reports once the reply has arrived.
  std::uint16_t errorFlags = 0;
};

// Bytes on the line that answer nothing the program sent (another master's request and the
// transmitter's answer to it, heard by a listener), from the moment the first one starts.
struct LineBurst {
  std::int64_t startMicroseconds = 0;
  std::vector<std::uint8_t> bytes;
};

class VirtualSerialPeer {
 public:
  virtual ~VirtualSerialPeer() = default;
  // Bytes the program sent, `sentAtMicroseconds` being the clock time (µs) when the last of
  // them has left the line. Returns the replies, in order (usually none or one).
  virtual std::vector<SerialReply> receive(std::span<const std::uint8_t> bytes,
                                           std::int64_t sentAtMicroseconds,
                                           const SerialLineSettings& line) = 0;
  // What the peer put on the line by itself in the span (fromMicroseconds, toMicroseconds] of
  // the clock: the bursts that start in it, in order. Asked whenever the program reads the line
  // or its status; bytes of a burst still under way arrive one character time apart.
  virtual std::vector<LineBurst> traffic(std::int64_t /*fromMicroseconds*/,
                                         std::int64_t /*toMicroseconds*/,
                                         const SerialLineSettings& /*line*/) {
    return {};
  }
  // RTS / DTR as the program drives them.
  virtual void lineControl(bool /*rts*/, bool /*dtr*/) {}
  // Whether the peer takes bytes now (its clear-to-send): bytes written while it does not stay
  // in the output queue until it does.
  virtual bool clearToSend() const { return true; }
};

// Attaches `peer` to a port name ("COM1", case-insensitive): OpenComm of that name then opens
// the virtual line instead of the host device. The peer must outlive the attachment; ports
// already open keep the peer they were opened with until they are closed.
void attachVirtualSerialPeer(std::string_view port, VirtualSerialPeer* peer);
void detachVirtualSerialPeer(std::string_view port);
VirtualSerialPeer* virtualSerialPeer(std::string_view port);

// Scoped attachment, for tests and tools.
class VirtualSerialLine {
 public:
  VirtualSerialLine(std::string_view port, VirtualSerialPeer& peer) : port_(port) {
    attachVirtualSerialPeer(port_, &peer);
  }
  ~VirtualSerialLine() { detachVirtualSerialPeer(port_); }
  VirtualSerialLine(const VirtualSerialLine&) = delete;
  VirtualSerialLine& operator=(const VirtualSerialLine&) = delete;

 private:
  std::string port_;
};

}  // namespace w16
