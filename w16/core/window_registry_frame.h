#pragma once
// The frames in which window messages and DDE transactions travel between the processes of a
// root: "W16M", the kind, 3 reserved bytes, the window id (for DDE: the conversation),
// message (the transaction type), wParam (the clipboard format) and lParam (little-endian
// 32-bit each), the text length (16-bit, at most kMaxFrameText) and the text. A send or a DDE
// transaction is answered with a 32-bit result.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "w16/core/window_registry.h"

namespace w16::windows {

enum class FrameKind : std::uint8_t { Send = 1, Post = 2, Dde = 3 };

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

// What the DDE service (dde.h) needs of the socket the window registry keeps: its frames
// arrive through the same listening socket, in the same message loop.
//
// The handler is called for every DDE frame that arrives, with the sender's pid; its result is
// the reply. While one is installed the process listens even without windows; an empty handler
// removes it.
using DdeFrameHandler = std::function<std::int32_t(const MessageFrame& frame, int peerPid)>;
void setDdeFrameHandler(DdeFrameHandler handler);
// Sends a frame to process `pid`; with `awaitReply`, waits up to `timeout` ms of real time for
// its 32-bit reply while serving this process's own messages. Nothing when it could not be
// handed over or no reply came in time.
std::optional<std::int32_t> transmitFrame(int pid, const MessageFrame& frame, Milliseconds timeout,
                                          bool awaitReply);

void put32(std::string& out, std::uint32_t value);
std::uint32_t get32(std::string_view in);  // the first 4 bytes; `in` must hold them

}  // namespace w16::windows
