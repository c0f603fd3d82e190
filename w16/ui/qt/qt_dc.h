#pragma once
// The DC over a QPainter: on an image (memory DCs, screenshots, tests), a widget, a PDF writer
// or a printer. Text is drawn without anti-aliasing, as the programs' XOR tricks expect.

#include <QFont>
#include <QImage>
#include <QPainter>
#include <memory>

#include "w16/ui/dc.h"

class QPaintDevice;

namespace w16::qt {

class QtDC final : public DC {
 public:
  // Paints on `device` (not owned) from now on; with Start::Later only after begin().
  enum class Start { Now, Later };
  explicit QtDC(QPaintDevice& device, Start start = Start::Now);
  // A DC that owns an image of `size`, filled with `fill`.
  static std::unique_ptr<QtDC> onImage(SIZE size, COLORREF fill = RGB(255, 255, 255));
  ~QtDC() override;

  bool begin();
  void end();
  bool active() const { return painter_.isActive(); }

  // The image painted on, or nullptr for other devices.
  const QImage* image() const { return image_.get(); }

  std::unique_ptr<DC> CreateCompatibleDC(SIZE size) override;
  int GetDeviceCaps(int index) const override;

 protected:
  void deviceLine(POINT from, POINT to, const Pen& pen, int width) override;
  void deviceFill(const RECT& rect, COLORREF color) override;
  void deviceFrame(const RECT& rect, const Pen& pen, int width) override;
  SIZE deviceTextExtent(const Font& font, std::string_view text) override;
  TextMetrics deviceTextMetrics(const Font& font) override;
  void deviceText(POINT origin, const Font& font, std::string_view text, COLORREF color,
                  const RECT* clip) override;
  void deviceDib(const RECT& target, const Dib& dib, std::uint32_t rop) override;
  bool deviceBlt(const RECT& target, DC& source, POINT sourceOrigin, std::uint32_t rop) override;

 private:
  QtDC(std::unique_ptr<QImage> image);
  const QFont& qtFont(const Font& font);
  bool rasterOperationsWork() const;
  void setRasterOperation(std::uint32_t rop);

  std::unique_ptr<QImage> image_;
  QPaintDevice& device_;
  QPainter painter_;
  Font cachedFont_;
  QFont cachedQtFont_;
  bool cacheValid_ = false;
};

QColor toQColor(COLORREF color);
// The Qt font for a logical font whose height is already in pixels of `device`.
QFont toQFont(const Font& font, QPaintDevice* device);
// The bitmap as a 32-bit image.
QImage toQImage(const Dib& dib);

}  // namespace w16::qt
