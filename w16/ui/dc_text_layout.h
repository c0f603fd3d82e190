#pragma once
// The line layout of DrawText: line breaks, word breaks, tab stops and the '&' prefix, worked
// out with a measuring function so that every device lays text out the same way.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace w16 {

struct TextSegment {
  std::string text;
  int offset = 0;  // from the start of the line, in the measuring function's units
};

struct TextLine {
  std::vector<TextSegment> segments;
  int width = 0;
};

using MeasureText = std::function<int(std::string_view)>;

// `format` is a combination of the DT_ flags; `maxWidth` is used with DT_WORDBREAK; tabs stop
// every `tabWidth` units with DT_EXPANDTABS (and count as one blank without it). Without
// DT_NOPREFIX a single '&' is removed and "&&" gives '&'. DT_SINGLELINE drops line breaks.
// The text as shown without DT_NOPREFIX (and by a static without SS_NOPREFIX): a single '&'
// removed, "&&" giving '&'.
std::string withoutPrefixes(std::string_view text);
// The mnemonic of such a text: the character (UTF-8) after its first single '&', or "".
std::string mnemonicOf(std::string_view text);

std::vector<TextLine> layoutText(std::string_view text, unsigned format, int maxWidth, int tabWidth,
                                 const MeasureText& measure);

}  // namespace w16
