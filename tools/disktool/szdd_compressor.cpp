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
constexpr int kLargestHashBits = 16;
constexpr std::size_t kOutputPiece = 1 << 16;  // compressed bytes handed on at a time

// The decoder's view of the input: 4096 blanks (the preset window) followed by the data, so
// that matches may reach back into the blanks. Positions below count in this view from its
// start; only the part from some way before the position being parsed is held.
class MatchFinder {
 public:
  explicit MatchFinder(std::uint64_t dataLength)
      : end_(kWindowSize + dataLength),
        hashBits_(hashBitsFor(end_)),
        bytes_(kWindowSize, ' '),
        head_(std::size_t{1} << hashBits_, -1) {
    previous_.fill(-1);
  }

  std::uint64_t end() const { return end_; }
  // Positions held so far end here.
  std::uint64_t available() const { return base_ + bytes_.size(); }
  std::uint8_t at(std::uint64_t position) const { return bytes_[position - base_]; }

  void append(std::span<const std::uint8_t> data) {
    bytes_.insert(bytes_.end(), data.begin(), data.end());
  }
  // Positions below `position` are no longer read.
  void discardBefore(std::uint64_t position) {
    if (position <= base_ + kDiscardStep) return;
    bytes_.erase(bytes_.begin(), bytes_.begin() + static_cast<std::ptrdiff_t>(position - base_));
    base_ = position;
  }

  // The preset blanks are history from the first byte on (their hashes read the first two
  // data bytes, so this waits for them).
  void insertPreset() {
    // Every position up to 4096 - 3 starts three blanks: one chain, each position after the
    // one before, as inserting them one by one makes it.
    const std::size_t blanks = hash(0);
    previous_[0] = head_[blanks];
    for (std::size_t position = 1; position + kMinimumMatch <= kWindowSize; ++position)
      previous_[position] = static_cast<std::int64_t>(position - 1);
    head_[blanks] = static_cast<std::int64_t>(kWindowSize - kMinimumMatch);
    for (std::uint64_t position = kWindowSize - kMinimumMatch + 1; position < kWindowSize;
         ++position)
      insert(position);
  }

  struct Match {
    std::size_t length = 0;
    std::size_t distance = 0;
  };

