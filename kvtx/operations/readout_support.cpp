/*
 * Builds the functions that read-out steps are made of: writing a request, accepting a reply by
 * its length and decoding values from it. The builders return closures that look up the polling
 * address or the link mode only when they run, so one list of steps serves both HART and RS485.
 * identificationOf and the two float texts then work on a reply that has already been accepted.
 */
#include "kvtx/operations/readout_support.h"

#include <algorithm>

namespace kvtx {
namespace {

std::uint8_t pollingAddress() { return static_cast<std::uint8_t>(linkSettings().pollingAddress); }

}  // namespace

// A HART frame starts with the ten 0xFF itself.
std::function<std::size_t(FrameBuffer&)> hartRequest(const hart::Command& command) {
  return
      [command](FrameBuffer& buffer) { return buildHartFrame(buffer, pollingAddress(), command); };
}

// The ten 0xFF go into FrameBuffer first here too; the request is built over them.
std::function<std::size_t(FrameBuffer&)> registerRead(std::uint16_t start, std::uint16_t count) {
  return [start, count](FrameBuffer& buffer) {
    std::fill_n(buffer.begin(), hart::kPreambleLength, std::uint8_t{0xFF});
    return buildReadRegisters(buffer, pollingAddress(), start, count);
  };
}

std::function<std::size_t(FrameBuffer&)> byMode(std::function<std::size_t(FrameBuffer&)> hart,
                                                std::function<std::size_t(FrameBuffer&)> rs485) {
  return [hart = std::move(hart), rs485 = std::move(rs485)](FrameBuffer& buffer) {
    return rs485Mode() ? rs485(buffer) : hart(buffer);
  };
}

std::function<bool(const FrameBuffer&, std::size_t)> replyOfLengths(std::size_t hart,
                                                                    std::size_t rs485) {
  return [hart, rs485](const FrameBuffer&, std::size_t count) {
    return count == (rs485Mode() ? rs485 : hart);
  };
}

IdentificationData identificationOf(const FrameBuffer& reply) {
  // The mode is read again here, so it must still be the one the reply was accepted in: 17 bytes
  // are read for RS485, 25 for HART.
  const auto data = rs485Mode()
                        ? modbusIdentification(std::span(reply.data(), kModbusIdentityReplyLength))
                        : hartIdentification(std::span(reply.data(), kHartIdentityReplyLength));
  return *data;  // the span has the length of the mode's reply
}

std::string hartFloatText(const FrameBuffer& reply, std::size_t offset) {
  return decodeHartFloat(reply[offset], reply[offset + 1], reply[offset + 2], reply[offset + 3],
                         FloatLayout::Ieee);
}

std::string registerFloatText(const FrameBuffer& reply, std::size_t offset) {
  return decodeHartFloat(registerFloat(reply, offset), FloatLayout::ExponentFirst);
}

std::string firstCharacters(std::string_view text, std::size_t count) {
  std::size_t end = 0;
  for (std::size_t characters = 0; end < text.size() && characters < count; ++characters) {
    // Bytes of the form 10xxxxxx continue a UTF-8 character and go with its first byte, so the cut
    // falls between characters: 3 characters of "Próg" are 4 bytes. A text with fewer than `count`
    // characters comes back whole.
    ++end;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
  }
  return std::string(text.substr(0, end));
}

}  // namespace kvtx
