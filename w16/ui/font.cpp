/*
 * Picks an installed face for a Windows face name in three steps: the name is trimmed and loses a
 * " CE" suffix, a fixed table is searched without regard to case, and only then does the font
 * family decide. A known name therefore wins over a contradicting family.
 */
#include "w16/ui/font.h"

#include <array>

#include "w16/core/ansi_text.h"

namespace w16 {

namespace {

struct FaceMapping {
  std::string_view windowsFace;
  std::string_view installedFace;
};

constexpr std::string_view kSans = "Liberation Sans";
constexpr std::string_view kSerif = "Liberation Serif";
constexpr std::string_view kMono = "Liberation Mono";

constexpr std::array kMappings{
    FaceMapping{"Arial", kSans},
    FaceMapping{"Helvetica", kSans},
    FaceMapping{"Helv", kSans},
    FaceMapping{"MS Sans Serif", kSans},
    FaceMapping{"System", kSans},
    FaceMapping{"Small Fonts", kSans},
    FaceMapping{"Times New Roman", kSerif},
    FaceMapping{"Times", kSerif},
    FaceMapping{"Tms Rmn", kSerif},
    FaceMapping{"MS Serif", kSerif},
    FaceMapping{"Courier New", kMono},
    FaceMapping{"Courier", kMono},
    FaceMapping{"Fixedsys", kMono},
    FaceMapping{"Terminal", kMono},
};

}  // namespace

std::string lookAlikeFace(std::string_view face, FontFamily family) {
  std::string_view base = trimBlanks(face);
  // "Arial CE", "Times New Roman CE": the Central European code-page variants of a face.
  if (base.size() > 3 && equalsNoCase(base.substr(base.size() - 3), " CE"))
    base = trimBlanks(base.substr(0, base.size() - 3));
  for (const auto& mapping : kMappings) {
    if (equalsNoCase(base, mapping.windowsFace)) return std::string(mapping.installedFace);
  }
  // Reached only by names outside the table. "Garamond CE" gives Liberation Serif for Roman, but
  // plain "Garamond" for Swiss, since the suffix is already gone.
  switch (family) {
    case FontFamily::Roman:
      return std::string(kSerif);
    case FontFamily::Modern:
      return std::string(kMono);
    default:
      break;
  }
  if (base.empty()) return std::string(kSans);
  return std::string(base);
}

// Holds the Windows name, which lookAlikeFace maps to Liberation Sans.
Font systemFont() { return Font{"MS Sans Serif", 16, FW_NORMAL, false, false, FontFamily::Swiss}; }

}  // namespace w16
