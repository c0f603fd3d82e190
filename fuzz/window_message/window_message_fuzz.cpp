// Any bytes as a frame from another process (a window message, or a DDE connect, execute or
// disconnect, which travel in the same frames): decoding stays in bounds, and a
// frame that decodes encodes back into bytes that decode as the same message.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "w16/core/window_registry_frame.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  w16::windows::MessageFrame header;
  const auto length = w16::windows::decodeFrameHeader(bytes, header);
  if (length && *length > w16::windows::kMaxFrameText) std::abort();
  const auto frame = w16::windows::decodeFrame(bytes);
  if (frame.has_value() != (length && bytes.size() == w16::windows::kFrameHeaderSize + *length))
    std::abort();
  if (!frame) return 0;
  const auto again = w16::windows::decodeFrame(w16::windows::encodeFrame(*frame));
  if (!again || again->kind != frame->kind || again->window != frame->window ||
      again->message.message != frame->message.message ||
      again->message.wParam != frame->message.wParam ||
      again->message.lParam != frame->message.lParam || again->message.text != frame->message.text)
    std::abort();
  return 0;
}
