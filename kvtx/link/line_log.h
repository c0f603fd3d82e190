#pragma once
// The record of all traffic on the line, for the line monitor and the log pane: per transfer a
// marker byte ("T" sent, "R" received), in RS485 mode six 0xFF fillers, then the bytes. When an
// entry does not fit, the log starts again from the beginning. Beside the bytes the log keeps
// where each entry's bytes stand, with its direction, mode and time (of the process clock), so
// that the frames can be decoded and exported as they were on the line.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "kvtx/link/link_settings.h"
#include "w16/core/clock.h"

namespace kvtx {

enum class LineDirection : std::uint8_t { Transmitted = 0x54, Received = 0x52 };

struct LineLogEntry {
  std::size_t offset = 0;  // of the first byte after the marker and the fillers
  std::size_t size = 0;
  LineDirection direction = LineDirection::Transmitted;
  LinkMode mode = LinkMode::Hart;
  w16::Milliseconds time = 0;
};

class LineLog {
 public:
  static constexpr std::size_t kCapacity = 4096;
  static constexpr std::size_t kRs485Fillers = 6;

  void append(LineDirection direction, LinkMode mode, std::span<const std::uint8_t> bytes);
  void clear() {
    fill_ = 0;
    entries_.clear();
  }
  std::uint16_t fill() const { return fill_; }
  // Only for tests and the log views: set the counter as a run would have left it.
  void setFill(std::uint16_t fill);
  std::span<const std::uint8_t> bytes() const { return {bytes_.data(), fill_}; }
  // The entries the log holds now, in order.
  const std::vector<LineLogEntry>& entries() const { return entries_; }
  std::span<const std::uint8_t> bytesOf(const LineLogEntry& entry) const {
    return {bytes_.data() + entry.offset, entry.size};
  }

 private:
  void put(std::uint8_t byte) { bytes_[fill_++] = byte; }

  std::array<std::uint8_t, kCapacity> bytes_{};
  std::uint16_t fill_ = 0;
  std::vector<LineLogEntry> entries_;
};

}  // namespace kvtx
