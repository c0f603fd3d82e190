#include "w16/ui/qt/qt_fonts.h"

#include <QFile>
#include <QFontDatabase>
#include <array>
#include <cctype>

namespace w16::qt {

namespace {

constexpr std::string_view kSansSerif = "MS Sans Serif";
constexpr const char* kSansSerifFile = "/usr/share/wine/fonts/ms_sans_serif.ttf";

bool equalsIgnoringCase(std::string_view left, std::string_view right) {
  if (left.size() != right.size()) return false;
  for (std::size_t i = 0; i < left.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(left[i])) !=
        std::tolower(static_cast<unsigned char>(right[i])))
      return false;
  }
  return true;
}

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
  std::string_view base = face;
  while (!base.empty() && base.front() == ' ') base.remove_prefix(1);
  while (!base.empty() && base.back() == ' ') base.remove_suffix(1);
  // "Helv" was the 3.0 name of the same face.
  if ((equalsIgnoringCase(base, kSansSerif) || equalsIgnoringCase(base, "Helv")) &&
      sansSerifInstalled())
    return QString::fromLatin1(kSansSerif.data(), kSansSerif.size());
  return QString::fromStdString(lookAlikeFace(face, family));
}

}  // namespace w16::qt
