/*
 * Cuts logged transfers into frames and keeps the newest of them with their decoded text. Each
 * direction has its own buffer of unfinished bytes, so a frame split over several transfers is
 * completed by a later add() of the same direction. The observer runs last, when the buffers and
 * the frame list are already trimmed.
 */
#include "kvtx/frames/frame_stream.h"

#include "kvtx/shell/frame_text.h"

namespace kvtx {

std::vector<std::uint8_t>& FrameStream::pending(LineDirection direction) {
  return direction == LineDirection::Transmitted ? sent_ : received_;
}

void FrameStream::add(const LineLogEntry& entry, std::span<const std::uint8_t> bytes) {
  std::vector<std::uint8_t>& stream = pending(entry.direction);
  stream.insert(stream.end(), bytes.begin(), bytes.end());
  const FrameProtocol protocol =
      entry.mode == LinkMode::Rs485 ? FrameProtocol::Modbus : FrameProtocol::Hart;
  const SplitStream split = splitFrames(stream, protocol);
  for (const auto& [offset, frame] : split.frames) {
    const auto start = stream.begin() + static_cast<long>(offset);
    const LineDirection heard = frame.reply ? LineDirection::Received : LineDirection::Transmitted;
    // The stored bytes leave out the preamble. The label in the text follows the logged direction,
    // while the stored direction follows the frame's own layout.
    HeardFrame kept{{entry.time, heard, protocol,
                     std::vector<std::uint8_t>(start + static_cast<long>(frame.preamble),
                                               start + static_cast<long>(frame.length))},
                    std::string(directionLabel(entry.direction)) +
                        frameText(frame, std::span<const std::uint8_t>(stream).subspan(offset))};
    frames_.push_back(std::move(kept));
  }
  // Erased only after the loop, because the frame offsets count from the old start of the buffer.
  stream.erase(stream.begin(), stream.begin() + static_cast<long>(split.rest));
  // With 600 bytes pending, the oldest 88 go.
  if (stream.size() > kLongestPending)
    stream.erase(stream.begin(), stream.end() - static_cast<long>(kLongestPending));
  while (frames_.size() > kKept) frames_.pop_front();
  if (!split.frames.empty() && changed_) changed_();
}

void FrameStream::clear() {
  sent_.clear();
  received_.clear();
  frames_.clear();
  if (changed_) changed_();
}

std::vector<CapturedFrame> FrameStream::captured() const {
  std::vector<CapturedFrame> frames;
  for (const HeardFrame& heard : frames_) frames.push_back(heard.frame);
  return frames;
}

}  // namespace kvtx
