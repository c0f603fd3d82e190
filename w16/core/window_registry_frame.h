#pragma once
// The frames in which window messages travel between the processes of a root: "W16M", the
// kind, 3 reserved bytes, the window id, message, wParam and lParam (little-endian 32-bit each),
// the text length (16-bit, at most kMaxFrameText) and the text. A send is answered with the
// procedure's 32-bit result.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "w16/core/window_registry.h"

namespace w16::windows {

enum class FrameKind : std::uint8_t { Send = 1, Post = 2 };

struct MessageFrame {
  FrameKind kind = FrameKind::Send;
  unsigned window = 0;  // 0xFFFFFFFF: every window of the receiving process
  WindowMessage message;
};

inline constexpr std::size_t kFrameHeaderSize = 26;
inline constexpr std::size_t kMaxFrameText = 4096;

// The frame's bytes; a longer text is cut to kMaxFrameText.
std::string encodeFrame(const MessageFrame& frame);

// Reads the first kFrameHeaderSize bytes of `header` into `frame` and returns the length of the
// text that follows; nothing when they are no frame header (shorter, wrong magic or kind, a
// text longer than kMaxFrameText).
std::optional<std::size_t> decodeFrameHeader(std::string_view header, MessageFrame& frame);

// A whole frame: a header and exactly the text it announces.
std::optional<MessageFrame> decodeFrame(std::string_view bytes);

void put32(std::string& out, std::uint32_t value);
std::uint32_t get32(std::string_view in);  // the first 4 bytes; `in` must hold them

}  // namespace w16::windows
