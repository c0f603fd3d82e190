/*
 * Connects the painting code of a window with the DC it draws on. A PaintTarget puts a window and
 * a DC into one process-wide slot; a PaintDC made for that same window borrows the DC, saves its
 * state and restores it at the end. For another window the PaintDC owns a DC that only measures.
 * Guards must end in the reverse order of their creation, because each puts back the pair it
 * found.
 */
#include "w16/ui/dc_paint.h"

#include <cstdlib>

namespace w16 {

namespace {

struct Target {
  const Window* window = nullptr;
  DC* dc = nullptr;
};

Target& current() {
  static Target target;
  return target;
}

class NullDC final : public DC {
 public:
  NullDC() : DC(SIZE{96, 96}) {}
  std::unique_ptr<DC> CreateCompatibleDC(SIZE) override { return std::make_unique<NullDC>(); }
  int GetDeviceCaps(int index) const override {
    return index == LOGPIXELSX || index == LOGPIXELSY ? 96 : colourCaps(index);
  }

 protected:
  void deviceLine(POINT, POINT, const Pen&, int) override {}
  void deviceFill(const RECT&, COLORREF) override {}
  void deviceFrame(const RECT&, const Pen&, int) override {}
  SIZE deviceTextExtent(const Font& font, std::string_view text) override {
    return {7 * static_cast<int>(text.size()), cellHeight(font)};
  }
  TextMetrics deviceTextMetrics(const Font& font) override {
    TextMetrics metrics;
    metrics.height = cellHeight(font);
    // Integer division: a height of 16 gives ascent 12 and descent 4. Taking the descent as the
    // remainder keeps their sum equal to the height.
    metrics.ascent = metrics.height * 4 / 5;
    metrics.descent = metrics.height - metrics.ascent;
    metrics.averageCharWidth = 7;
    metrics.maxCharWidth = 14;
    metrics.weight = font.weight;
    return metrics;
  }
  void deviceText(POINT, const Font&, std::string_view, COLORREF, const RECT*) override {}
  void deviceDib(const RECT&, const Dib&, std::uint32_t) override {}
  bool deviceBlt(const RECT&, DC&, POINT, std::uint32_t) override { return true; }

 private:
  static int cellHeight(const Font& font) { return font.height == 0 ? 16 : std::abs(font.height); }
};

}  // namespace

std::unique_ptr<DC> makeNullDC() { return std::make_unique<NullDC>(); }

PaintDC::PaintDC(Window& window) {
  if (current().window == &window && current().dc != nullptr) {
    dc_ = current().dc;
    saved_ = dc_->SaveDC();
  } else {
    fallback_ = makeNullDC();
    dc_ = fallback_.get();
  }
}

PaintDC::~PaintDC() {
  // saved_ stays 0 with the fallback DC, which dies with this object.
  if (saved_ != 0) dc_->RestoreDC(saved_);
}

PaintTarget::PaintTarget(const Window& window, DC& dc)
    : previousWindow_(current().window), previousDC_(current().dc) {
  current() = Target{&window, &dc};
}

PaintTarget::~PaintTarget() { current() = Target{previousWindow_, previousDC_}; }

}  // namespace w16
