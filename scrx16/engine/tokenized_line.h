#pragma once
// One tokenized script line and its two argument queues. Literal values do not live in the
// token list: label and variable names and string literals go into the StringQueue, numbers
// and folded constants into the NumberQueue, in the order they occur in the line.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "scrx16/engine/error_codes.h"
#include "scrx16/engine/keyword_table.h"

namespace scrx16 {

inline constexpr std::size_t kMaxLineLength = 300;

// First-in first-out list of at most 25 entries; taking from an empty queue gives T{}.
template <class T>
class ArgumentQueue {
 public:
  static constexpr std::size_t kCapacity = 25;

  void clear() { readIndex_ = writeIndex_ = 0; }
  Code put(T value) {
    if (writeIndex_ >= kCapacity) return kErrQueueFull;
    items_[writeIndex_++] = std::move(value);
    return kOk;
  }
  T take() { return readIndex_ < writeIndex_ ? items_[readIndex_++] : T{}; }
  // As take(), without a copy; the reference holds until the queue is filled again.
  const T& takeRef() { return readIndex_ < writeIndex_ ? items_[readIndex_++] : empty_; }
  // The next entry filled in place, so that its storage is used again: write into pending(),
  // then commitPending() adds it (10008 when the queue is full; the entry is then dropped).
  T& pending() { return writeIndex_ < kCapacity ? items_[writeIndex_] : overflow_; }
  Code commitPending() {
    if (writeIndex_ >= kCapacity) return kErrQueueFull;
    ++writeIndex_;
    return kOk;
  }

  // The debugger lists a line's arguments and then puts the read position back.
  std::size_t readIndex() const { return readIndex_; }
  void setReadIndex(std::size_t index) { readIndex_ = index < writeIndex_ ? index : writeIndex_; }
  std::size_t size() const { return writeIndex_; }
  const T& at(std::size_t index) const { return items_[index]; }

 private:
  std::array<T, kCapacity> items_{};
  T overflow_{};
  T empty_{};
  std::size_t readIndex_ = 0;
  std::size_t writeIndex_ = 0;
};

using StringQueue = ArgumentQueue<std::string>;
using NumberQueue = ArgumentQueue<std::int32_t>;

struct TokenizedLine {
  static constexpr std::size_t kMaxTokens = kMaxLineLength + 1;

  std::string text;                                // the line after upper-casing and substitution
  std::array<TokenCode, kMaxTokens + 1> tokens{};  // ended by TK_END
  std::size_t pos = 0;
  std::size_t count = 0;
  StringQueue strings;
  NumberQueue numbers;
  bool readVariables = false;  // a string literal took a variable's value
};

}  // namespace scrx16
