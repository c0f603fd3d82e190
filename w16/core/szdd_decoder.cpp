#include "w16/core/szdd_decoder.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>

namespace w16::lz {

namespace {

// A small file needs no large blocks: at most its own length of output and its body of input.
std::size_t blockFor(std::uint32_t length, std::size_t largest) {
  return static_cast<std::size_t>(std::clamp<std::uint64_t>(length, 1, largest));
}

}  // namespace

SzddDecoder::SzddDecoder(HostFile file, std::uint64_t bodyOffset, std::uint32_t length)
    : file_(std::move(file)),
      bodyOffset_(bodyOffset),
      length_(length),
      block_(blockFor(length, kBlock)),
      output_(kWindow + block_ + kGroupOutput),
      input_(std::clamp<std::uint64_t>(file_.size() - std::min(file_.size(), bodyOffset) + 1,
                                       4 * kGroupInput, kInputBlock)) {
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

namespace {

// The bulk of the decoding: whole groups of eight items (a flag byte, then for each bit a
// literal byte or a two-byte match), as many as the input holds and the output has room for,
// with every bound tested once per group. Each run of literals is one copy of eight bytes and
// each match of a distance of 18 or more one copy of 18 bytes; the room after the output and
// the input takes the excess. `in` and `out` are advanced; the window position of `out` is
// (ringAtStart + (out - start)) modulo 4096.
void decodeGroups(const std::uint8_t*& inCursor, const std::uint8_t* inLimit,
                  std::uint8_t*& outCursor, const std::uint8_t* outLimit, const std::uint8_t* start,
                  unsigned ringAtStart) {
  constexpr std::size_t kWindowMask = 4095;
  constexpr std::size_t kLongestMatch = 18;
  const std::uint8_t* in = inCursor;
  std::uint8_t* out = outCursor;
  // ring(out) = (out - base) mod 4096, for a base 4096 times some count before `start`.
  const std::uintptr_t base = reinterpret_cast<std::uintptr_t>(start) - ringAtStart;
  while (in <= inLimit && out <= outLimit) {
    // The bits above those still to be used are 0, so a run of ones never runs past them.
    unsigned flags = *in++;
    int left = 8;
    for (;;) {
      const int literals = std::countr_one(flags);
      std::memcpy(out, in, 8);
      out += literals;
      in += literals;
      left -= literals;
      if (left == 0) break;
      flags >>= literals + 1;
      --left;
      const unsigned low = in[0];
      const unsigned high = in[1];
      in += 2;
      const unsigned from = low | (high & 0xF0u) << 4;
      const unsigned count = (high & 0x0Fu) + 3;
      // 1 ... 4096: the position about to be overwritten was written 4096 bytes ago.
      const std::size_t distance =
          ((reinterpret_cast<std::uintptr_t>(out) - base - from - 1) & kWindowMask) + 1;
      const std::uint8_t* source = out - distance;
      if (distance >= kLongestMatch) [[likely]] {
        std::memcpy(out, source, kLongestMatch);
      } else {
        for (unsigned i = 0; i < count; ++i) out[i] = source[i];
      }
      out += count;
      if (left == 0) break;
    }
  }
  inCursor = in;
  outCursor = out;
}

}  // namespace

bool SzddDecoder::refillInput() {
  if (bodyEnded_) return inNext_ < inEnd_;
  // The bytes not used yet move to the front, and the rest of the buffer is filled after them.
  const std::size_t left = inEnd_ - inNext_;
  std::memmove(input_.data(), input_.data() + inNext_, left);
  inNext_ = 0;
  inEnd_ = left;
  const auto got = file_.readAt(inputOffset_, {input_.data() + left, input_.size() - left});
  if (!got) {
    readFailed_ = true;
    bodyEnded_ = true;
    return false;
  }
  inputOffset_ += *got;
  inEnd_ += *got;
  if (*got == 0) bodyEnded_ = true;
  return inNext_ < inEnd_;
}

bool SzddDecoder::decodeBlock() {
  // The last kWindow bytes of the previous block stay as history, followed by the bytes of a
  // match that ran over its end.
  std::memmove(output_.data(), output_.data() + outEnd_ - kWindow, kWindow + carry_);
  std::uint8_t* const start = output_.data() + kWindow;
  std::uint8_t* out = start + carry_;
  const std::uint64_t wanted = std::min<std::uint64_t>(block_, length_ - produced_);
  std::uint8_t* const limit = start + wanted;
  // The window position of the byte at `start` (ring_ is that of the first byte after the
  // carried ones); that of `out` follows from it.
  const unsigned ringAtStart = static_cast<unsigned>(ring_ - carry_) & (kWindow - 1);
  auto ringAt = [&](const std::uint8_t* at) {
    return static_cast<unsigned>(ringAtStart + (at - start)) & (kWindow - 1);
  };
  // A match copies from the byte written `distance` bytes ago (4096 for the window position
  // about to be overwritten); copying forwards repeats a run as the window does.
  auto copyMatch = [&](unsigned low, unsigned high) {
    const unsigned from = low | (high & 0xF0u) << 4;
    const unsigned count = (high & 0x0Fu) + 3;
    std::size_t distance = (ringAt(out) - from) & (kWindow - 1);
    if (distance == 0) distance = kWindow;
    const std::uint8_t* source = out - distance;
    if (distance >= kLongestMatch) {
      std::memcpy(out, source, kLongestMatch);  // the room after the block takes the excess
    } else {
      for (unsigned i = 0; i < count; ++i) out[i] = source[i];
    }
    out += count;
  };

  auto nextByte = [this](unsigned& value) {
    if (inNext_ == inEnd_ && !refillInput()) return false;
    value = input_[inNext_++];
    return true;
  };

  while (out < limit) {
    if (flagsLeft_ == 0) {
      // Whole groups at once while their input is there and their output fits.
      if (inEnd_ - inNext_ < kGroupInput) refillInput();
      if (inEnd_ - inNext_ >= kGroupInput &&
          static_cast<std::size_t>(limit - out) >= kGroupOutput) {
        const std::uint8_t* in = input_.data() + inNext_;
        decodeGroups(in, input_.data() + inEnd_ - kGroupInput, out, limit - kGroupOutput, start,
                     ringAtStart);
        inNext_ = static_cast<std::size_t>(in - input_.data());
        continue;
      }
      if (!nextByte(flags_)) break;
      flagsLeft_ = 8;
    }
    if (flags_ & 1u) {
      unsigned literal = 0;
      if (!nextByte(literal)) break;
      *out++ = static_cast<std::uint8_t>(literal);
    } else {
      unsigned low = 0, high = 0;
      if (!nextByte(low) || !nextByte(high)) break;
      copyMatch(low, high);
    }
    flags_ >>= 1;
    --flagsLeft_;
  }
  if (readFailed_) return false;
  ring_ = ringAt(out);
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
