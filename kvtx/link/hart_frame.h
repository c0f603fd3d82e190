#pragma once
// HART short frames as the configurator builds them in FrameBuffer, and the facts a reply is
// accepted by: its total length after the preamble normalisation of readFrame (delimiter at
// offset 6, status bytes at 10 and 11, data from 12). Pure functions over byte spans.

#include <cstddef>
#include <cstdint>
#include <span>

namespace kvtx {

namespace hart {

inline constexpr std::size_t kPreambleLength = 10;
inline constexpr std::uint8_t kMasterDelimiter = 0x02;
inline constexpr std::uint8_t kSlaveDelimiter = 0x06;
inline constexpr std::uint8_t kPrimaryMaster = 0x80;
inline constexpr std::size_t kRequestDataOffset = 14;
inline constexpr std::size_t kReplyPreambleLength = 6;
inline constexpr std::size_t kReplyByteCountOffset = 9;
inline constexpr std::size_t kReplyStatus1Offset = 10;
inline constexpr std::size_t kReplyStatus2Offset = 11;
inline constexpr std::size_t kReplyDataOffset = 12;

constexpr std::size_t requestLength(std::size_t dataLength) { return 15 + dataLength; }
// Two status bytes and `dataLength` data bytes, after the normalised six-byte preamble.
constexpr std::size_t replyLength(std::size_t dataLength) { return 13 + dataLength; }

// A command the configurator sends: request data length and the reply length it accepts
// (kAnyLength for writes whose reply is only read for the status).
struct Command {
  std::uint8_t number;
  std::size_t requestData;
  std::size_t reply;
};
inline constexpr std::size_t kAnyLength = 0;

inline constexpr Command kReadIdentity{0, 0, 25};
inline constexpr Command kReadPrimaryValue{1, 0, 18};
inline constexpr Command kReadLoopCurrent{2, 0, 21};
inline constexpr Command kWritePollingAddress{6, 1, 14};
inline constexpr Command kReadSensorInformation{14, 0, 29};
inline constexpr std::size_t kSensorSerialOnlyReply = 16;
inline constexpr Command kReadRange{15, 0, 30};
inline constexpr Command kWriteRange{35, 9, 22};
inline constexpr Command kFixedOutput{40, 4, 17};
inline constexpr Command kSetTrim{43, 0, 13};
inline constexpr Command kWriteSensorSerial{49, 3, 16};
inline constexpr Command kInputPointHigh{136, 0, 13};
inline constexpr Command kInputPointLow{137, 0, 13};
inline constexpr Command kRestoreFactoryData{139, 1, 14};
inline constexpr Command kMeasuredValueA{145, 4, 17};
inline constexpr Command kMeasuredValueB{146, 4, 17};
inline constexpr Command kReadSensorByte{147, 0, 14};
inline constexpr Command kWriteSensorByte{147, 1, 14};
inline constexpr Command kReadThreshold{200, 0, 22};
inline constexpr Command kWriteThreshold{200, 9, 22};
inline constexpr Command kReadFilter{201, 0, 16};
inline constexpr Command kWriteFilter{201, 3, 16};
inline constexpr Command kReadInternalTemperature{202, 0, 18};
inline constexpr Command kWriteCompensation{203, 4, 17};
inline constexpr std::uint8_t kWriteText = 212;  // reply 13 + text length
inline constexpr std::uint8_t kReadText = 217;   // reply at least 5 bytes
inline constexpr std::size_t kReadTextMinimumReply = 5;
inline constexpr std::uint8_t kTablePoint = 220;  // reply 22 (read and write)
inline constexpr std::uint8_t kTableCount = 221;  // reply 14 (read and write)
inline constexpr std::size_t kTablePointReply = 22;
inline constexpr std::size_t kTableCountReply = 14;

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

// A reply is accepted solely by its total length.
constexpr bool hartReplyAccepted(std::size_t count, const hart::Command& command) {
  return command.reply == hart::kAnyLength || count == command.reply;
}

}  // namespace kvtx
