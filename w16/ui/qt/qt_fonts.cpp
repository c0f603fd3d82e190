#include "w16/ui/qt/qt_fonts.h"

#include <QFile>
#include <QFontDatabase>

#include "w16/core/ansi_text.h"

namespace w16::qt {

namespace {

constexpr std::string_view kSansSerif = "MS Sans Serif";
constexpr const char* kSansSerifFile = "/usr/share/wine/fonts/ms_sans_serif.ttf";

// Registered once per process; false when the file is not installed.
bool sansSerifInstalled() {
  static const bool installed = [] {
    if (!QFile::exists(kSansSerifFile)) return false;
    return QFontDatabase::addApplicationFont(kSansSerifFile) >= 0 &&
           QFontDatabase::hasFamily(QString::fromLatin1(kSansSerif.data(), kSansSerif.size()));
  }();
  return installed;
}

}  // namespace

QString installedFace(std::string_view face, FontFamily family) {
  const std::string_view base = trimBlanks(face);
  // "Helv" was the 3.0 name of the same face.
  if ((equalsNoCase(base, kSansSerif) || equalsNoCase(base, "Helv")) && sansSerifInstalled())
    return QString::fromLatin1(kSansSerif.data(), kSansSerif.size());
  return QString::fromStdString(lookAlikeFace(face, family));
}

}  // namespace w16::qt