  // The longest match for `position` (at most `limit` bytes), then `position` joins the history.
  Match findAndInsert(std::uint64_t position, std::size_t limit) {
    Match best;
    if (limit >= kMinimumMatch) {
      const std::uint8_t* here = bytes_.data() + (position - base_);
      std::int64_t candidate = head_[hash(position)];
      for (int depth = 0; depth < kChainDepth && candidate >= 0; ++depth) {
        const auto from = static_cast<std::uint64_t>(candidate);
        if (position - from > kWindowSize) break;
        const std::uint8_t* there = bytes_.data() + (from - base_);
        if (there[best.length] == here[best.length] && there[0] == here[0]) {
          std::size_t length = 0;
          while (length < limit && there[length] == here[length]) ++length;
          if (length > best.length) {
            best = {length, static_cast<std::size_t>(position - from)};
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
  // Bytes are dropped from the front in steps of at least this many, not at every block.
  static constexpr std::uint64_t kDiscardStep = 1 << 18;

  // Twice as many chains as positions, up to 2^16: a small file does not set up the tables of
  // a large one (a file of 28 KiB and more gets them all).
  static int hashBitsFor(std::uint64_t positions) {
    int bits = 12;
    while (bits < kLargestHashBits && (std::uint64_t{1} << bits) < 2 * positions) ++bits;
    return bits;
  }

  std::size_t hash(std::uint64_t position) const {
    if (position + kMinimumMatch > end_) return 0;
    const std::uint8_t* at = bytes_.data() + (position - base_);
    const std::uint32_t value =
        static_cast<std::uint32_t>(at[0]) << 16 | static_cast<std::uint32_t>(at[1]) << 8 | at[2];
    return (value * 2654435761u) >> (32 - hashBits_);
  }
  void insert(std::uint64_t position) {
    const std::size_t slot = hash(position);
    previous_[position % kWindowSize] = head_[slot];
    head_[slot] = static_cast<std::int64_t>(position);
  }

  std::uint64_t end_;
  int hashBits_;
  std::uint64_t base_ = 0;  // the position of bytes_[0]
  std::vector<std::uint8_t> bytes_;
  std::vector<std::int64_t> head_;
  std::array<std::int64_t, kWindowSize> previous_;
};

// Collects items eight at a time behind their flag byte; whole groups are handed on.
class BodyWriter {
 public:
  explicit BodyWriter(SzddCompressor::Sink& sink) : sink_(sink) {}
  void literal(std::uint8_t byte) {
    open();
    out_[flagAt_] |= static_cast<std::uint8_t>(1u << items_);
    out_.push_back(byte);
    ++items_;
  }
  // `dataPosition` counts from the first data byte; the window position is where the decoder
  // last wrote the byte `distance` back.
  void match(std::uint64_t dataPosition, std::size_t distance, std::size_t length) {
    open();
    const std::size_t window = (kWindowStart + dataPosition - distance) % kWindowSize;
    out_.push_back(static_cast<std::uint8_t>(window & 0xFF));
    out_.push_back(static_cast<std::uint8_t>(((window >> 4) & 0xF0) | (length - kMinimumMatch)));
    ++items_;
  }
  void raw(std::span<const std::uint8_t> bytes) {
    out_.insert(out_.end(), bytes.begin(), bytes.end());
  }
  // Hands on what is complete (everything before the group still open, or all at the end).
  bool flush(bool all) {
    const std::size_t ready = all || flagAt_ == npos ? out_.size() : flagAt_;
    if (ready == 0) return !failed_;
    if (!failed_ && !sink_({out_.data(), ready})) failed_ = true;
    out_.erase(out_.begin(), out_.begin() + static_cast<std::ptrdiff_t>(ready));
    if (flagAt_ != npos) flagAt_ = all ? npos : flagAt_ - ready;
    return !failed_;
  }
  std::size_t pending() const { return out_.size(); }
  bool failed() const { return failed_; }

 private:
  void open() {
    if (items_ == 8 || flagAt_ == npos) {
      flagAt_ = out_.size();
      out_.push_back(0);
      items_ = 0;
    }
  }
  static constexpr std::size_t npos = std::numeric_limits<std::size_t>::max();
  SzddCompressor::Sink& sink_;
  std::vector<std::uint8_t> out_;
  std::size_t flagAt_ = npos;
  unsigned items_ = 0;
  bool failed_ = false;
};

}  // namespace

// The input is parsed in blocks, each optimally for its bit count: the cheapest way from every
// position to a horizon some way beyond the block, of which the items that start inside the
// block are written. A block is parsed once the bytes up to its horizon (and a longest match
// beyond it) are there.
class SzddCompressor::Parser {
 public:
  Parser(std::uint32_t length, std::uint8_t missingCharacter, Sink sink)
      : sink_(std::move(sink)), finder_(length), body_(sink_) {
    w16::lz::SzddHeader header;
    header.missingCharacter = missingCharacter;
    header.expandedLength = length;
    body_.raw(w16::lz::encodeHeader(header));
    const std::size_t parsed = std::min<std::uint64_t>(kBlockSize + kLookahead, length);
    cost_.resize(parsed + 1);
    choice_.resize(parsed);
  }

  bool write(std::span<const std::uint8_t> bytes) {
    const std::uint64_t room = finder_.end() - finder_.available();
    bytes = bytes.first(static_cast<std::size_t>(std::min<std::uint64_t>(room, bytes.size())));
    // A piece at a time, so that a large write is not held whole.
    do {
      const std::size_t piece = std::min(bytes.size(), kInputPiece);
      finder_.append(bytes.first(piece));
      bytes = bytes.subspan(piece);
      parseReadyBlocks();
    } while (!bytes.empty() && !body_.failed());
    return !body_.failed();
  }

  bool finish() {
    if (finder_.available() < finder_.end()) return false;
    parseReadyBlocks();
    return body_.flush(true);
  }

 private:
  static constexpr std::size_t kInputPiece = 1 << 18;

  void parseReadyBlocks() {
    while (start_ < finder_.end() && !body_.failed()) {
      const std::uint64_t horizon = horizonOf(start_);
      if (finder_.available() < std::min(finder_.end(), horizon + kMaximumMatch)) break;
      parseBlock(horizon);
      if (body_.pending() >= kOutputPiece) body_.flush(false);
    }
  }

  std::uint64_t horizonOf(std::uint64_t start) const {
    return std::min<std::uint64_t>(finder_.end(), start + kBlockSize + kLookahead);
  }

  void parseBlock(std::uint64_t horizon) {
    if (!presetInserted_) {
      finder_.insertPreset();
      presetInserted_ = true;
    }
    const std::uint64_t end = finder_.end();
    for (std::uint64_t position = first_ + matches_.size(); position < horizon; ++position)
      matches_.push_back(finder_.findAndInsert(
          position,
          static_cast<std::size_t>(std::min<std::uint64_t>(kMaximumMatch, end - position))));
    const auto count = static_cast<std::size_t>(horizon - start_);
    const MatchFinder::Match* here = matches_.data() + (start_ - first_);
    cost_[count] = 0;
    for (std::size_t i = count; i-- > 0;) {
      cost_[i] = kLiteralBits + cost_[i + 1];
      choice_[i] = 0;
      const std::size_t longest = std::min(here[i].length, count - i);
      for (std::size_t length = kMinimumMatch; length <= longest; ++length) {
        const std::uint32_t viaMatch = kMatchBits + cost_[i + length];
        if (viaMatch < cost_[i]) {
          cost_[i] = viaMatch;
          choice_[i] = static_cast<std::uint8_t>(length);
        }
      }
    }
    const std::uint64_t commitEnd = horizon == end ? end : start_ + kBlockSize;
    std::size_t i = 0;
    while (start_ + i < commitEnd) {
      const std::uint64_t dataPosition = start_ + i - kWindowSize;
      if (choice_[i] == 0) {
        body_.literal(finder_.at(start_ + i));
        ++i;
      } else {
        body_.match(dataPosition, here[i].distance, choice_[i]);
        i += choice_[i];
      }
    }
    start_ += i;
    matches_.erase(matches_.begin(),
                   matches_.begin() + static_cast<std::ptrdiff_t>(start_ - first_));
    first_ = start_;
    // Matches of the positions from here on reach back at most one window.
    finder_.discardBefore(start_ >= kWindowSize ? start_ - kWindowSize : 0);
  }

  Sink sink_;
  MatchFinder finder_;
  BodyWriter body_;
  bool presetInserted_ = false;
  std::uint64_t start_ = kWindowSize;  // the first position not committed yet
  std::uint64_t first_ = kWindowSize;  // the position of matches_[0]
  std::vector<MatchFinder::Match> matches_;
  std::vector<std::uint32_t> cost_;
  std::vector<std::uint8_t> choice_;  // 0 literal, else match length
};

SzddCompressor::SzddCompressor(std::uint32_t length, std::uint8_t missingCharacter, Sink sink)
    : parser_(std::make_unique<Parser>(length, missingCharacter, std::move(sink))) {}

SzddCompressor::~SzddCompressor() = default;

bool SzddCompressor::write(std::span<const std::uint8_t> bytes) { return parser_->write(bytes); }

bool SzddCompressor::finish() { return parser_->finish(); }

std::vector<std::uint8_t> compressSzdd(std::span<const std::uint8_t> data,
                                       std::uint8_t missingCharacter) {
  std::vector<std::uint8_t> out;
  out.reserve(w16::lz::kSzddHeaderSize + data.size() + data.size() / 8 + 16);
  SzddCompressor compressor(static_cast<std::uint32_t>(data.size()), missingCharacter,
                            [&out](std::span<const std::uint8_t> piece) {
                              out.insert(out.end(), piece.begin(), piece.end());
                              return true;
                            });
  compressor.write(data);
  compressor.finish();
  return out;
}

}  // namespace disktool
