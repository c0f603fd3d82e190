#pragma once
// The texts of the HART console (dialog 106) as bytes and numbers: the instruction edit's input
// filter, the parser that reads the numbers between commas with an automatic base, the number
// the conversion half reads, and the printf forms the console writes bytes in. Pure functions
// over what the user typed: they read nothing outside the text and never fail.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kvtx::console {

// The first characters of the instruction text, "Do wysłania:" CR LF, which the filter leaves.
inline constexpr std::size_t kHeaderCharacters = 14;
// A number is at most this many characters; what follows it up to the next comma is not read.
inline constexpr std::size_t kLongestNumber = 9;

// The instruction text cut at the first character after the header that is no space, comma,
// x, digit or letter a-f (that character and all after it go). Unchanged when there is none.
std::string filterInstruction(std::string_view text);

// The numbers of `text`, from its first digit 0 on: the digits, x and a-f up to each comma
// (other characters skipped) converted as the C library's strtol does with an automatic base
// (0x hexadecimal, a leading 0 octal, otherwise decimal; no digits give 0), the low byte of each.
// Text after the last comma yields one more number (0 when it holds no digit). At most `limit`.
std::vector<std::uint8_t> parseBytes(std::string_view text, std::size_t limit);

// The number of the conversion text: from its first digit or minus sign, the digits, points and
// minus signs up to the next comma, converted as strtod does in the C locale; 0 when there is
// none.
double parseNumber(std::string_view text);

// A byte as the console writes it: "%#2.0x" ("0xff", "0x2", two spaces for 0) and "%#2.2x"
// ("0xff", "0x02", "00").
std::string shortByteText(std::uint8_t byte);
std::string paddedByteText(std::uint8_t byte);

}  // namespace kvtx::console
