#include "tools/txsim/request_splitter.h"

#include <algorithm>

#include "tools/txsim/wire.h"

namespace txsim {

namespace {

bool isMemoryLetter(std::uint8_t byte) {
  return byte == 'R' || byte == 'S' || byte == 'E' || byte == 'F';
}

// The longest RTU frame there is.
constexpr std::size_t kLongestModbusFrame = 256;

// A write of `count` registers names its byte count 2 * count; a header that does not is no
// frame start (while resynchronising, "04 10" followed by another request would otherwise
// announce a 227-byte frame and swallow the requests after it).
long writeLength(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 7) return 0;
  const unsigned count = (static_cast<unsigned>(bytes[4]) << 8) | bytes[5];
  return bytes[6] == 2 * count ? 9 + bytes[6] : -1;
}

constexpr long kNoLayout = -2;

// The length of a request by the layout of its function (the standard's requests and the
// transmitters' own): 0 when not known yet, -1 when these bytes start no request, kNoLayout
// for a function without a fixed layout.
long layoutLength(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 2) return 0;
  switch (bytes[1]) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 8:
    case 0x91:
    case 0x92:
      return 8;
    case 7:
    case 11:
    case 12:
    case 17:
    case 0x88:
    case 0x89:
      return 4;
    case 24:
      return 6;
    case 22:
      return 10;
    case 15:
      return bytes.size() < 7 ? 0 : 9 + bytes[6];
    case 16:
    case 116:
      return writeLength(bytes);
    case 20:
    case 21:
      return bytes.size() < 3 ? 0 : 5 + bytes[2];
    case 23:
      return bytes.size() < 11 ? 0 : 13 + bytes[10];
    default:
      // Function 0 and the exception codes are no requests.
      return bytes[1] == 0 || bytes[1] >= 0x80 ? -1 : kNoLayout;
  }
}

// The length of the MODBUS request the bytes start with; 0 when not known yet, -1 when they
// start none. A function without a fixed layout (43, or one nobody knows) ends at the first
// CRC that matches, so the transmitter can answer it with exception 1; until one does, a
// complete request further on shows that these bytes were noise.
long modbusLength(std::span<const std::uint8_t> bytes) {
  const long length = layoutLength(bytes);
  if (length != kNoLayout) return length;
  const std::size_t longest = std::min(bytes.size(), kLongestModbusFrame);
  // The CRC of the bytes before the last two grows by one byte per length tried.
  std::uint16_t crc = 0xFFFF;
  std::size_t covered = 0;
  for (std::size_t end = 4; end <= longest; ++end) {
    while (covered < end - 2) crc = crc16Add(crc, bytes[covered++]);
    if (bytes[end - 2] == (crc & 0xFF) && bytes[end - 1] == (crc >> 8))
      return static_cast<long>(end);
  }
  for (std::size_t start = 1; start + 4 <= bytes.size(); ++start) {
    const auto rest = bytes.subspan(start);
    const long next = layoutLength(rest);
    if (next > 0 && static_cast<std::size_t>(next) <= rest.size() &&
        crcMatches(rest.first(static_cast<std::size_t>(next))))
      return -1;
  }
  return bytes.size() >= kLongestModbusFrame ? -1 : 0;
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
    // A frame whose CRC fails was no frame: the next byte may start the real one.
    if (!crcMatches(frame)) {
      discard(1);
      continue;
    }
    requests.push_back({Request::Kind::Modbus, {frame.begin(), frame.end()}});
    pending_.erase(pending_.begin(), pending_.begin() + length);
  }
  return requests;
}

}  // namespace txsim
