/*
 * Converts text between single-byte ANSI code pages and UTF-8, and counts or cuts UTF-8 by
 * characters. Bytes below 0x80 are the same in both; the upper half goes through a table of 128
 * code points per code page, read by index towards UTF-8 and searched towards ANSI. One decoder
 * serves both conversions to ANSI, the count and the prefix, so they agree on where a character
 * ends and how malformed bytes are treated.
 */
#include "w16/ui/text_encoding.h"

#include <cstdint>
#include <cstring>

namespace w16 {

namespace {

// The characters of bytes 0x80-0xFF; the unassigned ones keep their C1 code point, as Windows
// maps them.
constexpr char32_t kWindows1252[128] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039,
    0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, 0x00A0, 0x00A1, 0x00A2, 0x00A3,
    0x00A4, 0x00A5, 0x00A6, 0x00A7, 0x00A8, 0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF,
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x00B9, 0x00BA, 0x00BB,
    0x00BC, 0x00BD, 0x00BE, 0x00BF, 0x00C0, 0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7,
    0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD, 0x00CE, 0x00CF, 0x00D0, 0x00D1, 0x00D2, 0x00D3,
    0x00D4, 0x00D5, 0x00D6, 0x00D7, 0x00D8, 0x00D9, 0x00DA, 0x00DB, 0x00DC, 0x00DD, 0x00DE, 0x00DF,
    0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7, 0x00E8, 0x00E9, 0x00EA, 0x00EB,
    0x00EC, 0x00ED, 0x00EE, 0x00EF, 0x00F0, 0x00F1, 0x00F2, 0x00F3, 0x00F4, 0x00F5, 0x00F6, 0x00F7,
    0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x00FD, 0x00FE, 0x00FF,
};
// Indexed by byte - 0x80 like the table above, so the order of the entries is the mapping: byte
// 0xA3 is entry 0x23, U+0141.
constexpr char32_t kWindows1250[128] = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021, 0x0088, 0x2030, 0x0160, 0x2039,
    0x015A, 0x0164, 0x017D, 0x0179, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, 0x00A0, 0x02C7, 0x02D8, 0x0141,
    0x00A4, 0x0104, 0x00A6, 0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB,
    0x013D, 0x02DD, 0x013E, 0x017C, 0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3,
    0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, 0x010D, 0x00E9, 0x0119, 0x00EB,
    0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

// The result points to 128 entries; callers subtract 0x80 from the byte first.
const char32_t* highHalf(CodePage codePage) {
  return codePage == CodePage::Windows1250 ? kWindows1250 : kWindows1252;
}

// The lead byte holds the top bits and each following byte six more. U+20AC takes the three-byte
// branch: 0xE0 | 2, 0x80 | 0x02, 0x80 | 0x2C, giving E2 82 AC.
void appendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (code >> 6)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else if (code < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (code >> 12)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (code >> 18)));
    out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

// The length of the run of whole eight-byte words of ASCII at the start of `text`.
std::size_t asciiRun(std::string_view text) {
  std::size_t at = 0;
  // Stops with up to seven ASCII bytes uncounted at the end, or at the word holding the first
  // non-ASCII byte; the caller decodes those singly.
  for (; text.size() - at >= 8; at += 8) {
    std::uint64_t word = 0;
    // memcpy because the text need not be aligned for a 64-bit read.
    std::memcpy(&word, text.data() + at, 8);
    // Tests the top bit of all eight bytes at once, so the byte order of the machine does not
    // matter.
    if ((word & 0x8080808080808080u) != 0) break;
  }
  return at;
}

