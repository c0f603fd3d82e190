#pragma once
// The body of an SZDD file expanded as it is read, with memory that does not grow with the
// file: a 4096-byte window of history, one block of output and one block of input. Reads give
// the bytes in order; going back starts again from the beginning of the body. The output stops
// at the length the header declares; a body that ends before it gives the bytes it holds, and
// the read that reaches the gap fails, so a truncated file never reads as a complete one.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "w16/core/host_file.h"
#include "w16/core/result.h"

namespace w16::lz {

class SzddDecoder {
 public:
  // `file` holds the compressed body from `bodyOffset` on; `length` is the declared length.
  SzddDecoder(HostFile file, std::uint64_t bodyOffset, std::uint32_t length);

  std::uint64_t position() const { return produced_ - (outEnd_ - outNext_); }
  // Reads at the position, fewer bytes only at the declared length; fails on an I/O error or
  // where the body ended early (after the bytes it held were read).
  Result<std::size_t> read(std::span<std::uint8_t> buffer);
  // Moves to `target` (at most the declared length) by decoding from the start or from here.
  Result<std::uint64_t> seek(std::uint64_t target);

 private:
  static constexpr std::size_t kWindow = 4096;
  static constexpr std::size_t kBlock = 256 * 1024;
  static constexpr std::size_t kLongestMatch = 18;
  // What decoding a group of eight items in one go may read (a flag byte, eight two-byte
  // matches, and the eight-byte copy of a run of literals) and write.
  static constexpr std::size_t kGroupInput = 1 + 8 * 2 + 8;
  static constexpr std::size_t kGroupOutput = 8 * kLongestMatch + 8;
  static constexpr std::size_t kInputBlock = 256 * 1024;

  void restart();
  // Decodes the next block of output behind the history. False on an I/O error.
  bool decodeBlock();
  // Reads more of the body behind the bytes not used yet; false when none are left.
  bool refillInput();

  HostFile file_;
  std::uint64_t bodyOffset_;
  std::uint32_t length_;
  std::size_t block_;  // output decoded at a time: kBlock, or the length of a smaller file

  // History (kWindow bytes), then the decoded block, then room for a match that runs over it
  // (and for the fixed-size copy of a long match).
  std::vector<std::uint8_t> output_;  // kWindow + block_ + kGroupOutput bytes
  std::size_t outNext_ = 0;           // the next byte to hand out
  std::size_t outEnd_ = 0;            // the end of what was decoded
  std::uint64_t produced_ = 0;        // bytes decoded so far (up to outEnd_)
  bool bodyEnded_ = false;            // the input ran out
  bool readFailed_ = false;

  std::vector<std::uint8_t> input_;
  std::size_t inNext_ = 0;
  std::size_t inEnd_ = 0;
  std::uint64_t inputOffset_ = 0;  // file offset of the next input block

  unsigned flags_ = 0;      // the flag byte being used, shifted
  unsigned flagsLeft_ = 0;  // items it still announces
  unsigned ring_ = 0;       // the window position of the next byte
  std::size_t carry_ = 0;   // bytes of a match decoded past the end of the current block
};

}  // namespace w16::lz
