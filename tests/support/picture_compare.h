#pragma once
// Pictures against references kept in the repo: a picture of the Qt view (offscreen) compared
// pixel by pixel with a PNG of the source tree. With W16_UPDATE_GOLDEN=1 the picture becomes the
// reference instead (look at it before committing it). On a difference the picture is also
// written to the test's working folder as <reference name>.actual.png, so it can be looked at.

#include <QColor>
#include <QImage>
#include <QString>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace w16::testing {

// Empty when `actual` matches the reference, else what differs.
inline std::string ComparePicture(const QImage& actual, const std::filesystem::path& reference) {
  const QString referenceName = QString::fromStdString(reference.string());
  if (std::getenv("W16_UPDATE_GOLDEN") != nullptr) {
    std::filesystem::create_directories(reference.parent_path());
    return actual.save(referenceName, "PNG") ? "" : "cannot write " + reference.string();
  }
  const QImage expected(referenceName);
  const QImage picture = actual.convertToFormat(QImage::Format_RGB32);
  std::string difference;
  if (expected.isNull()) {
    difference = "no reference picture " + reference.string() + " (W16_UPDATE_GOLDEN=1 makes it)";
  } else if (expected.size() != picture.size()) {
    difference = "the picture is " + std::to_string(picture.width()) + " x " +
                 std::to_string(picture.height()) + ", the reference " +
                 std::to_string(expected.width()) + " x " + std::to_string(expected.height());
  } else {
    const QImage wanted = expected.convertToFormat(QImage::Format_RGB32);
    long differing = 0;
    std::string first;
    for (int y = 0; y < picture.height(); ++y) {
      for (int x = 0; x < picture.width(); ++x) {
        if (picture.pixel(x, y) == wanted.pixel(x, y)) continue;
        if (differing++ == 0)
          first = " first at (" + std::to_string(x) + ", " + std::to_string(y) +
                  "): " + QColor(picture.pixel(x, y)).name().toStdString() + " instead of " +
                  QColor(wanted.pixel(x, y)).name().toStdString();
      }
    }
    if (differing != 0)
      difference =
          std::to_string(differing) + " pixels differ from " + reference.string() + "," + first;
  }
  if (!difference.empty()) {
    const auto file = reference.filename().replace_extension(".actual.png");
    picture.save(QString::fromStdString(file.string()), "PNG");
    difference += " (the picture: " + std::filesystem::absolute(file).string() + ")";
  }
  return difference;
}

}  // namespace w16::testing
