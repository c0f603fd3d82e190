#pragma once
// Our SZDD writer: LZSS over a 4096-byte window preset with blanks, the body the expansion
// library and the SDK's EXPAND read.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace disktool {

// Compresses a file given in pieces of any size, with memory that does not grow with the file
// (some 2 MiB): the header and the body go to `sink` as they are made. The length must be
// known at the start (the header carries it); pieces beyond it are ignored.
class SzddCompressor {
 public:
  // Receives the compressed bytes in order; returning false stops the compression.
  using Sink = std::function<bool(std::span<const std::uint8_t>)>;

  SzddCompressor(std::uint32_t length, std::uint8_t missingCharacter, Sink sink);
  ~SzddCompressor();
  SzddCompressor(const SzddCompressor&) = delete;
  SzddCompressor& operator=(const SzddCompressor&) = delete;

  // False once the sink refused a piece.
  bool write(std::span<const std::uint8_t> bytes);
  // Compresses what is left; false when the sink refused a piece or fewer bytes than the
  // length were written.
  bool finish();

 private:
  class Parser;
  std::unique_ptr<Parser> parser_;
};

// The whole compressed file: the 14-byte header (method 'A', `missingCharacter`, the length of
// `data`) and the body. Inputs of 4 GiB or more do not fit the header's length and are refused
// by the caller.
std::vector<std::uint8_t> compressSzdd(std::span<const std::uint8_t> data,
                                       std::uint8_t missingCharacter);

}  // namespace disktool
