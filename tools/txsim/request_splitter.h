#pragma once
// Finds the requests in the byte stream the transmitter hears: HART short frames after their
// preamble, MODBUS RTU frames (length known from the function code, checked by the CRC; after
// a frame that fails, the search goes on one byte later), and the one-letter memory
// read-out requests (after a preamble in HART mode, alone in RS485 mode). A partial frame older
// than a silence of kSilenceReset is dropped, as a device resynchronises on a quiet line.

#include <cstdint>
#include <span>
#include <vector>

#include "w16/core/clock.h"

namespace txsim {

struct Request {
  enum class Kind { Hart, Modbus, Memory };
  Kind kind;
  std::vector<std::uint8_t> frame;  // HART: delimiter ... checksum; MODBUS: address ... CRC
  char letter = 0;                  // memory read-out
};

class RequestSplitter {
 public:
  static constexpr w16::Milliseconds kSilenceReset = 50;

  // `slaveAddress` tells a memory letter from a MODBUS frame to an address of the same value.
  std::vector<Request> feed(std::span<const std::uint8_t> bytes, w16::Milliseconds now,
                            std::uint8_t slaveAddress);
  // Bytes dropped as noise since the last call.
  std::vector<std::uint8_t> takeDiscarded();

 private:
  void discard(std::size_t count);

  std::vector<std::uint8_t> pending_;
  std::vector<std::uint8_t> discarded_;
  w16::Milliseconds last_ = 0;
};

}  // namespace txsim
