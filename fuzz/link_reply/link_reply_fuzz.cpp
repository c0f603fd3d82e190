// What the link reads from a line and from a settings string: the preamble normalisation, the
// frame checks of HART and MODBUS replies, the float decoders over any reply bytes, and the
// line definition parser.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "kvtx/link/hart_frame.h"
#include "kvtx/link/link_state.h"
#include "kvtx/link/modbus_frame.h"
#include "kvtx/link/reply.h"
#include "kvtx/link/serial_port.h"
#include "kvtx/link/value_encoding.h"
#include "w16/core/comm.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kvtx::FrameBuffer buffer{};
  const std::size_t copied = size < buffer.size() ? size : buffer.size();
  for (std::size_t i = 0; i < copied; ++i) buffer[i] = data[i];
  const std::size_t count = kvtx::normaliseHartPreamble(buffer, copied);
  if (count > buffer.size()) __builtin_trap();
  // The echoes are checked against the first bytes, as if those had been sent.
  const std::uint8_t address = size > 0 ? data[0] : 0;
  const std::uint8_t command = size > 1 ? data[1] : 0;
  for (std::size_t length : {count, count + 1, std::size_t{0}, buffer.size() + 7}) {
    (void)kvtx::checkHartReply(buffer, length, address, command).text();
    (void)kvtx::checkModbusReply(buffer, length, address, command).text();
  }
  kvtx::Reply reply;
  reply.bytes = buffer;
  reply.count = count;
  for (std::size_t offset = 0; offset <= buffer.size() + 4; offset += 3) {
    (void)reply.ieeeFloat(offset);
    (void)reply.registerFloat(offset);
    (void)reply.byte(offset);
  }
  for (std::size_t offset = 0; offset + 4 <= count; offset += 4) {
    (void)kvtx::decodeHartFloat(buffer[offset], buffer[offset + 1], buffer[offset + 2],
                                buffer[offset + 3], kvtx::FloatLayout::Ieee);
    (void)kvtx::decodeHartFloat(kvtx::registerFloatBytes(buffer, offset),
                                kvtx::FloatLayout::ExponentFirst);
  }
  w16::DCB dcb;
  (void)w16::BuildCommDCB(std::string_view(reinterpret_cast<const char*>(data), size), dcb);
  return 0;
}
