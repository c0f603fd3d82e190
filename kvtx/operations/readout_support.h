#pragma once
// Small pieces every read-out dialog shares: the mode, the request builders with the ten 0xFF
// every send step starts with, the identification data of a reply, the two float layouts read
// from a reply, and the outcome that moves on to another request.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "kvtx/link/exchange_engine.h"
#include "kvtx/link/hart_frame.h"
#include "kvtx/link/link_settings.h"
#include "kvtx/link/modbus_frame.h"
#include "kvtx/link/value_encoding.h"
#include "kvtx/shell/transmitter_model.h"

namespace kvtx {

inline bool rs485Mode() { return linkSettings().mode == LinkMode::Rs485; }

// Builders for an ExchangeRequest, addressed at the polling address current at send time.
std::function<std::size_t(FrameBuffer&)> hartRequest(const hart::Command& command);
std::function<std::size_t(FrameBuffer&)> registerRead(std::uint16_t start, std::uint16_t count);
// The mode decides which of the two is sent.
std::function<std::size_t(FrameBuffer&)> byMode(std::function<std::size_t(FrameBuffer&)> hart,
                                                std::function<std::size_t(FrameBuffer&)> rs485);
// Acceptance by the length of the mode's reply.
std::function<bool(const FrameBuffer&, std::size_t)> replyOfLengths(std::size_t hart,
                                                                    std::size_t rs485);

// The send step of `request` comes next, after `delay` ms (by default the timer's last interval).
inline Outcome nextRequest(int request, int delay = Outcome::kKeepInterval) {
  return {request, delay, {}};
}

// The identification data of an accepted identity reply of the mode (HART command 0, 25 bytes;
// MODBUS registers 312..317, 17 bytes).
IdentificationData identificationOf(const FrameBuffer& reply);

// The decoded text of the IEEE float at `offset` (HART) or of the exponent-first float in the
// low bytes of the four registers from `offset` (MODBUS). The value is lastDecodedValue().
std::string hartFloatText(const FrameBuffer& reply, std::size_t offset);
std::string registerFloatText(const FrameBuffer& reply, std::size_t offset);

// The first `count` characters of a UTF-8 text.
std::string firstCharacters(std::string_view text, std::size_t count);

}  // namespace kvtx
