#pragma once
// MODBUS RTU requests as the configurator builds them in FrameBuffer (no preamble), the reply
// lengths they are accepted by and the frame checks, the CRC by the table method, and the
// register map.

#include <cstddef>
#include <cstdint>
#include <span>

#include "kvtx/link/frame_check.h"
#include "kvtx/link/value_encoding.h"

namespace kvtx {

namespace modbus {

inline constexpr std::uint8_t kReadHoldingRegisters = 3;
inline constexpr std::uint8_t kWriteSingleRegister = 6;
inline constexpr std::uint8_t kWriteMultipleRegisters = 16;
inline constexpr std::uint8_t kWriteEepromRegisters = 116;
// Vendor functions: 0x88 / 0x89 carry no data, 0x91 / 0x92 four exponent-first bytes.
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
// The vendor functions 0x88, 0x89, 0x91, 0x92 all answer with eight bytes.
inline constexpr std::size_t kVendorReplyLength = 8;
inline constexpr std::size_t kReplyAddressOffset = 0;
inline constexpr std::size_t kReplyFunctionOffset = 1;
inline constexpr std::size_t kReplyByteCountOffset = 2;
inline constexpr std::uint8_t kExceptionBit = 0x80;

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
inline constexpr std::uint16_t kRunningFilterTime = 87;
inline constexpr std::uint16_t kLineSettings = 126;  // 116 write: baud index + 128 for odd parity
inline constexpr std::uint16_t kPrimaryValue = 220;  // 3 read, float
inline constexpr std::uint16_t kOutputValue = 224;   // 3 read, 16 write, float
inline constexpr std::uint16_t kProgrammingDone = 237;      // 6 write, value 170
inline constexpr std::uint16_t kInternalTemperature = 272;  // 3 read, float
inline constexpr std::uint16_t kIdentity = 312;  // 3 read: id (3), software, hardware, unit
inline constexpr std::uint16_t kCompensationCorrection = 0x154;  // 3 read, float
inline constexpr std::uint16_t kThreshold = 360;                 // 3 read, float
inline constexpr std::uint16_t kSwitchBackPoint = 364;           // 3 read, float
}  // namespace reg

// A request as a request row states it: the function and its register facts. The request's
// length and the length of the reply it accepts follow from them, so a count is written once.
enum class Form : std::uint8_t {
  ReadRegisters,   // function 3: start, count
  WriteRegister,   // function 6: the register, the value
  WriteRegisters,  // functions 16 and 116: start, count; the values come with the request
  Vendor,          // address, function, `count` data bytes, CRC
};

struct Request {
  Form form = Form::ReadRegisters;
  std::uint8_t function = kReadHoldingRegisters;
  std::uint16_t start = 0;  // the first register; function 6: the register
  std::uint16_t count = 0;  // registers; function 6: the value; vendor: the data bytes

  constexpr std::size_t requestLength() const {
    switch (form) {
      case Form::ReadRegisters:
        return readRequestLength();
      case Form::WriteRegister:
        return writeSingleRequestLength();
      case Form::WriteRegisters:
        return writeMultipleRequestLength(count);
      case Form::Vendor:
        break;
    }
    return 4 + std::size_t{count};
  }
  constexpr std::size_t replyLength() const {
    switch (form) {
      case Form::ReadRegisters:
        return readReplyLength(count);
      case Form::WriteRegister:
      case Form::WriteRegisters:
        return kWriteReplyLength;
      case Form::Vendor:
        break;
    }
    return kVendorReplyLength;
  }
  // Where the low byte of `reg` of a read block lies in its reply.
  constexpr std::size_t offsetOf(std::uint16_t reg) const { return registerOffset(start, reg); }
};

constexpr Request readRegisters(std::uint16_t start, std::uint16_t count) {
  return {Form::ReadRegisters, kReadHoldingRegisters, start, count};
}
constexpr Request writeRegister(std::uint16_t reg, std::uint16_t value) {
  return {Form::WriteRegister, kWriteSingleRegister, reg, value};
}
constexpr Request writeRegisters(std::uint16_t start, std::uint16_t count) {
  return {Form::WriteRegisters, kWriteMultipleRegisters, start, count};
}
constexpr Request writeEepromRegisters(std::uint16_t start, std::uint16_t count) {
  return {Form::WriteRegisters, kWriteEepromRegisters, start, count};
}
constexpr Request vendorRequest(std::uint8_t function, std::uint16_t dataLength) {
  return {Form::Vendor, function, 0, dataLength};
}

// The identification registers 312-317: device id (3), software and hardware revision, unit.
inline constexpr Request kReadIdentity = readRegisters(reg::kIdentity, 6);
namespace identity {
inline constexpr std::size_t kDeviceId = kReadIdentity.offsetOf(reg::kIdentity);  // 4, 6, 8
inline constexpr std::size_t kSoftwareRevision = kReadIdentity.offsetOf(reg::kIdentity + 3);
inline constexpr std::size_t kHardwareRevision = kReadIdentity.offsetOf(reg::kIdentity + 4);
inline constexpr std::size_t kUnitCode = kReadIdentity.offsetOf(reg::kIdentity + 5);
}  // namespace identity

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

// Builds `request` at `address`: the values of functions 16 and 116 (one byte per register,
// `count` of them) and the data of a vendor function come in `data`; function 6 takes its value
// from data[0] when there is one. Returns the count to send, or 0 when the data does not match.
std::size_t buildModbusRequest(std::span<std::uint8_t> buffer, std::uint8_t address,
                               const modbus::Request& request,
                               std::span<const std::uint8_t> data = {});

// The checks of a reply of `count` bytes (at least 4) to a request at `address` with
// `function`: the address and the function echoed (an exception reply sets bit 7), the CRC.
FrameCheck checkModbusReply(std::span<const std::uint8_t> reply, std::size_t count,
                            std::uint8_t address, std::uint8_t function);

// The four bytes of the exponent-first float in the low bytes of four registers of a
// function-3 reply, from `offset`.
FloatBytes registerFloatBytes(std::span<const std::uint8_t> reply, std::size_t offset);

}  // namespace kvtx
