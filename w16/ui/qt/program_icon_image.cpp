/*
 * Cuts the program's icon out of its bitmap resource, as an icon or a scaled pixmap. A missing
 * icon, a missing resource or an unreadable bitmap gives a null image, which both public functions
 * pass on as an empty result.
 */
#include "w16/ui/qt/program_icon_image.h"

#include <QImage>

#include "w16/ui/bitmap.h"
#include "w16/ui/program_icon.h"
#include "w16/ui/qt/qt_dc.h"
#include "w16/ui/resources.h"

namespace w16::qt {

namespace {

QImage iconImage() {
  const auto& icon = programIcon();
  if (!icon) return {};
  const std::vector<std::uint8_t>* bytes = resources().bitmap(icon->bitmapId);
  if (bytes == nullptr) return {};
  const auto dib = Dib::fromBmpFile(*bytes);
  if (!dib) return {};
  return toQImage(*dib).copy(icon->part.x, icon->part.y, icon->part.width, icon->part.height);
}

}  // namespace

QIcon programIconImage() {
  const QImage image = iconImage();
  return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}

QPixmap programIconPixmap(int size) {
  const QImage image = iconImage();
  if (image.isNull()) return {};
  // The proportions are kept: a 32x16 part at size 64 becomes 64x32, not 64x64.
  return QPixmap::fromImage(
      image.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

}  // namespace w16::qt
