#pragma once
// Our SZDD writer: LZSS over a 4096-byte window preset with blanks, the body the expansion
// library and the SDK's EXPAND read.

#include <cstdint>
#include <span>
#include <vector>

namespace disktool {

// The whole compressed file: the 14-byte header (method 'A', `missingCharacter`, the length of
// `data`) and the body. Inputs of 4 GiB or more do not fit the header's length and are refused
// by the caller.
std::vector<std::uint8_t> compressSzdd(std::span<const std::uint8_t> data,
                                       std::uint8_t missingCharacter);

}  // namespace disktool
