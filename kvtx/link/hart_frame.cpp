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
  if (length > buffer.size() || data.size() > 0xFF) return 0;
  std::fill_n(buffer.begin(), hart::kPreambleLength, std::uint8_t{0xFF});
  buffer[10] = hart::kMasterDelimiter;
  buffer[11] = static_cast<std::uint8_t>(hart::kPrimaryMaster + (pollingAddress & 0x7F));
  buffer[12] = command;
  buffer[13] = static_cast<std::uint8_t>(data.size());
  std::copy(data.begin(), data.end(), buffer.begin() + hart::kRequestDataOffset);
  buffer[length - 1] = hartChecksum(buffer, length - 1);
  return length;
}

}  // namespace kvtx
