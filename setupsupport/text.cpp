/*
 * Provides the byte-string routines for replacing, trimming, searching and scrambling, and builds
 * messages from string-table texts by filling in their placeholders. The scrambling functions
 * share one per-character mapping and one set of bytes that stay unchanged.
 */
#include "setupsupport/text.h"

#include "setupsupport/string_table.h"
#include "w16/core/ansi_text.h"

namespace setupsupport {

namespace {

using w16::asciiUpper;

// A pattern that would run past the end is no match, so callers may test positions up to the end
// of the text.
bool matchesAt(std::string_view text, std::size_t position, std::string_view pattern, bool exact) {
  if (position + pattern.size() > text.size()) return false;
  const std::string_view here = text.substr(position, pattern.size());
  return exact ? here == pattern : w16::equalsNoCase(here, pattern);
}

bool keptAsIs(std::uint8_t byte) {
  return byte == '\r' || byte == '\n' || byte == '\t' || byte == 0xFC || byte == 0xFF;
}

}  // namespace

// 'A' is 0x41 and becomes 0x10 - 0x41 = 0xCF mod 256; 0x10 - 0xCF gives 0x41 again.
char ScrambledCharacter(char c) {
  const auto byte = static_cast<std::uint8_t>(c);
  return keptAsIs(byte) ? c
                        : static_cast<char>(static_cast<std::uint8_t>(kScrambleConstant - byte));
}

void ReplaceAll(std::string& text, std::string_view find, std::string_view replacement) {
  if (find.empty()) return;
  std::size_t position = 0;
  while ((position = text.find(find, position)) != std::string::npos) {
    text.replace(position, find.size(), replacement);
    // Skipping the inserted text keeps the loop finite when the replacement contains the pattern,
    // as with "a" to "aa".
    position += replacement.size();
  }
}

std::string TrimText(std::string_view text, char mode, std::string_view chars) {
  auto isTrimmed = [&](char c) { return chars.find(c) != std::string_view::npos; };
  const char m = asciiUpper(mode);
  std::string_view rest = text;
  if (m == 'A') {
    std::string result;
    for (char c : text)
      if (!isTrimmed(c)) result.push_back(c);
    return result;
  }
  if (m == 'L' || m == 'B')
    while (!rest.empty() && isTrimmed(rest.front())) rest.remove_prefix(1);
  if (m == 'R' || m == 'B')
    while (!rest.empty() && isTrimmed(rest.back())) rest.remove_suffix(1);
  return std::string(rest);
}

int FindText(std::string_view text, int start, std::string_view pattern, char direction,
             bool exact) {
  if (start < 0 || static_cast<std::size_t>(start) > text.size()) return -1;
  if (asciiUpper(direction) == 'R') {
    // Only the match's first character must lie at or before start: "abc" sought backward from 3
    // in "abcabc" is found at 3.
    for (int position = start; position >= 0; --position)
      if (matchesAt(text, static_cast<std::size_t>(position), pattern, exact)) return position;
    return -1;
  }
  // Position text.size() is included, so an empty pattern matches even at the end.
  for (std::size_t position = static_cast<std::size_t>(start); position <= text.size(); ++position)
    if (matchesAt(text, position, pattern, exact)) return static_cast<int>(position);
  return -1;
}

std::string UpperCase(std::string_view text) { return asciiUpper(text); }

void UnscrambleLine(std::string& text) {
  for (char& c : text) c = ScrambledCharacter(c);
}
void ScrambleLine(std::string& text) { UnscrambleLine(text); }

bool ScramblesLosslessly(std::string_view text) {
  for (char c : text) {
    const auto byte = static_cast<std::uint8_t>(c);
    // A byte whose encoded form is a kept byte would stay as it is on decoding: 0x03 becomes 0x0D,
    // which is never mapped back.
    if (!keptAsIs(byte) && keptAsIs(static_cast<std::uint8_t>(kScrambleConstant - byte)))
      return false;
  }
  return true;
}

std::string LoadMessage(unsigned id, std::optional<std::string_view> p1,
                        std::optional<std::string_view> p2) {
  // The 255 limit applies before the replacements, so the result can be longer. A parameter that
  // is not given leaves its placeholder in the text.
  std::string text = LoadString(id, 255);
  if (p1) ReplaceAll(text, "%1", *p1);
  if (p2) ReplaceAll(text, "%2", *p2);
  return text;
}

}  // namespace setupsupport
