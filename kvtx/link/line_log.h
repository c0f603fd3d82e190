#pragma once
// The record of all traffic on the line, for the line monitor and the log pane: per transfer a
// marker byte ("T" sent, "R" received), in RS485 mode six 0xFF fillers, then the bytes. When an
// entry does not fit, the log starts again from the beginning.

#include <array>
#include <cstdint>
#include <span>

#include "kvtx/link/link_settings.h"

namespace kvtx {

enum class LineDirection : std::uint8_t { Transmitted = 0x54, Received = 0x52 };

class LineLog {
 public:
  static constexpr std::size_t kCapacity = 4096;
  static constexpr std::size_t kRs485Fillers = 6;

  void append(LineDirection direction, LinkMode mode, std::span<const std::uint8_t> bytes);
  void clear() { fill_ = 0; }
  std::uint16_t fill() const { return fill_; }
  // Only for tests and the log views: set the counter as a run would have left it.
  void setFill(std::uint16_t fill) { fill_ = fill > kCapacity ? kCapacity : fill; }
  std::span<const std::uint8_t> bytes() const { return {bytes_.data(), fill_}; }

 private:
  void put(std::uint8_t byte) { bytes_[fill_++] = byte; }

  std::array<std::uint8_t, kCapacity> bytes_{};
  std::uint16_t fill_ = 0;
};

}  // namespace kvtx
