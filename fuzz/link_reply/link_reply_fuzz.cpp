// What the link reads from a line and from a settings string: the preamble normalisation, the
// float decoders over any reply bytes, and the line definition parser.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "kvtx/link/link_state.h"
#include "kvtx/link/modbus_frame.h"
#include "kvtx/link/serial_port.h"
#include "kvtx/link/value_encoding.h"
#include "w16/core/comm.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kvtx::FrameBuffer buffer{};
  const std::size_t copied = size < buffer.size() ? size : buffer.size();
  for (std::size_t i = 0; i < copied; ++i) buffer[i] = data[i];
  const std::size_t count = kvtx::normaliseHartPreamble(buffer, copied);
  if (count > buffer.size()) __builtin_trap();
  for (std::size_t offset = 0; offset + 4 <= count; offset += 4) {
    (void)kvtx::decodeHartFloat(buffer[offset], buffer[offset + 1], buffer[offset + 2],
                                buffer[offset + 3], kvtx::FloatLayout::Ieee);
    (void)kvtx::decodeHartFloat(kvtx::registerFloat(buffer, offset),
                                kvtx::FloatLayout::ExponentFirst);
  }
  w16::DCB dcb;
  (void)w16::BuildCommDCB(std::string_view(reinterpret_cast<const char*>(data), size), dcb);
  return 0;
}
