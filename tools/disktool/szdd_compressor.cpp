#include "tools/disktool/szdd_compressor.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

#include "w16/core/lz.h"

namespace disktool {

namespace {

constexpr std::size_t kWindowSize = 4096;
constexpr std::size_t kWindowStart = kWindowSize - 16;  // where the decoder writes first
constexpr std::size_t kMinimumMatch = 3;
constexpr std::size_t kMaximumMatch = 18;
constexpr int kChainDepth = 256;             // candidates tried per position
constexpr std::size_t kBlockSize = 1 << 16;  // positions committed per parse
constexpr std::size_t kLookahead = 4096;     // positions parsed beyond them
constexpr std::uint32_t kLiteralBits = 9;    // flag bit + byte
constexpr std::uint32_t kMatchBits = 17;     // flag bit + two bytes
constexpr std::size_t kHashSize = 1 << 16;

// The decoder's view of the input: 4096 blanks (the preset window) followed by the data, so
// that matches may reach back into the blanks. Positions below are indexes into this buffer.
class MatchFinder {
 public:
  explicit MatchFinder(std::span<const std::uint8_t> data)
      : bytes_(kWindowSize + data.size(), ' ') {
    if (!data.empty()) std::memcpy(bytes_.data() + kWindowSize, data.data(), data.size());
    head_.fill(-1);
    previous_.fill(-1);
    // The preset blanks are history from the first byte on.
    for (std::size_t position = 0; position < kWindowSize; ++position) insert(position);
  }

  std::size_t end() const { return bytes_.size(); }

  struct Match {
    std::size_t length = 0;
    std::size_t distance = 0;
  };

  // The longest match for `position` (at most `limit` bytes), then `position` joins the history.
  Match findAndInsert(std::size_t position, std::size_t limit) {
    Match best;
    if (limit >= kMinimumMatch) {
      const std::uint8_t* here = bytes_.data() + position;
      std::int32_t candidate = head_[hash(position)];
      for (int depth = 0; depth < kChainDepth && candidate >= 0; ++depth) {
        const auto from = static_cast<std::size_t>(candidate);
        if (position - from > kWindowSize) break;
        const std::uint8_t* there = bytes_.data() + from;
        if (there[best.length] == here[best.length] && there[0] == here[0]) {
          std::size_t length = 0;
          while (length < limit && there[length] == here[length]) ++length;
          if (length > best.length) {
            best = {length, position - from};
            if (length == limit) break;
          }
        }
        candidate = previous_[from % kWindowSize];
      }
      if (best.length < kMinimumMatch) best = {};
    }
    insert(position);
    return best;
  }

 private:
  std::size_t hash(std::size_t position) const {
    if (position + kMinimumMatch > bytes_.size()) return 0;
    const std::uint8_t* at = bytes_.data() + position;
    const std::uint32_t value =
        static_cast<std::uint32_t>(at[0]) << 16 | static_cast<std::uint32_t>(at[1]) << 8 | at[2];
    return (value * 2654435761u) >> 16;
  }
  void insert(std::size_t position) {
    const std::size_t slot = hash(position);
    previous_[position % kWindowSize] = head_[slot];
    head_[slot] = static_cast<std::int32_t>(position);
  }

  std::vector<std::uint8_t> bytes_;
  std::array<std::int32_t, kHashSize> head_;
  std::array<std::int32_t, kWindowSize> previous_;
};

// Collects items eight at a time behind their flag byte.
class BodyWriter {
 public:
  explicit BodyWriter(std::vector<std::uint8_t>& out) : out_(out) {}
  void literal(std::uint8_t byte) {
    open();
    out_[flagAt_] |= static_cast<std::uint8_t>(1u << items_);
    out_.push_back(byte);
    ++items_;
  }
  // `dataPosition` counts from the first data byte; the window position is where the decoder
  // last wrote the byte `distance` back.
  void match(std::size_t dataPosition, std::size_t distance, std::size_t length) {
    open();
    const std::size_t window = (kWindowStart + dataPosition - distance) % kWindowSize;
    out_.push_back(static_cast<std::uint8_t>(window & 0xFF));
    out_.push_back(static_cast<std::uint8_t>(((window >> 4) & 0xF0) | (length - kMinimumMatch)));
    ++items_;
  }

 private:
  void open() {
    if (items_ == 8 || flagAt_ == npos) {
      flagAt_ = out_.size();
      out_.push_back(0);
      items_ = 0;
    }
  }
  static constexpr std::size_t npos = std::numeric_limits<std::size_t>::max();
  std::vector<std::uint8_t>& out_;
  std::size_t flagAt_ = npos;
  unsigned items_ = 0;
};

}  // namespace

std::vector<std::uint8_t> compressSzdd(std::span<const std::uint8_t> data,
                                       std::uint8_t missingCharacter) {
  w16::lz::SzddHeader header;
  header.missingCharacter = missingCharacter;
  header.expandedLength = static_cast<std::uint32_t>(data.size());
  std::vector<std::uint8_t> out = w16::lz::encodeHeader(header);
  out.reserve(out.size() + data.size() + data.size() / 8 + 16);

  MatchFinder finder(data);
  BodyWriter body(out);
  std::vector<MatchFinder::Match> matches;  // for the positions from `first` on
  const std::size_t parsed = std::min(kBlockSize + kLookahead, data.size());
  std::vector<std::uint32_t> cost(parsed + 1);
  std::vector<std::uint8_t> choice(parsed);  // 0 literal, else match length
  const std::size_t end = finder.end();
  std::size_t first = kWindowSize;

  // The input is parsed in blocks, each optimally for its bit count: the cheapest way from every
  // position to a horizon some way beyond the block, of which the items that start inside the
  // block are written.
  for (std::size_t start = kWindowSize; start < end;) {
    const std::size_t horizon = std::min(end, start + kBlockSize + kLookahead);
    for (std::size_t position = first + matches.size(); position < horizon; ++position)
      matches.push_back(finder.findAndInsert(position, std::min(kMaximumMatch, end - position)));
    const std::size_t count = horizon - start;
    const MatchFinder::Match* here = matches.data() + (start - first);
    cost[count] = 0;
    for (std::size_t i = count; i-- > 0;) {
      cost[i] = kLiteralBits + cost[i + 1];
      choice[i] = 0;
      const std::size_t longest = std::min(here[i].length, count - i);
      for (std::size_t length = kMinimumMatch; length <= longest; ++length) {
        const std::uint32_t viaMatch = kMatchBits + cost[i + length];
        if (viaMatch < cost[i]) {
          cost[i] = viaMatch;
          choice[i] = static_cast<std::uint8_t>(length);
        }
      }
    }
    const std::size_t commitEnd = horizon == end ? end : start + kBlockSize;
    std::size_t i = 0;
    while (start + i < commitEnd) {
      const std::size_t dataPosition = start + i - kWindowSize;
      if (choice[i] == 0) {
        body.literal(data[dataPosition]);
        ++i;
      } else {
        body.match(dataPosition, here[i].distance, choice[i]);
        i += choice[i];
      }
    }
    start += i;
    matches.erase(matches.begin(), matches.begin() + static_cast<std::ptrdiff_t>(start - first));
    first = start;
  }
  return out;
}

}  // namespace disktool
