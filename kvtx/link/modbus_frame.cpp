/*
 * Builds MODBUS RTU requests in a caller's buffer and checks the replies. buildModbusRequest picks
 * a builder by the request's form; the builders check the space, fill in the fields and let
 * appendCrc finish the frame. checkModbusReply computes the same CRC over the reply, so both
 * directions share one table pair and one byte order. Builders return 0 before writing anything
 * when the input does not fit.
 */
#include "kvtx/link/modbus_frame.h"

#include <algorithm>
#include <array>

namespace kvtx {

namespace {

// The two lookup tables of the MODBUS RTU table method, derived from the reflected polynomial
// 0xA001: the low and high byte of the CRC of each single byte value.
struct CrcTables {
  std::array<std::uint8_t, 256> high{};
  std::array<std::uint8_t, 256> low{};
};

// Shifts each byte value through eight polynomial steps. The names follow frame order, not weight:
// `high` takes the low half of the reflected CRC, which is sent first. Value 1 ends as 0xC0C1,
// giving high 0xC1 and low 0xC0.
constexpr CrcTables makeTables() {
  CrcTables tables;
  for (unsigned i = 0; i < 256; ++i) {
    unsigned crc = i;
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) != 0 ? (crc >> 1) ^ 0xA001 : crc >> 1;
    tables.high[i] = static_cast<std::uint8_t>(crc & 0xFF);
    tables.low[i] = static_cast<std::uint8_t>(crc >> 8);
  }
  return tables;
}

constexpr CrcTables kTables = makeTables();
static_assert(kTables.high[1] == 0xC1 && kTables.low[1] == 0xC0 && kTables.low[2] == 0xC1);

// The caller must have made sure of two free bytes after `length`; there is no check here.
std::size_t appendCrc(std::span<std::uint8_t> buffer, std::size_t length) {
  const std::uint16_t crc = modbusCrc16(buffer, length);
  buffer[length] = static_cast<std::uint8_t>(crc >> 8);
  buffer[length + 1] = static_cast<std::uint8_t>(crc & 0xFF);
  return length + 2;
}

void putWord(std::span<std::uint8_t> buffer, std::size_t offset, std::uint16_t value) {
  buffer[offset] = static_cast<std::uint8_t>(value >> 8);
  buffer[offset + 1] = static_cast<std::uint8_t>(value & 0xFF);
}

// Address, function, two 16-bit fields and the CRC: the 8-byte requests of functions 3 and 6.
std::size_t buildTwoWordRequest(std::span<std::uint8_t> buffer, std::uint8_t address,
                                std::uint8_t function, std::uint16_t first, std::uint16_t second) {
  // One size check serves both functions, so their lengths have to stay equal.
  static_assert(modbus::readRequestLength() == modbus::writeSingleRequestLength());
  if (buffer.size() < modbus::readRequestLength()) return 0;
  buffer[0] = address;
  buffer[1] = function;
  putWord(buffer, 2, first);
  putWord(buffer, 4, second);
  return appendCrc(buffer, 6);
}

}  // namespace

// For the single byte 0xFE the index is 0xFF ^ 0xFE = 1, so high becomes 0xFF ^ 0xC1 = 0x3E, low
// becomes 0xC0 and the result is 0x3EC0. A length of 0 gives 0xFFFF.
std::uint16_t modbusCrc16(std::span<const std::uint8_t> buffer, std::size_t length) {
  length = std::min(length, buffer.size());
  std::uint8_t high = 0xFF;
  std::uint8_t low = 0xFF;
  for (std::size_t i = 0; i < length; ++i) {
    const std::uint8_t index = high ^ buffer[i];
    // Needs the old `low`, so it must run before the next line replaces it.
    high = low ^ kTables.high[index];
    low = kTables.low[index];
  }
  return static_cast<std::uint16_t>(high << 8 | low);
}

std::size_t buildReadRegisters(std::span<std::uint8_t> buffer, std::uint8_t address,
                               std::uint16_t start, std::uint16_t count) {
  return buildTwoWordRequest(buffer, address, modbus::kReadHoldingRegisters, start, count);
}

