#pragma once
// MemoryDump: the raw reply of the memory read-out (up to 290 bytes of the 300 it holds, highest
// address first), the letter the read-out asks for, and the markers that tell the view how to
// label and interpret the page. The read-out fills it; the view draws it.

#include <array>
#include <cstddef>
#include <cstdint>

namespace kvtx {

// Which page the dump holds, as the view needs to know it: "R" sets the RAM-0 marker, "S" the
// RAM-1 marker, "E" the EEPROM-low marker, "F" (the EEPROM high page) none.
struct MemoryMarkers {
  bool eepromLow = false;
  bool ram0 = false;
  bool ram1 = false;
  bool operator==(const MemoryMarkers&) const = default;
};

struct MemoryDump {
  static constexpr std::size_t kSize = 300;
  static constexpr std::size_t kLargestReply = 290;
  static constexpr std::size_t kPageSize = 256;

  std::array<std::uint8_t, kSize> bytes{};
  char letter = 'R';
  MemoryMarkers markers;

  // The letter of a read-out and the marker it sets (the other two cleared).
  void choose(char memoryLetter);
  // A reply of `count` bytes is a whole page only with 255 or 256 bytes; otherwise the view
  // must not interpret a partial EEPROM-low or RAM-0 page (the RAM-1 marker stays).
  void received(std::size_t count);
  // Memory address 0..255 of the page read (taken modulo 256): the dump holds it at 255 - address.
  std::uint8_t at(int address) const {
    return bytes[kPageSize - 1 - (static_cast<std::size_t>(address) & 0xFF)];
  }
};

// The dump of the run.
MemoryDump& memoryDump();

}  // namespace kvtx
