/*
 * Appends transfers to a fixed buffer and keeps the entry index in step with it.
 */
#include "kvtx/link/line_log.h"

namespace kvtx {

void LineLog::append(LineDirection direction, LinkMode mode, std::span<const std::uint8_t> bytes) {
  const std::size_t fillers = mode == LinkMode::Rs485 ? kRs485Fillers : 0;
  const std::size_t header = 1 + fillers;
  // Cut to what an empty log can hold (4089 bytes in RS485 mode), so the clear below always makes
  // enough room.
  if (bytes.size() > kCapacity - header) bytes = bytes.first(kCapacity - header);
  if (fill_ + header + bytes.size() > kCapacity) clear();
  put(static_cast<std::uint8_t>(direction));
  for (std::size_t i = 0; i < fillers; ++i) put(0xFF);
  // Recorded before the bytes go in, while fill_ is still their offset.
  entries_.push_back({fill_, bytes.size(), direction, mode, w16::clock().now()});
  for (std::uint8_t byte : bytes) put(byte);
}

void LineLog::setFill(std::uint16_t fill) {
  fill_ = fill > kCapacity ? kCapacity : fill;
  std::erase_if(entries_,
                [this](const LineLogEntry& entry) { return entry.offset + entry.size > fill_; });
}

}  // namespace kvtx
