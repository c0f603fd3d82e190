#pragma once
// Text routines of the setup programs. Texts are ANSI (Windows-1252) byte strings.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace setupsupport {

// Replaces every occurrence of `find` (case-sensitive) in place; inserted text is not searched
// again. An empty `find` changes nothing.
void ReplaceAll(std::string& text, std::string_view find, std::string_view replacement);

// Mode letter, case ignored: 'L' removes leading copies of any of `chars` repeatedly, 'R'
// trailing ones, 'B' both, 'A' every occurrence. Other modes leave the text unchanged.
std::string TrimText(std::string_view text, char mode, std::string_view chars);

// Searches `pattern` from `start` forward, or backward (the last match starting at or before
// `start`) when `direction` is 'R' or 'r'; `exact` compares case-sensitively. Returns the
// position or -1; a start outside the text finds nothing.
int FindText(std::string_view text, int start, std::string_view pattern, char direction,
             bool exact);

// ASCII a-z to A-Z only; every other byte stays.
std::string UpperCase(std::string_view text);

// The scrambling of encoded script files: every byte except CR, LF, TAB, 0xFC and 0xFF becomes
// (kScrambleConstant - byte) mod 256. The mapping is its own inverse, so ScrambleLine (used by
// the disk tool to write encoded scripts) and UnscrambleLine are the same operation.
inline constexpr std::uint8_t kScrambleConstant = 0x10;
void UnscrambleLine(std::string& text);
// The encoded form of one character (the label scan looks for encoded blanks and colons).
char ScrambledCharacter(char c);
void ScrambleLine(std::string& text);
// False when `text` holds one of the control bytes 0x03, 0x06, 0x07, 0x11, 0x14, whose
// encoded forms are CR, LF, TAB, 0xFF and 0xFC and therefore would not decode back.
bool ScramblesLosslessly(std::string_view text);

// String `id` of the program's string table (up to 255 characters) with "%1" and "%2"
// replaced by `p1` and `p2` when given.
std::string LoadMessage(unsigned id, std::optional<std::string_view> p1 = std::nullopt,
                        std::optional<std::string_view> p2 = std::nullopt);

}  // namespace setupsupport
