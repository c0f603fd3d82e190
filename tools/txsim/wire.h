#pragma once
// The simulator's own encodings of the wire formats, written apart from the configurator's so
// that a fault in one shows up against the other: IEEE and exponent-first floats, the HART
// checksum and the MODBUS CRC (bit by bit).

#include <array>
#include <bit>
#include <cstdint>
#include <span>

namespace txsim {

using Float4 = std::array<std::uint8_t, 4>;

inline Float4 ieeeBytes(float value) {
  const auto bits = std::bit_cast<std::uint32_t>(value);
  return {static_cast<std::uint8_t>(bits >> 24), static_cast<std::uint8_t>(bits >> 16),
          static_cast<std::uint8_t>(bits >> 8), static_cast<std::uint8_t>(bits)};
}

inline float ieeeValue(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 4) return 0.0f;
  const std::uint32_t bits = (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
                             (std::uint32_t{bytes[2]} << 8) | bytes[3];
  return std::bit_cast<float>(bits);
}

// b0 = exponent, bit 7 of b1 = sign, then the 23 fraction bits.
inline Float4 exponentFirstBytes(float value) {
  const auto bits = std::bit_cast<std::uint32_t>(value);
  const auto exponent = static_cast<std::uint8_t>(bits >> 23);
  const std::uint32_t fraction = bits & 0x7FFFFF;
  return {exponent, static_cast<std::uint8_t>(((bits >> 31) << 7) | (fraction >> 16)),
          static_cast<std::uint8_t>(fraction >> 8), static_cast<std::uint8_t>(fraction)};
}

inline float exponentFirstValue(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 4) return 0.0f;
  const std::uint32_t bits = (static_cast<std::uint32_t>(bytes[1] >> 7) << 31) |
                             (std::uint32_t{bytes[0]} << 23) |
                             (static_cast<std::uint32_t>(bytes[1] & 0x7Fu) << 16) |
                             (std::uint32_t{bytes[2]} << 8) | bytes[3];
  return std::bit_cast<float>(bits);
}

inline std::uint8_t xorOf(std::span<const std::uint8_t> bytes) {
  std::uint8_t sum = 0;
  for (std::uint8_t byte : bytes) sum ^= byte;
  return sum;
}

// The standard CRC value; its low byte travels first.
// The CRC with one more byte; a CRC starts at 0xFFFF.
inline std::uint16_t crc16Add(std::uint16_t crc, std::uint8_t byte) {
  crc ^= byte;
  for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) != 0 ? (crc >> 1) ^ 0xA001 : crc >> 1;
  return crc;
}

inline std::uint16_t crc16(std::span<const std::uint8_t> bytes) {
  std::uint16_t crc = 0xFFFF;
  for (std::uint8_t byte : bytes) crc = crc16Add(crc, byte);
  return crc;
}

// Whether the last two bytes of a MODBUS frame are its CRC, low byte first.
inline bool crcMatches(std::span<const std::uint8_t> frame) {
  if (frame.size() < 2) return false;
  const std::uint16_t crc = crc16(frame.first(frame.size() - 2));
  return frame[frame.size() - 2] == (crc & 0xFF) && frame[frame.size() - 1] == (crc >> 8);
}

}  // namespace txsim
