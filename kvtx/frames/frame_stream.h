#pragma once
// The frames heard on the line while the line monitor listens: every logged transfer is added
// to the stream of its direction, and each frame it completes is kept with its time and its
// decoded line (the last kKept frames). What was heard is a request or a reply by its own
// layout (a line others talk on carries both), not by the direction the configurator saw.

#include <deque>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "kvtx/link/frame_capture.h"
#include "kvtx/link/line_log.h"

namespace kvtx {

struct HeardFrame {
  CapturedFrame frame;
  std::string text;  // "RX  HART 1 Odczyt PV | ..."
};

class FrameStream {
 public:
  static constexpr std::size_t kKept = 2000;
  // Bytes waiting for the rest of a frame; more is noise.
  static constexpr std::size_t kLongestPending = 512;

  void add(const LineLogEntry& entry, std::span<const std::uint8_t> bytes);
  void clear();

  const std::deque<HeardFrame>& frames() const { return frames_; }
  std::vector<CapturedFrame> captured() const;
  // Called after frames came or went.
  void setChangeObserver(std::function<void()> observer) { changed_ = std::move(observer); }

 private:
  std::vector<std::uint8_t>& pending(LineDirection direction);

  std::vector<std::uint8_t> sent_;
  std::vector<std::uint8_t> received_;
  std::deque<HeardFrame> frames_;
  std::function<void()> changed_;
};

}  // namespace kvtx
