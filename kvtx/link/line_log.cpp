#include "kvtx/link/line_log.h"

namespace kvtx {

void LineLog::append(LineDirection direction, LinkMode mode, std::span<const std::uint8_t> bytes) {
  const std::size_t fillers = mode == LinkMode::Rs485 ? kRs485Fillers : 0;
  const std::size_t header = 1 + fillers;
  if (bytes.size() > kCapacity - header) bytes = bytes.first(kCapacity - header);
  if (fill_ + header + bytes.size() > kCapacity) fill_ = 0;
  put(static_cast<std::uint8_t>(direction));
  for (std::size_t i = 0; i < fillers; ++i) put(0xFF);
  for (std::uint8_t byte : bytes) put(byte);
}

}  // namespace kvtx
