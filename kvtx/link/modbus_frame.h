#pragma once
// MODBUS RTU requests as the configurator builds them in FrameBuffer (no preamble), the reply
// lengths they are accepted by, the CRC by the table method, and the register map.

#include <cstddef>
#include <cstdint>
#include <span>

#include "kvtx/link/value_encoding.h"

namespace kvtx {

namespace modbus {

inline constexpr std::uint8_t kReadHoldingRegisters = 3;
inline constexpr std::uint8_t kWriteSingleRegister = 6;
inline constexpr std::uint8_t kWriteMultipleRegisters = 16;
inline constexpr std::uint8_t kWriteEepromRegisters = 116;
inline constexpr std::uint8_t kInputPointHigh = 0x88;
inline constexpr std::uint8_t kInputPointLow = 0x89;
inline constexpr std::uint8_t kMeasuredValueA = 0x91;
inline constexpr std::uint8_t kMeasuredValueB = 0x92;

inline constexpr std::size_t kHighestRegister = 511;

constexpr std::size_t readRequestLength() { return 8; }
constexpr std::size_t writeSingleRequestLength() { return 8; }
constexpr std::size_t writeMultipleRequestLength(std::size_t count) { return 9 + 2 * count; }
constexpr std::size_t readReplyLength(std::size_t count) { return 5 + 2 * count; }
inline constexpr std::size_t kWriteReplyLength = 8;
inline constexpr std::size_t kInputPointReplyLength = 8;
// The function byte of a reply.
inline constexpr std::size_t kReplyFunctionOffset = 1;

// Offset of the low byte of register `index` in a function-3 reply whose block starts at `start`.
constexpr std::size_t registerOffset(std::size_t start, std::size_t index) {
  return 4 + 2 * (index - start);
}

// The register map (one byte per register, in its low half).
namespace reg {
inline constexpr std::uint16_t kRangeMax = 0;         // 116 write, float
inline constexpr std::uint16_t kRangeMin = 4;         // 116 write, float
inline constexpr std::uint16_t kSensorCode = 8;       // 116 write
inline constexpr std::uint16_t kFlags = 9;            // 116 write
inline constexpr std::uint16_t kConstant247 = 10;     // 116 write
inline constexpr std::uint16_t kFilterOrder = 12;     // 116 write: order, time code, DELTA
inline constexpr std::uint16_t kCompensation = 0x38;  // 116 write, float
inline constexpr std::uint16_t kPollingAddress = 60;  // 116 write
inline constexpr std::uint16_t kRunningFlags = 61;    // 3 read
inline constexpr std::uint16_t kModeRegister = 0x3E;  // 6 write
inline constexpr std::uint16_t kRunningRangeMin = 63;
inline constexpr std::uint16_t kRunningRangeMax = 67;
inline constexpr std::uint16_t kRunningSensorCode = 71;
inline constexpr std::uint16_t kRunningFilter = 86;  // order, time code
inline constexpr std::uint16_t kLineSettings = 126;  // 116 write: baud index + 128 for odd parity
inline constexpr std::uint16_t kPrimaryValue = 220;  // 3 read, float
inline constexpr std::uint16_t kOutputValue = 224;   // 3 read, 16 write, float
inline constexpr std::uint16_t kProgrammingDone = 237;      // 6 write, value 170
inline constexpr std::uint16_t kInternalTemperature = 272;  // 3 read, float
inline constexpr std::uint16_t kIdentity = 312;  // 3 read: id (3), software, hardware, unit
inline constexpr std::uint16_t kCompensationCorrection = 0x154;  // 3 read, float
inline constexpr std::uint16_t kThreshold = 360;  // 3 read, float; 364 switch-back point
}  // namespace reg

// Flags register: break on minimum, threshold on, threshold direction "max".
inline constexpr std::uint8_t kFlagBreakOnMinimum = 0x10;
inline constexpr std::uint8_t kFlagThresholdOn = 0x04;
inline constexpr std::uint8_t kFlagThresholdMax = 0x01;

}  // namespace modbus

// CRC-16 of MODBUS RTU by its two 256-entry tables. The high byte of the result goes first
// into the frame: 01 03 00 00 00 01 gives 0x840A.
std::uint16_t modbusCrc16(std::span<const std::uint8_t> buffer, std::size_t length);

// Each builder writes the frame at the start of `buffer` with its CRC and returns the count to
// send, or 0 when it does not fit.
std::size_t buildReadRegisters(std::span<std::uint8_t> buffer, std::uint8_t address,
                               std::uint16_t start, std::uint16_t count);
std::size_t buildWriteRegister(std::span<std::uint8_t> buffer, std::uint8_t address,
                               std::uint16_t reg, std::uint16_t value);
// Functions 16 and 116: `values` are the register values (one byte each, high half 0).
std::size_t buildWriteRegisters(std::span<std::uint8_t> buffer, std::uint8_t address,
                                std::uint8_t function, std::uint16_t start,
                                std::span<const std::uint8_t> values);
// Vendor functions 0x88 / 0x89: address, function, CRC.
std::size_t buildInputPoint(std::span<std::uint8_t> buffer, std::uint8_t address,
                            std::uint8_t function);
// Vendor functions 0x91 / 0x92: address, function, four exponent-first bytes, CRC.
std::size_t buildMeasuredValue(std::span<std::uint8_t> buffer, std::uint8_t address,
                               std::uint8_t function, const FloatBytes& value);

// The exponent-first float in the low bytes of four registers of a function-3 reply.
FloatBytes registerFloat(std::span<const std::uint8_t> reply, std::size_t offset);

}  // namespace kvtx
