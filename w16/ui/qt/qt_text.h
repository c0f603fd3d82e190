#pragma once
// Texts between the model (UTF-8 in std::string) and Qt (QString).

#include <QString>
#include <string>
#include <string_view>

namespace w16::qt {

inline QString qtText(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string modelText(const QString& text) { return text.toUtf8().toStdString(); }

// The title of a top-level window. An empty one stays empty on the screen: Qt would show the
// application's name instead of an empty title, so it gets a blank.
inline QString windowTitleText(std::string_view text) {
  return text.empty() ? QStringLiteral(" ") : qtText(text);
}

}  // namespace w16::qt
