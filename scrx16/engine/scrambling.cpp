#include "scrx16/engine/scrambling.h"

#include <cstdint>

namespace scrx16 {
namespace {

// Interim copy of the support library's constant until its routine is linked here.
constexpr std::uint8_t kScrambleKey = 0x04;

bool keptAsIs(std::uint8_t byte) {
  return byte == '\r' || byte == '\n' || byte == '\t' || byte == 0xFC || byte == 0xFF;
}

}  // namespace

char scrambledCharacter(char c) {
  const auto byte = static_cast<std::uint8_t>(c);
  if (keptAsIs(byte)) return c;
  return static_cast<char>(static_cast<std::uint8_t>(kScrambleKey - byte));
}

void unscrambleLine(std::string& line) {
  for (char& c : line) c = scrambledCharacter(c);
}

}  // namespace scrx16
