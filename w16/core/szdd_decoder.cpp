#include "w16/core/szdd_decoder.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace w16::lz {

SzddDecoder::SzddDecoder(HostFile file, std::uint64_t bodyOffset, std::uint32_t length)
    : file_(std::move(file)),
      bodyOffset_(bodyOffset),
      length_(length),
      output_(kWindow + kBlock + kLongestMatch),
      input_(kInputBlock) {
  restart();
}

void SzddDecoder::restart() {
  // The window starts filled with blanks, the first byte going to position 4096 - 16.
  std::fill(output_.begin(), output_.begin() + kWindow, std::uint8_t{' '});
  outNext_ = outEnd_ = kWindow;
  produced_ = 0;
  bodyEnded_ = false;
  readFailed_ = false;
  inNext_ = inEnd_ = 0;
  inputOffset_ = bodyOffset_;
  flags_ = 0;
  flagsLeft_ = 0;
  ring_ = kWindow - 16;
  carry_ = 0;
}

bool SzddDecoder::refillInput() {
  if (bodyEnded_) return false;
  const auto got = file_.readAt(inputOffset_, input_);
  if (!got) {
    readFailed_ = true;
    bodyEnded_ = true;
    return false;
  }
  inputOffset_ += *got;
  inNext_ = 0;
  inEnd_ = *got;
  if (*got == 0) bodyEnded_ = true;
  return *got != 0;
}

bool SzddDecoder::decodeBlock() {
  // The last kWindow bytes of the previous block stay as history, followed by the bytes of a
  // match that ran over its end.
  std::memmove(output_.data(), output_.data() + outEnd_ - kWindow, kWindow + carry_);
  std::uint8_t* const start = output_.data() + kWindow;
  std::uint8_t* out = start + carry_;
  const std::uint64_t wanted = std::min<std::uint64_t>(kBlock, length_ - produced_);
  std::uint8_t* const limit = start + wanted;

  auto nextByte = [this](unsigned& value) {
    if (inNext_ == inEnd_ && !refillInput()) return false;
    value = input_[inNext_++];
    return true;
  };

  while (out < limit) {
    if (flagsLeft_ == 0) {
      if (!nextByte(flags_)) break;
      flagsLeft_ = 8;
    }
    if (flags_ & 1u) {
      unsigned literal = 0;
      if (!nextByte(literal)) break;
      *out++ = static_cast<std::uint8_t>(literal);
      ring_ = (ring_ + 1) & (kWindow - 1);
    } else {
      unsigned low = 0, high = 0;
      if (!nextByte(low) || !nextByte(high)) break;
      const unsigned from = low | (high & 0xF0u) << 4;
      const unsigned count = (high & 0x0Fu) + 3;
      // The byte at window position `from` was written this many bytes ago (4096 for the
      // position about to be overwritten); copying forwards repeats a run as the window does.
      std::size_t distance = (ring_ - from) & (kWindow - 1);
      if (distance == 0) distance = kWindow;
      const std::uint8_t* source = out - distance;
      for (unsigned i = 0; i < count; ++i) out[i] = source[i];
      out += count;
      ring_ = (ring_ + count) & (kWindow - 1);
    }
    flags_ >>= 1;
    --flagsLeft_;
  }
  if (readFailed_) return false;
  const std::size_t decoded = static_cast<std::size_t>(out - start);
  const std::size_t kept = std::min<std::size_t>(decoded, wanted);
  // Bytes beyond the block belong to the next one; beyond the declared length to nobody.
  carry_ = produced_ + kept < length_ ? decoded - kept : 0;
  outNext_ = kWindow;
  outEnd_ = kWindow + kept;
  produced_ += kept;
  return true;
}

Result<std::size_t> SzddDecoder::read(std::span<std::uint8_t> buffer) {
  std::size_t done = 0;
  while (done < buffer.size()) {
    if (outNext_ == outEnd_) {
      if (produced_ >= length_) break;
      if (!decodeBlock()) return Error{"read error in the compressed data"};
      if (outNext_ == outEnd_) {
        if (done > 0) break;
        return Error{"the compressed data ends after " + std::to_string(produced_) + " of " +
                     std::to_string(length_) + " bytes"};
      }
    }
    const std::size_t count = std::min(buffer.size() - done, outEnd_ - outNext_);
    std::memcpy(buffer.data() + done, output_.data() + outNext_, count);
    outNext_ += count;
    done += count;
  }
  return done;
}

Result<std::uint64_t> SzddDecoder::seek(std::uint64_t target) {
  if (target > length_) return Error{"position past the end of the file"};
  if (target < position()) restart();
  std::uint8_t scratch[4096];
  while (position() < target) {
    const std::size_t step =
        static_cast<std::size_t>(std::min<std::uint64_t>(sizeof scratch, target - position()));
    const auto got = read({scratch, step});
    if (!got) return Error{got.error()};
    if (*got == 0) break;
  }
  return position();
}

}  // namespace w16::lz
