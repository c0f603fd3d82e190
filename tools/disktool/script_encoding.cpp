/*
 * Converts a setup script held in memory to and from its encoded form. The two-byte marker tells
 * the forms apart: encoding refuses a text that has it, decoding one that lacks it. Encoding first
 * checks every line for bytes that would be lost, so it fails before it changes anything.
 */
#include "tools/disktool/script_encoding.h"

#include <algorithm>
#include <string_view>

#include "setupsupport/text.h"

namespace disktool {

namespace {

constexpr char kEncodedMarker[2] = {0x00, 0x40};

bool startsWithMarker(const std::string& text) {
  return text.size() >= 2 && text[0] == kEncodedMarker[0] && text[1] == kEncodedMarker[1];
}

// The 1-based number of the first line that would not decode back, or 0.
std::size_t firstLineLost(const std::string& text) {
  std::size_t line = 1;
  // The bound includes text.size(), so a last line without a line feed is checked, and an empty
  // text counts as one empty line.
  for (std::size_t start = 0; start <= text.size(); ++line) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    if (!setupsupport::ScramblesLosslessly(std::string_view(text).substr(start, end - start)))
      return line;
    start = end + 1;
  }
  return 0;
}

}  // namespace

w16::Result<std::string> encodeScript(std::string text) {
  if (startsWithMarker(text)) return w16::Error{"is already an encoded script"};
  if (const std::size_t line = firstLineLost(text); line != 0)
    return w16::Error{"line " + std::to_string(line) +
                      " holds a control character that an encoded script cannot keep"};
  setupsupport::ScrambleLine(text);
  // The length is passed because the marker starts with a zero byte, which would end a C string at
  // once.
  text.insert(0, kEncodedMarker, 2);
  return text;
}

w16::Result<std::string> decodeScript(std::string text) {
  if (!startsWithMarker(text)) return w16::Error{"is not an encoded script"};
  // The marker was added after scrambling, so it must go before unscrambling.
  text.erase(0, 2);
  setupsupport::UnscrambleLine(text);
  return text;
}

}  // namespace disktool