// Decodes one UTF-8 sequence at `at`; an invalid byte decodes as U+FFFD and advances by one.
char32_t decodeOne(std::string_view text, std::size_t& at) {
  // Needs at < text.size(); the loops of the callers check it before each call.
  const auto lead = static_cast<unsigned char>(text[at]);
  int extra = 0;
  char32_t code = 0;
  if (lead < 0x80) {
    ++at;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    code = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    code = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    code = lead & 0x07;
  } else {
    ++at;
    return 0xFFFD;
  }
  // size - at counts the lead byte too, so it must exceed `extra`. E2 82 at the end of the text
  // has 2 bytes left with extra = 2: cut short, and only the E2 is consumed.
  if (text.size() - at <= static_cast<std::size_t>(extra)) {
    ++at;
    return 0xFFFD;
  }
  for (int index = 1; index <= extra; ++index) {
    const auto next = static_cast<unsigned char>(text[at + static_cast<std::size_t>(index)]);
    if ((next & 0xC0) != 0x80) {
      // Advances past the lead byte only, so that the byte that broke the sequence is decoded by
      // itself: C3 41 gives U+FFFD and then 'A'.
      ++at;
      return 0xFFFD;
    }
    code = (code << 6) | (next & 0x3F);
  }
  at += static_cast<std::size_t>(extra) + 1;
  return code;
}

int ansiByteOf(char32_t code, CodePage codePage) {
  if (code < 0x80) return static_cast<int>(code);
  // From 0xA0 up, Windows-1252 equals the code point, which saves the search. Windows-1250 differs
  // there and must use its table.
  if (codePage == CodePage::Windows1252 && code >= 0xA0 && code <= 0xFF)
    return static_cast<int>(code);
  const char32_t* high = highHalf(codePage);
  for (int index = 0; index < 128; ++index)
    if (high[index] == code) return 0x80 + index;
  // U+FFFD is in neither table, so malformed UTF-8 ends here as well as characters the code page
  // lacks.
  return -1;
}

}  // namespace

std::string ansiToUtf8(std::string_view ansi, CodePage codePage) {
  const char32_t* high = highHalf(codePage);
  std::string out;
  out.reserve(ansi.size());
  for (const char character : ansi) {
    // char may be signed; without the cast, bytes from 0x80 up could be negative and miss the
    // table.
    const auto byte = static_cast<unsigned char>(character);
    appendUtf8(out, byte >= 0x80 ? high[byte - 0x80] : byte);
  }
  return out;
}

std::optional<std::string> utf8ToAnsiExact(std::string_view utf8, CodePage codePage) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t at = 0;
  while (at < utf8.size()) {
    const char32_t code = decodeOne(utf8, at);
    const int byte = ansiByteOf(code, codePage);
    // One failing character discards the whole result, malformed input included.
    if (byte < 0) return std::nullopt;
    out.push_back(static_cast<char>(byte));
  }
  return out;
}

std::string utf8ToAnsi(std::string_view utf8, CodePage codePage) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t at = 0;
  while (at < utf8.size()) {
    const int byte = ansiByteOf(decodeOne(utf8, at), codePage);
    out.push_back(byte < 0 ? '?' : static_cast<char>(byte));
  }
  return out;
}

std::size_t utf8Length(std::string_view utf8) {
  std::size_t count = 0;
  std::size_t at = 0;
  while (at < utf8.size()) {
    // Plain ASCII eight bytes at a time (a long edit text is counted at every change).
    const std::size_t ascii = asciiRun(utf8.substr(at));
    // The run may reach the end of the text, so the check below must come before decodeOne reads a
    // byte. After each single character the fast run is tried again.
    at += ascii;
    count += ascii;
    if (at == utf8.size()) break;
    decodeOne(utf8, at);
    ++count;
  }
  return count;
}

std::string_view utf8Prefix(std::string_view utf8, std::size_t count) {
  std::size_t at = 0;
  // Stepping by whole characters keeps the cut from splitting a sequence. A count beyond the
  // length gives the whole text, and the result is a view into the caller's storage.
  for (std::size_t taken = 0; taken < count && at < utf8.size(); ++taken) decodeOne(utf8, at);
  return utf8.substr(0, at);
}

}  // namespace w16