std::size_t buildWriteRegister(std::span<std::uint8_t> buffer, std::uint8_t address,
                               std::uint16_t reg, std::uint16_t value) {
  return buildTwoWordRequest(buffer, address, modbus::kWriteSingleRegister, reg, value);
}

std::size_t buildWriteRegisters(std::span<std::uint8_t> buffer, std::uint8_t address,
                                std::uint8_t function, std::uint16_t start,
                                std::span<const std::uint8_t> values) {
  const std::size_t length = modbus::writeMultipleRequestLength(values.size());
  // The limit of 123 registers also keeps the byte count below within one byte: 2 * 123 = 246.
  if (buffer.size() < length || values.size() > 123) return 0;
  buffer[0] = address;
  buffer[1] = function;
  putWord(buffer, 2, start);
  putWord(buffer, 4, static_cast<std::uint16_t>(values.size()));
  buffer[6] = static_cast<std::uint8_t>(2 * values.size());
  // Each value widens to a word with a zero high half. Three values fill offsets 7 to 12, and the
  // CRC follows at 13 of a 15-byte frame.
  for (std::size_t i = 0; i < values.size(); ++i) putWord(buffer, 7 + 2 * i, values[i]);
  return appendCrc(buffer, length - 2);
}

std::size_t buildModbusRequest(std::span<std::uint8_t> buffer, std::uint8_t address,
                               const modbus::Request& request, std::span<const std::uint8_t> data) {
  switch (request.form) {
    case modbus::Form::ReadRegisters:
      return buildReadRegisters(buffer, address, request.start, request.count);
    case modbus::Form::WriteRegister:
      return buildWriteRegister(buffer, address, request.start,
                                data.empty() ? request.count : data[0]);
    case modbus::Form::WriteRegisters:
      // The expected reply and request lengths are derived from request.count, so data of another
      // size is refused.
      if (data.size() != request.count) return 0;
      return buildWriteRegisters(buffer, address, request.function, request.start, data);
    case modbus::Form::Vendor:
      break;
  }
  // Four data bytes give 8 in all: address, function, data at 2 to 5, CRC at 6 and 7.
  const std::size_t length = request.requestLength();
  if (data.size() != request.count || buffer.size() < length) return 0;
  buffer[0] = address;
  buffer[1] = request.function;
  std::copy(data.begin(), data.end(), buffer.begin() + 2);
  return appendCrc(buffer, length - 2);
}

// The first failing check decides the fault, which carries the received value and then the
// expected one. An exception reply to function 3 arrives as 0x83 and is reported as a Function
// fault before its CRC is looked at.
FrameCheck checkModbusReply(std::span<const std::uint8_t> reply, std::size_t count,
                            std::uint8_t address, std::uint8_t function) {
  count = std::min(count, reply.size());
  // Too short for address, function and CRC; this also keeps count - 2 from wrapping around.
  if (count < 4) return {FrameFault::Crc, 0, 0};
  if (reply[modbus::kReplyAddressOffset] != address)
    return {FrameFault::Address, reply[modbus::kReplyAddressOffset], address};
  if (reply[modbus::kReplyFunctionOffset] != function)
    return {FrameFault::Function, reply[modbus::kReplyFunctionOffset], function};
  const std::uint16_t crc = modbusCrc16(reply, count - 2);
  const auto sent = static_cast<std::uint16_t>(reply[count - 2] << 8 | reply[count - 1]);
  if (sent != crc) return {FrameFault::Crc, sent, crc};
  return {};
}

// Takes every second byte: offset 4 reads bytes 4, 6, 8 and 10. Positions beyond the reply yield
// 0.
FloatBytes registerFloatBytes(std::span<const std::uint8_t> reply, std::size_t offset) {
  FloatBytes bytes{};
  for (std::size_t i = 0; i < 4; ++i) {
    const std::size_t at = offset + 2 * i;
    bytes[i] = at < reply.size() ? reply[at] : 0;
  }
  return bytes;
}

}  // namespace kvtx
