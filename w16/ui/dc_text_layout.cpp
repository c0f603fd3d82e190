/*
 * Turns a text into positioned segments for drawing. layoutText removes the '&' prefixes first,
 * splits the rest at line breaks, optionally breaks the lines at blanks, and places the tabs in
 * each resulting piece. All widths come from the caller's measuring function, so maxWidth and
 * tabWidth must be in its units.
 */
#include "w16/ui/dc_text_layout.h"

#include "w16/ui/dc_types.h"

namespace w16 {

namespace {

// CR LF counts as one break, a lone CR or LF as one each. There is at least one line, even for
// empty text, and a break at the end adds an empty one: "a\r\nb\n" gives "a", "b" and "". With
// singleLine the breaks vanish without leaving a blank, so "a\nb" gives "ab".
std::vector<std::string> splitLines(std::string_view text, bool singleLine) {
  std::vector<std::string> lines(1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      if (singleLine) continue;
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      lines.emplace_back();
      continue;
    }
    lines.back().push_back(c);
  }
  return lines;
}

// One source line as segments between tabs.
TextLine placeTabs(std::string_view line, bool expandTabs, int tabWidth,
                   const MeasureText& measure) {
  TextLine placed;
  // This branch also keeps a tabWidth of 0 away from the division below.
  if (!expandTabs || tabWidth <= 0) {
    std::string text(line);
    for (char& c : text) {
      if (c == '\t') c = ' ';
    }
    placed.width = measure(text);
    if (!text.empty()) placed.segments.push_back({std::move(text), 0});
    return placed;
  }
  int x = 0;
  std::size_t start = 0;
  while (true) {
    const std::size_t tab = line.find('\t', start);
    const std::string_view piece =
        line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start);
    if (!piece.empty()) placed.segments.push_back({std::string(piece), x});
    x += measure(piece);
    if (tab == std::string_view::npos) break;
    // Moves to the next stop strictly after x: with tabWidth 56, x = 21 goes to 56, and x = 56
    // goes on to 112.
    x = (x / tabWidth + 1) * tabWidth;
    start = tab + 1;
  }
  placed.width = x;
  return placed;
}

// Breaks a line at blanks so that each piece fits `maxWidth`; a word wider than that stays whole.
std::vector<std::string> breakWords(const std::string& line, int maxWidth,
                                    const MeasureText& measure) {
  std::vector<std::string> pieces;
  std::string current;
  std::size_t position = 0;
  // The <= lets an empty line, or the empty word after a trailing blank, pass through once.
  while (position <= line.size()) {
    std::size_t end = line.find(' ', position);
    if (end == std::string::npos) end = line.size();
    const std::string word = line.substr(position, end - position);
    const std::string candidate = current.empty() ? word : current + " " + word;
    // The blank at a break belongs to neither piece. The test for an empty current lets an
    // overlong word start a piece instead of pushing an empty one before it.
    if (!current.empty() && measure(candidate) > maxWidth) {
      pieces.push_back(current);
      current = word;
    } else {
      current = candidate;
    }
    position = end + 1;
  }
  pieces.push_back(current);
  return pieces;
}

}  // namespace

std::string withoutPrefixes(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&') {
      if (i + 1 < text.size() && text[i + 1] == '&') {
        result.push_back('&');
        ++i;
      }
      continue;
    }
    result.push_back(text[i]);
  }
  return result;
}

std::string mnemonicOf(std::string_view text) {
  // Stopping one short of the end means that a final '&' names no mnemonic.
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] == '&') {
      ++i;
      continue;
    }
    // The whole UTF-8 sequence of the character after it.
    std::size_t end = i + 2;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    return std::string(text.substr(i + 1, end - i - 1));
  }
  return {};
}

std::vector<TextLine> layoutText(std::string_view text, unsigned format, int maxWidth, int tabWidth,
                                 const MeasureText& measure) {
  // Prefixes go before measuring, so that widths count only what is shown.
  const std::string clean = (format & DT_NOPREFIX) != 0 ? std::string(text) : withoutPrefixes(text);
  const bool singleLine = (format & DT_SINGLELINE) != 0;
  const bool expandTabs = (format & DT_EXPANDTABS) != 0;
  std::vector<TextLine> lines;
  for (const std::string& line : splitLines(clean, singleLine)) {
    // A line with a tab is never broken at words, however wide it is, and DT_SINGLELINE overrides
    // DT_WORDBREAK.
    if (!singleLine && (format & DT_WORDBREAK) != 0 && line.find('\t') == std::string::npos) {
      for (const std::string& piece : breakWords(line, maxWidth, measure))
        lines.push_back(placeTabs(piece, expandTabs, tabWidth, measure));
    } else {
      lines.push_back(placeTabs(line, expandTabs, tabWidth, measure));
    }
  }
  return lines;
}

}  // namespace w16
