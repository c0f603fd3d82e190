#pragma once
// The texts of the register dialogs (129, 130): the register values typed as a list, the
// address checks and the result lines.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kvtx {

// The values of a text such as "0x12,5,010": the pieces between commas, each of its digits,
// hexadecimal letters and "x" only, read as C reads an integer (a leading 0x hexadecimal, a
// leading 0 octal, otherwise decimal); the low byte of each becomes a register value. So
// "0x12,5,010" gives 18, 5, 8. An empty piece gives 0.
std::vector<std::uint8_t> parseRegisterValues(std::string_view text);

// A register address of an edit: an unsigned number 0 ... 511, or nothing.
std::optional<std::uint16_t> registerAddress(std::string_view text);
// A block of registers that can be read or written: start and end within 0 ... 511, end not
// before start and at most 32 after it.
bool validRegisterBlock(std::uint16_t start, std::uint16_t end);

// Reply bytes from `first`, every second one, while the offset is below count - 2, each in
// printf's `format` and followed by ",": "0x0a,0x0b," for "%#2.2x".
std::string everySecondByte(std::span<const std::uint8_t> reply, std::size_t count,
                            std::size_t first, const char* format);

}  // namespace kvtx
