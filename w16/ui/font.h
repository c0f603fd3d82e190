#pragma once
// Logical fonts as the programs ask for them, and the installed faces that stand in for the
// Windows faces they name.

#include <string>
#include <string_view>

namespace w16 {

enum class FontFamily { DontCare, Roman, Swiss, Modern, Script, Decorative };

inline constexpr int FW_NORMAL = 400;
inline constexpr int FW_SEMIBOLD = 600;
inline constexpr int FW_BOLD = 700;

// Height in logical units with the Windows meaning: positive = cell height (ascent + descent),
// negative = character height, 0 = the device's default size (12 points).
struct Font {
  std::string face;
  int height = 0;
  int weight = FW_NORMAL;
  bool italic = false;
  bool underline = false;
  FontFamily family = FontFamily::DontCare;
  friend bool operator==(const Font&, const Font&) = default;
};

// GetTextMetrics, in logical units.
struct TextMetrics {
  int height = 0;
  int ascent = 0;
  int descent = 0;
  int internalLeading = 0;
  int externalLeading = 0;
  int averageCharWidth = 0;
  int maxCharWidth = 0;
  int weight = FW_NORMAL;
};

// The installed face that looks like `face`: the Central European variants ("Arial CE") fall
// back to their base face, Arial / Helvetica / MS Sans Serif to Liberation Sans, Times New Roman
// / MS Serif to Liberation Serif, Courier New to Liberation Mono. A face we do not know goes by
// the family (Roman -> serif, Modern -> monospace); of another family it stays as named, for
// fontconfig to resolve (no face at all -> sans).
std::string lookAlikeFace(std::string_view face, FontFamily family = FontFamily::DontCare);

// The font a DC starts with (the system font: MS Sans Serif look-alike, cell height 16).
Font systemFont();

}  // namespace w16
