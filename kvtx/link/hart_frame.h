#pragma once
// HART short frames as the configurator builds them in FrameBuffer, and the facts a reply is
// accepted by: its total length after the preamble normalisation of readFrame (delimiter at
// offset 6, status bytes at 10 and 11, data from 12) and its frame checks. Beside each command
// stand the offsets of the reply fields the dialogs read. Pure functions over byte spans.

#include <cstddef>
#include <cstdint>
#include <span>

#include "kvtx/link/frame_check.h"

namespace kvtx {

namespace hart {

inline constexpr std::size_t kPreambleLength = 10;
inline constexpr std::uint8_t kMasterDelimiter = 0x02;
inline constexpr std::uint8_t kSlaveDelimiter = 0x06;
inline constexpr std::uint8_t kPrimaryMaster = 0x80;
// A request in FrameBuffer.
inline constexpr std::size_t kRequestDelimiterOffset = 10;
inline constexpr std::size_t kRequestAddressOffset = 11;
inline constexpr std::size_t kRequestCommandOffset = 12;
inline constexpr std::size_t kRequestByteCountOffset = 13;
inline constexpr std::size_t kRequestDataOffset = 14;
// A reply after readFrame.
inline constexpr std::size_t kReplyPreambleLength = 6;
inline constexpr std::size_t kReplyDelimiterOffset = 6;
inline constexpr std::size_t kReplyAddressOffset = 7;
inline constexpr std::size_t kReplyCommandOffset = 8;
inline constexpr std::size_t kReplyByteCountOffset = 9;
inline constexpr std::size_t kReplyStatus1Offset = 10;
inline constexpr std::size_t kReplyStatus2Offset = 11;
inline constexpr std::size_t kReplyDataOffset = 12;

constexpr std::size_t requestLength(std::size_t dataLength) { return 15 + dataLength; }
// Two status bytes and `dataLength` data bytes, after the normalised six-byte preamble.
constexpr std::size_t replyLength(std::size_t dataLength) { return 13 + dataLength; }

// A command the configurator sends: its request data length (kVariableLength for a text block)
// and the reply length it accepts (kAnyLength for a reply that is only read for the status).
struct Command {
  std::uint8_t number;
  std::size_t requestData;
  std::size_t reply;
};
inline constexpr std::size_t kAnyLength = 0;
inline constexpr std::size_t kVariableLength = static_cast<std::size_t>(-1);

inline constexpr Command kReadIdentity{0, 0, 25};
namespace identity {
inline constexpr std::size_t kSoftwareRevision = 18;
inline constexpr std::size_t kHardwareRevision = 19;
inline constexpr std::size_t kDeviceId = 21;  // three bytes, most significant first
}  // namespace identity

inline constexpr Command kReadPrimaryValue{1, 0, 18};
namespace primary_value {
inline constexpr std::size_t kUnitCode = 12;
inline constexpr std::size_t kValue = 13;
}  // namespace primary_value

inline constexpr Command kReadLoopCurrent{2, 0, 21};
namespace loop_current {
inline constexpr std::size_t kCurrent = 12;
inline constexpr std::size_t kPercentOfRange = 16;
}  // namespace loop_current

inline constexpr Command kWritePollingAddress{6, 1, 14};
namespace polling_address {
inline constexpr std::size_t kAddress = 12;
}  // namespace polling_address

inline constexpr Command kReadSensorInformation{14, 0, 29};
inline constexpr std::size_t kSensorSerialOnlyReply = 16;
namespace sensor_information {
inline constexpr std::size_t kSerial = 12;  // three bytes, most significant first
inline constexpr std::size_t kUnitCode = 15;
inline constexpr std::size_t kUpperLimit = 16;
inline constexpr std::size_t kLowerLimit = 20;
inline constexpr std::size_t kMinimumSpan = 24;
}  // namespace sensor_information

inline constexpr Command kReadRange{15, 0, 30};
namespace range {
inline constexpr std::size_t kUnitCode = 14;
inline constexpr std::size_t kUpper = 15;
inline constexpr std::size_t kLower = 19;
}  // namespace range

// The echo of command 35: unit code, upper and lower range value.
inline constexpr Command kWriteRange{35, 9, 22};
namespace range_echo {
inline constexpr std::size_t kUnitCode = 12;
inline constexpr std::size_t kUpper = 13;
inline constexpr std::size_t kLower = 17;
}  // namespace range_echo

inline constexpr Command kFixedOutput{40, 4, 17};
namespace fixed_output {
inline constexpr std::size_t kValue = 12;
}  // namespace fixed_output

inline constexpr Command kSetTrim{43, 0, 13};
inline constexpr Command kWriteSensorSerial{49, 3, 16};
inline constexpr Command kInputPointHigh{136, 0, 13};
inline constexpr Command kInputPointLow{137, 0, 13};
inline constexpr Command kRestoreFactoryData{139, 1, 14};
inline constexpr Command kMeasuredValueA{145, 4, 17};
inline constexpr Command kMeasuredValueB{146, 4, 17};

inline constexpr Command kReadSensorByte{147, 0, 14};
inline constexpr Command kWriteSensorByte{147, 1, 14};
namespace sensor_byte {
inline constexpr std::size_t kSensorByte = 12;
}  // namespace sensor_byte

// Command 200, read and echoed: threshold mode, threshold, switch-back point.
inline constexpr Command kReadThreshold{200, 0, 22};
inline constexpr Command kWriteThreshold{200, 9, 22};
namespace threshold {
inline constexpr std::size_t kMode = 12;
inline constexpr std::size_t kThreshold = 13;
inline constexpr std::size_t kSwitchBack = 17;
}  // namespace threshold

// Command 201, read and echoed: filter order, time-constant code, DELTA.
inline constexpr Command kReadFilter{201, 0, 16};
inline constexpr Command kWriteFilter{201, 3, 16};
namespace filter {
inline constexpr std::size_t kOrder = 12;
inline constexpr std::size_t kTimeCode = 13;
inline constexpr std::size_t kDelta = 14;
}  // namespace filter

inline constexpr Command kReadInternalTemperature{202, 0, 18};
namespace internal_temperature {
inline constexpr std::size_t kUnitCode = 12;
inline constexpr std::size_t kValue = 13;
}  // namespace internal_temperature

inline constexpr Command kWriteCompensation{203, 4, 17};

inline constexpr std::uint8_t kWriteText = 212;  // reply 13 + text length
inline constexpr std::uint8_t kReadText = 217;   // reply at least 5 bytes
inline constexpr std::size_t kReadTextMinimumReply = 5;

// Commands 220 (a point: index x 4, x, y) and 221 (the point count), read and written.
inline constexpr Command kReadTablePoint{220, 1, 22};
inline constexpr Command kWriteTablePoint{220, 9, 22};
inline constexpr Command kReadTableCount{221, 0, 14};
inline constexpr Command kWriteTableCount{221, 1, 14};
namespace table_point {
inline constexpr std::size_t kIndex = 12;
inline constexpr std::size_t kX = 13;
inline constexpr std::size_t kY = 17;
}  // namespace table_point
namespace table_count {
inline constexpr std::size_t kCount = 12;
}  // namespace table_count

}  // namespace hart

// XOR of every byte after the leading 0xFF bytes, up to `length` bytes of `buffer`.
std::uint8_t hartChecksum(std::span<const std::uint8_t> buffer, std::size_t length);

// Builds ten 0xFF, 0x02, 0x80 + address, command, n, data, checksum at the start of `buffer`.
// Returns the count to send (15 + n), or 0 when the frame does not fit.
std::size_t buildHartFrame(std::span<std::uint8_t> buffer, std::uint8_t pollingAddress,
                           std::uint8_t command, std::span<const std::uint8_t> data = {});
inline std::size_t buildHartFrame(std::span<std::uint8_t> buffer, std::uint8_t pollingAddress,
                                  const hart::Command& command,
                                  std::span<const std::uint8_t> data = {}) {
  return buildHartFrame(buffer, pollingAddress, command.number, data);
}

// The checks of a reply of `count` bytes after readFrame (at least 12) to a request with this
// address byte and command: the field device's delimiter, the address and command echoed, the
// checksum over delimiter ... data.
FrameCheck checkHartReply(std::span<const std::uint8_t> reply, std::size_t count,
                          std::uint8_t addressByte, std::uint8_t command);

}  // namespace kvtx
