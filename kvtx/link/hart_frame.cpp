/*
 * Builds short-address HART requests in a caller's buffer and checks the replies to them, both
 * with an XOR checksum that starts at the delimiter. Offsets are fixed: a request has ten preamble
 * bytes, a reply is expected with six.
 */
#include "kvtx/link/hart_frame.h"

#include <algorithm>

namespace kvtx {

std::uint8_t hartChecksum(std::span<const std::uint8_t> buffer, std::size_t length) {
  length = std::min(length, buffer.size());
  std::size_t i = 0;
  while (i < length && buffer[i] == 0xFF) ++i;
  std::uint8_t sum = 0;
  for (; i < length; ++i) sum ^= buffer[i];
  return sum;
}

std::size_t buildHartFrame(std::span<std::uint8_t> buffer, std::uint8_t pollingAddress,
                           std::uint8_t command, std::span<const std::uint8_t> data) {
  const std::size_t length = hart::requestLength(data.size());
  // The count travels in one byte, so more than 255 data bytes cannot be sent; the buffer is
  // untouched when 0 is returned.
  if (length > buffer.size() || data.size() > 0xFF) return 0;
  std::fill_n(buffer.begin(), hart::kPreambleLength, std::uint8_t{0xFF});
  buffer[hart::kRequestDelimiterOffset] = hart::kMasterDelimiter;
  // Polling address 3 becomes 0x83; the mask keeps the address out of bit 7, which marks the
  // master.
  buffer[hart::kRequestAddressOffset] =
      static_cast<std::uint8_t>(hart::kPrimaryMaster + (pollingAddress & 0x7F));
  buffer[hart::kRequestCommandOffset] = command;
  buffer[hart::kRequestByteCountOffset] = static_cast<std::uint8_t>(data.size());
  std::copy(data.begin(), data.end(), buffer.begin() + hart::kRequestDataOffset);
  // Comes last because it covers the fields above: command 0 to address 0 without data is 02 80 00
  // 00 and gives 82.
  buffer[length - 1] = hartChecksum(buffer, length - 1);
  return length;
}

FrameCheck checkHartReply(std::span<const std::uint8_t> reply, std::size_t count,
                          std::uint8_t addressByte, std::uint8_t command) {
  count = std::min(count, reply.size());
  // Too short to go beyond the command byte's offset: reported as a delimiter fault, with 0
  // received when even the delimiter is missing.
  if (count <= hart::kReplyCommandOffset)
    return {FrameFault::Delimiter,
            count > hart::kReplyDelimiterOffset ? reply[hart::kReplyDelimiterOffset] : 0u,
            hart::kSlaveDelimiter};
  if (reply[hart::kReplyDelimiterOffset] != hart::kSlaveDelimiter)
    return {FrameFault::Delimiter, reply[hart::kReplyDelimiterOffset], hart::kSlaveDelimiter};
  if (reply[hart::kReplyAddressOffset] != addressByte)
    return {FrameFault::Address, reply[hart::kReplyAddressOffset], addressByte};
  if (reply[hart::kReplyCommandOffset] != command)
    return {FrameFault::Command, reply[hart::kReplyCommandOffset], command};
  // The sum covers the delimiter and what follows; the preamble before it is all 0xFF.
  std::uint8_t sum = 0;
  for (std::size_t i = hart::kReplyDelimiterOffset; i + 1 < count; ++i) sum ^= reply[i];
  if (reply[count - 1] != sum) return {FrameFault::Checksum, reply[count - 1], sum};
  return {};
}

}  // namespace kvtx
