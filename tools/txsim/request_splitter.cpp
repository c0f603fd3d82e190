#include "tools/txsim/request_splitter.h"

#include <algorithm>

#include "tools/txsim/wire.h"

namespace txsim {

namespace {

bool isMemoryLetter(std::uint8_t byte) {
  return byte == 'R' || byte == 'S' || byte == 'E' || byte == 'F';
}

// The length of a MODBUS request from its first bytes; 0 when not known yet, -1 for a
// function the transmitter does not have.
long modbusLength(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 2) return 0;
  switch (bytes[1]) {
    case 3:
    case 6:
    case 0x91:
    case 0x92:
      return 8;
    case 0x88:
    case 0x89:
      return 4;
    case 16:
    case 116:
      return bytes.size() < 7 ? 0 : 9 + bytes[6];
    default:
      return -1;
  }
}

}  // namespace

void RequestSplitter::discard(std::size_t count) {
  count = std::min(count, pending_.size());
  discarded_.insert(discarded_.end(), pending_.begin(),
                    pending_.begin() + static_cast<std::ptrdiff_t>(count));
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(count));
}

std::vector<std::uint8_t> RequestSplitter::takeDiscarded() {
  std::vector<std::uint8_t> bytes;
  bytes.swap(discarded_);
  return bytes;
}

std::vector<Request> RequestSplitter::feed(std::span<const std::uint8_t> bytes,
                                           w16::Milliseconds now, std::uint8_t slaveAddress) {
  if (!pending_.empty() && now - last_ > kSilenceReset) discard(pending_.size());
  last_ = now;
  pending_.insert(pending_.end(), bytes.begin(), bytes.end());
  std::vector<Request> requests;
  while (!pending_.empty()) {
    const std::size_t size = pending_.size();
    std::size_t leading = 0;
    while (leading < size && pending_[leading] == 0xFF) ++leading;
    if (leading > 0) {
      if (leading == size) break;  // the rest of the preamble may follow
      const std::uint8_t next = pending_[leading];
      if (next == 0x02) {
        if (size < leading + 4) break;
        const std::size_t total = leading + 5 + pending_[leading + 3];
        if (size < total) break;
        discard(leading);
        requests.push_back(
            {Request::Kind::Hart,
             {pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(total - leading)}});
        pending_.erase(pending_.begin(),
                       pending_.begin() + static_cast<std::ptrdiff_t>(total - leading));
        continue;
      }
      if (isMemoryLetter(next)) {
        requests.push_back({Request::Kind::Memory, {}, static_cast<char>(next)});
        pending_.erase(pending_.begin(),
                       pending_.begin() + static_cast<std::ptrdiff_t>(leading + 1));
        continue;
      }
      discard(leading);
      continue;
    }
    if (isMemoryLetter(pending_[0]) && pending_[0] != slaveAddress) {
      requests.push_back({Request::Kind::Memory, {}, static_cast<char>(pending_[0])});
      pending_.erase(pending_.begin());
      continue;
    }
    const long length = modbusLength(pending_);
    if (length < 0) {
      discard(1);
      continue;
    }
    if (length == 0 || size < static_cast<std::size_t>(length)) break;
    const auto frame =
        std::span<const std::uint8_t>(pending_).first(static_cast<std::size_t>(length));
    if (!crcMatches(frame)) {
      discard(static_cast<std::size_t>(length));
      continue;
    }
    requests.push_back({Request::Kind::Modbus, {frame.begin(), frame.end()}});
    pending_.erase(pending_.begin(), pending_.begin() + length);
  }
  return requests;
}

}  // namespace txsim
