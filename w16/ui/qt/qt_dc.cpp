/*
 * Carries out the DC's device-level drawing with a QPainter, and converts the model's colours,
 * fonts and bitmaps to Qt's. Drawing needs begin() to have succeeded and does nothing while the
 * painter is inactive; measuring text needs only the device. A memory DC owns its QImage, and such
 * an image is the one source deviceBlt can copy from. Measuring and drawing share one cached
 * QFont, so a run of calls with the same font converts it once.
 */
#include "w16/ui/qt/qt_dc.h"
#include "w16/ui/qt/qt_fonts.h"

#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPen>
#include <QString>
#include <algorithm>
#include <cstdlib>

namespace w16::qt {

namespace {

Qt::PenStyle toQtPenStyle(PenStyle style) {
  switch (style) {
    case PenStyle::Dash:
      return Qt::DashLine;
    case PenStyle::Dot:
      return Qt::DotLine;
    case PenStyle::Null:
      return Qt::NoPen;
    case PenStyle::Solid:
      break;
  }
  return Qt::SolidLine;
}

QString fromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QRect toQRect(const RECT& rect) { return QRect(rect.left, rect.top, rect.width(), rect.height()); }

}  // namespace

QColor toQColor(COLORREF color) {
  return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

QFont toQFont(const Font& font, QPaintDevice* device) {
  // A raster screen face does not print: a printer or PDF gets the outline look-alike, as a
  // printer driver substitutes a printer font.
  const bool printing = dynamic_cast<QPagedPaintDevice*>(device) != nullptr;
  QFont result(printing ? QString::fromStdString(lookAlikeFace(font.face, font.family))
                        : installedFace(font.face, font.family));
  // Weight 0 counts as 400, and the rest is held between 100 and 900: 950 gives 900.
  result.setWeight(
      static_cast<QFont::Weight>(std::clamp(font.weight == 0 ? 400 : font.weight, 100, 900)));
  result.setItalic(font.italic);
  result.setUnderline(font.underline);
  result.setStyleStrategy(
      static_cast<QFont::StyleStrategy>(QFont::NoAntialias | QFont::PreferMatch));
  result.setKerning(false);
  // A negative height is the em size itself: -13 gives 13 pixels, with no measuring.
  if (font.height < 0) {
    result.setPixelSize(std::max(1, -font.height));
  } else {
    // A positive height is the cell height (ascent + descent): scale the em size to reach it.
    const int cell = std::max(1, font.height);
    // The first try uses the cell height as em size, only to learn how tall this face comes out.
    result.setPixelSize(cell);
    const QFontMetrics metrics(result, device);
    const int measured = metrics.ascent() + metrics.descent();
    if (measured > 0 && measured != cell) {
      // Scales in proportion, with half the divisor added to round to nearest. For a cell of 16
      // that measured 19, (256 + 9) / 19 gives an em size of 13.
      result.setPixelSize(std::max(1, (cell * cell + measured / 2) / measured));
      // Never let rounding make the cell taller than asked.
      const QFontMetrics check(result, device);
      if (check.ascent() + check.descent() > cell && result.pixelSize() > 1)
        result.setPixelSize(result.pixelSize() - 1);
    }
  }
  return result;
}

QImage toQImage(const Dib& dib) {
  QImage image(dib.width(), dib.height(), QImage::Format_RGB32);
  if (image.isNull()) return image;  // too large to hold: nothing is drawn
  for (int y = 0; y < dib.height(); ++y) {
    // Format_RGB32 holds one 32-bit QRgb per pixel, so a scan line can be written as an array of
    // them.
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < dib.width(); ++x) {
      const COLORREF color = dib.pixel(x, y);
      line[x] = qRgb(GetRValue(color), GetGValue(color), GetBValue(color));
    }
  }
  return image;
}

QtDC::QtDC(QPaintDevice& device, Start start)
    : DC(SIZE{device.logicalDpiX(), device.logicalDpiY()}), device_(device) {
  if (start == Start::Now) begin();
}

// The order matters: the base reads the resolution before the image is moved, and device_ is bound
// to *image_ after the move. That relies on image_ being declared before device_.
QtDC::QtDC(std::unique_ptr<QImage> image)
    : DC(SIZE{image->logicalDpiX(), image->logicalDpiY()}),
      image_(std::move(image)),
      device_(*image_) {
  begin();
}

std::unique_ptr<QtDC> QtDC::onImage(SIZE size, COLORREF fill) {
  // At least 1x1, because a QImage with a zero side is null and cannot be painted on.
  auto image =
      std::make_unique<QImage>(std::max(1, size.cx), std::max(1, size.cy), QImage::Format_RGB32);
  image->fill(toQColor(fill));
  return std::unique_ptr<QtDC>(new QtDC(std::move(image)));
}

QtDC::~QtDC() { end(); }

// Calling it on an active painter changes nothing and returns true. False means Qt could not start
// painting on the device, which a print job reports as a failed StartDoc.
bool QtDC::begin() {
  if (painter_.isActive()) return true;
  if (!painter_.begin(&device_)) return false;
  painter_.setRenderHint(QPainter::Antialiasing, false);
  painter_.setRenderHint(QPainter::TextAntialiasing, false);
  return true;
}

void QtDC::end() {
  if (painter_.isActive()) painter_.end();
}

// A compatible DC starts black, unlike onImage's default of white.
std::unique_ptr<DC> QtDC::CreateCompatibleDC(SIZE size) { return onImage(size, RGB(0, 0, 0)); }

int QtDC::GetDeviceCaps(int index) const {
  switch (index) {
    case HORZRES:
      return device_.width();
    case VERTRES:
      return device_.height();
    case LOGPIXELSX:
      return device_.logicalDpiX();
    case LOGPIXELSY:
      return device_.logicalDpiY();
    default:
      return colourCaps(index);
  }
}

// Keeps just the last font used. The returned reference is to the cache itself, so a call with a
// different font changes what it refers to.
const QFont& QtDC::qtFont(const Font& font) {
  if (!cacheValid_ || !(cachedFont_ == font)) {
    cachedQtFont_ = toQFont(font, &device_);
    cachedFont_ = font;
    cacheValid_ = true;
  }
  return cachedQtFont_;
}

void QtDC::deviceLine(POINT from, POINT to, const Pen& pen, int width) {
  if (!painter_.isActive()) return;
  if (width == 1 && pen.style == PenStyle::Solid && (from.x == to.x || from.y == to.y)) {
    // Straight one-pixel lines exactly as Windows draws them: the end point left out.
    if (from == to) return;
    // The rectangle covers the start point and stops before the end point in either direction.
    // From (2,5) to (6,5) it fills x 2 to 5; from (6,5) to (2,5) it fills x 3 to 6.
    const RECT span =
        from.y == to.y
            ? RECT{std::min(from.x, to.x + 1), from.y, std::max(from.x + 1, to.x), from.y + 1}
            : RECT{from.x, std::min(from.y, to.y + 1), from.x + 1, std::max(from.y + 1, to.y)};
    painter_.fillRect(toQRect(span), toQColor(pen.color));
    return;
  }
  QPen qtPen(toQColor(pen.color), width, toQtPenStyle(pen.style), Qt::RoundCap, Qt::RoundJoin);
  // At one pixel wide, round caps would add to the ends of dashes and dots, so the cap is flat.
  if (width == 1) qtPen.setCapStyle(Qt::FlatCap);
  painter_.setPen(qtPen);
  painter_.drawLine(QPoint(from.x, from.y), QPoint(to.x, to.y));
}

void QtDC::deviceFill(const RECT& rect, COLORREF color) {
  if (!painter_.isActive() || rect.isEmpty()) return;
  painter_.fillRect(toQRect(rect), toQColor(color));
}

void QtDC::deviceFrame(const RECT& rect, const Pen& pen, int width) {
  if (!painter_.isActive() || rect.isEmpty()) return;
  if (width == 1 && pen.style == PenStyle::Solid) {
    const QColor color = toQColor(pen.color);
    // Right and bottom are exclusive, hence the -1: a frame from 0 to 10 has its edges at 0 and 9.
    // Filled strips keep all four edges inside the rectangle.
    painter_.fillRect(QRect(rect.left, rect.top, rect.width(), 1), color);
    painter_.fillRect(QRect(rect.left, rect.bottom - 1, rect.width(), 1), color);
    painter_.fillRect(QRect(rect.left, rect.top, 1, rect.height()), color);
    painter_.fillRect(QRect(rect.right - 1, rect.top, 1, rect.height()), color);
    return;
  }
  painter_.setPen(
      QPen(toQColor(pen.color), width, toQtPenStyle(pen.style), Qt::SquareCap, Qt::MiterJoin));
  painter_.setBrush(Qt::NoBrush);
  // With a one-pixel pen drawRect reaches one pixel past the given width and height, so both are
  // reduced by one.
  painter_.drawRect(QRect(rect.left, rect.top, rect.width() - 1, rect.height() - 1));
}

SIZE QtDC::deviceTextExtent(const Font& font, std::string_view text) {
  const QFontMetrics metrics(qtFont(font), &device_);
  // The height is that of the cell, without the leading between lines, as in deviceTextMetrics.
  return {metrics.horizontalAdvance(fromUtf8(text)), metrics.ascent() + metrics.descent()};
}

TextMetrics QtDC::deviceTextMetrics(const Font& font) {
  const QFont& qt = qtFont(font);
  const QFontMetrics metrics(qt, &device_);
  TextMetrics result;
  result.ascent = metrics.ascent();
  result.descent = metrics.descent();
  result.height = result.ascent + result.descent;
  // Internal leading is what the cell has beyond the em size: a cell of 16 with a 13 pixel font
  // gives 3.
  result.internalLeading = std::max(0, result.height - qt.pixelSize());
  result.externalLeading = std::max(0, metrics.leading());
  result.averageCharWidth = metrics.averageCharWidth();
  result.maxCharWidth = metrics.maxWidth();
  result.weight = font.weight;
  return result;
}

void QtDC::deviceText(POINT origin, const Font& font, std::string_view text, COLORREF color,
                      const RECT* clip) {
  if (!painter_.isActive() || text.empty()) return;
  const QFont& qt = qtFont(font);
  // The clip, font and pen set here last for this text only; without the restore the clip would
  // cut off later drawing.
  painter_.save();
  if (clip != nullptr) painter_.setClipRect(toQRect(*clip));
  painter_.setFont(qt);
  painter_.setPen(toQColor(color));
  const QFontMetrics metrics(qt, &device_);
  // drawText places the baseline, while `origin` is the top of the cell, so the ascent is added.
  painter_.drawText(QPoint(origin.x, origin.y + metrics.ascent()), fromUtf8(text));
  painter_.restore();
}

// There is no paint engine while the painter is inactive, which counts as no support.
bool QtDC::rasterOperationsWork() const {
  const QPaintEngine* engine = painter_.paintEngine();
  return engine != nullptr && engine->hasFeature(QPaintEngine::RasterOpModes);
}

void QtDC::setRasterOperation(std::uint32_t rop) {
  if (!rasterOperationsWork()) {
    // Vector devices (PDF, printers) only copy.
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    return;
  }
  switch (rop) {
    case SRCINVERT:
      painter_.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
      break;
    case SRCAND:
      painter_.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
      break;
    case SRCPAINT:
      painter_.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
      break;
    default:
      // SRCCOPY and any code not listed above overwrite the destination.
      painter_.setCompositionMode(QPainter::CompositionMode_Source);
      break;
  }
}

// The bitmap is stretched to fill `target`. The save and restore keep its raster operation from
// affecting later drawing.
void QtDC::deviceDib(const RECT& target, const Dib& dib, std::uint32_t rop) {
  if (!painter_.isActive() || target.isEmpty()) return;
  painter_.save();
  setRasterOperation(rop);
  painter_.drawImage(toQRect(target), toQImage(dib));
  painter_.restore();
}

// Copies pixels one to one, with the size taken from `target`. Returns false without drawing when
// the source has no image of its own, as with a DC on a widget or printer, or when this painter is
// inactive.
bool QtDC::deviceBlt(const RECT& target, DC& source, POINT sourceOrigin, std::uint32_t rop) {
  auto* memory = dynamic_cast<QtDC*>(&source);
  if (memory == nullptr || memory->image() == nullptr || !painter_.isActive()) return false;
  painter_.save();
  setRasterOperation(rop);
  painter_.drawImage(QPoint(target.left, target.top), *memory->image(),
                     QRect(sourceOrigin.x, sourceOrigin.y, target.width(), target.height()));
  painter_.restore();
  return true;
}

}  // namespace w16::qt
