#pragma once
// The fonts added to the machine while it runs, as GDI's AddFontResource and RemoveFontResource
// keep them: a font file is added once per call (its use count), and is gone when the last use
// is removed. The record is "fonts.ini" in the root, one section per font file (its full DOS
// path in capitals) with the fonts it holds and its use count, so every program of the root sees
// the same fonts:
//
//   [C:\WINDOWS\SYSTEM\KVTXSYM.TTF]
//   Fonts=1
//   Usage=2
//
// Telling the other programs (WM_FONTCHANGE) is the caller's part, as on Windows.

#include <string>
#include <string_view>
#include <vector>

namespace w16 {

inline constexpr unsigned WM_FONTCHANGE = 0x001D;

// The number of fonts added from the file (a .FON's font resources, a TrueType file's fonts), 0
// when it is missing or holds no font.
int AddFontResource(std::string_view fileName);
// True when the file had been added (one use less now).
bool RemoveFontResource(std::string_view fileName);

struct AddedFont {
  std::string file;  // the full DOS path, in capitals
  int fonts = 0;
  int usage = 0;
};
std::vector<AddedFont> addedFonts();

}  // namespace w16
