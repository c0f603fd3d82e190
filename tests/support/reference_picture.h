#pragma once
// Pictures compared with reference pictures kept in the repository: what a Qt offscreen test
// renders (w16::qt::windowImage, QWidget::grab) must match the PNG file pixel for pixel, or
// within a stated tolerance. The offscreen platform draws without anti-aliasing in the fonts
// the install script puts on every machine, so the pictures are the same on every run.
//
//   EXPECT_TRUE(w16::testing::matchesReferencePicture(image, W16_TEST_DIR "/pictures/x.png"));
//
// W16_UPDATE_GOLDEN=1 writes the reference pictures instead (look at each one before you commit
// it). On a difference the picture of the run and a difference picture (differing pixels red
// over a pale copy of the reference) are written to the test's working folder, and the failure
// names them.

#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace w16::testing {

struct PictureTolerance {
  int channel = 0;        // how far a colour channel may be off and still count as the same
  double fraction = 0.0;  // how many of the pixels may differ beyond that, 0 ... 1
};

inline ::testing::AssertionResult matchesReferencePicture(const QImage& picture,
                                                          const std::filesystem::path& reference,
                                                          PictureTolerance tolerance = {}) {
  if (picture.isNull()) return ::testing::AssertionFailure() << "no picture to compare";
  const QImage actual = picture.convertToFormat(QImage::Format_RGB32);
  const QString referenceName = QString::fromStdString(reference.string());
  if (std::getenv("W16_UPDATE_GOLDEN") != nullptr) {
    std::filesystem::create_directories(reference.parent_path());
    if (!actual.save(referenceName, "PNG"))
      return ::testing::AssertionFailure() << "cannot write " << reference;
    return ::testing::AssertionSuccess();
  }
  const QImage expected = QImage(referenceName).convertToFormat(QImage::Format_RGB32);
  const std::filesystem::path kept = std::filesystem::current_path() / reference.filename();
  const std::string keptName = kept.stem().string() + ".actual.png";
  auto failure = [&]() {
    actual.save(QString::fromStdString((kept.parent_path() / keptName).string()), "PNG");
    return ::testing::AssertionFailure();
  };
  if (expected.isNull())
    return failure() << "no reference picture " << reference
                     << " (W16_UPDATE_GOLDEN=1 writes it); this run's picture: " << keptName;
  if (expected.size() != actual.size())
    return failure() << "the picture is " << actual.width() << " x " << actual.height()
                     << ", the reference " << reference << " " << expected.width() << " x "
                     << expected.height() << "; this run's picture: " << keptName;
  QImage difference = expected;
  long differing = 0;
  for (int y = 0; y < actual.height(); ++y) {
    for (int x = 0; x < actual.width(); ++x) {
      const QRgb a = actual.pixel(x, y);
      const QRgb e = expected.pixel(x, y);
      const bool same = std::abs(qRed(a) - qRed(e)) <= tolerance.channel &&
                        std::abs(qGreen(a) - qGreen(e)) <= tolerance.channel &&
                        std::abs(qBlue(a) - qBlue(e)) <= tolerance.channel;
      if (!same) ++differing;
      difference.setPixel(x, y,
                          same ? qRgb(128 + qGray(e) / 2, 128 + qGray(e) / 2, 128 + qGray(e) / 2)
                               : qRgb(255, 0, 0));
    }
  }
  const long allowed =
      static_cast<long>(tolerance.fraction * static_cast<double>(actual.width() * actual.height()));
  if (differing <= allowed) return ::testing::AssertionSuccess();
  const std::string differenceName = kept.stem().string() + ".difference.png";
  difference.save(QString::fromStdString((kept.parent_path() / differenceName).string()), "PNG");
  return failure() << differing << " pixels differ from " << reference << " (" << allowed
                   << " allowed); this run's picture: " << keptName
                   << ", the differences: " << differenceName << " (in "
                   << kept.parent_path().string() << ")";
}

}  // namespace w16::testing
