#pragma once
// The sensor serial number the transmitter keeps (HART commands 14 and 49): a 24-bit number,
// kept for the whole run and written by every successful read and write of the sensor dialogs.
// It is not part of the configuration record or of the document.

#include <array>
#include <cstdint>
#include <optional>

namespace kvtx {

struct SensorSerialNumber {
  static constexpr std::int64_t kLargest = 0xFFFFFF;

  std::uint32_t value = 0;

  // The three bytes on the line, most significant first.
  std::array<std::uint8_t, 3> bytes() const {
    return {static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
            static_cast<std::uint8_t>(value)};
  }
  // A number a user typed, when it fits the three bytes (0 ... 16777215).
  static std::optional<std::uint32_t> fromEntry(std::int64_t entry) {
    if (entry < 0 || entry > kLargest) return std::nullopt;
    return static_cast<std::uint32_t>(entry);
  }
};

SensorSerialNumber& sensorSerialNumber();

}  // namespace kvtx
