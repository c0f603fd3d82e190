/*
 * Turns a message frame into bytes and back, in a layout both ends of a socket must share: magic,
 * kind, three zero bytes, four little-endian 32-bit words, a two-byte text length, then the text.
 * A socket reader decodes the fixed part first to learn how much text follows.
 */
#include "w16/core/window_registry_frame.h"

#include <algorithm>

namespace w16::windows {

namespace {

constexpr std::string_view kMagic = "W16M";

}  // namespace

void put32(std::string& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

std::uint32_t get32(std::string_view in) {
  // Through unsigned char first: a signed char holding 0xFF would widen to 0xFFFFFFFF and swamp
  // the other bytes.
  const auto byte = [in](std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(in[at]));
  };
  return byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24;
}

std::string encodeFrame(const MessageFrame& frame) {
  std::string out(kMagic);
  out.push_back(static_cast<char>(frame.kind));
  out.append(3, '\0');
  put32(out, frame.window);
  put32(out, frame.message.message);
  put32(out, frame.message.wParam);
  put32(out, static_cast<std::uint32_t>(frame.message.lParam));
  // Longer text is cut, not refused. A length of 300 (0x012C) is stored as 0x2C, 0x01.
  const std::size_t length = std::min(frame.message.text.size(), kMaxFrameText);
  out.push_back(static_cast<char>(length & 0xFF));
  out.push_back(static_cast<char>(length >> 8));
  out.append(frame.message.text, 0, length);
  return out;
}

std::optional<std::size_t> decodeFrameHeader(std::string_view header, MessageFrame& frame) {
  if (header.size() < kFrameHeaderSize || header.substr(0, kMagic.size()) != kMagic)
    return std::nullopt;
  const auto kind = static_cast<FrameKind>(header[4]);
  if (kind != FrameKind::Send && kind != FrameKind::Post && kind != FrameKind::Dde)
    return std::nullopt;
  const std::size_t length = static_cast<unsigned char>(header[24]) |
                             static_cast<std::size_t>(static_cast<unsigned char>(header[25])) << 8;
  if (length > kMaxFrameText) return std::nullopt;
  // Written only after every check has passed, so a refused header leaves `frame` untouched.
  frame.kind = kind;
  frame.window = get32(header.substr(8));
  frame.message.message = get32(header.substr(12));
  frame.message.wParam = get32(header.substr(16));
  frame.message.lParam = static_cast<std::int32_t>(get32(header.substr(20)));
  return length;
}

std::optional<MessageFrame> decodeFrame(std::string_view bytes) {
  MessageFrame frame;
  const std::optional<std::size_t> length = decodeFrameHeader(bytes, frame);
  // Short input is refused by the first test, so the subtraction cannot wrap.
  if (!length || bytes.size() - kFrameHeaderSize != *length) return std::nullopt;
  frame.message.text = std::string(bytes.substr(kFrameHeaderSize));
  return frame;
}

}  // namespace w16::windows
