#include "w16/ui/dialog_units.h"

namespace w16 {

namespace {

FontMetricsProvider& provider() {
  static FontMetricsProvider instance;
  return instance;
}

// Windows rounds the quotient of the multiplication (MulDiv).
int mulDiv(int value, int numerator, int denominator) {
  const long long product = static_cast<long long>(value) * numerator;
  const long long half = denominator / 2;
  return static_cast<int>(product >= 0 ? (product + half) / denominator
                                       : -((-product + half) / denominator));
}

}  // namespace

FontMetrics dialogFontMetrics(std::string_view face, int pointSize) {
  if (provider()) return provider()(face, pointSize);
  if (face.empty() || pointSize <= 0) return {8, 16};
  // Cell height at 96 dpi plus two pixels of leading; the average width of a sans-serif face is
  // about 6/13 of that.
  const int height = (pointSize * 96 + 71) / 72 + 2;
  return {(height * 6 + 6) / 13, height};
}

void setFontMetricsProvider(FontMetricsProvider value) { provider() = std::move(value); }

int DialogUnits::toPixelsX(int units) const { return mulDiv(units, base_.averageCharWidth, 4); }

int DialogUnits::toPixelsY(int units) const { return mulDiv(units, base_.height, 8); }

Rect DialogUnits::toPixels(const Rect& units) const {
  return {toPixelsX(units.x), toPixelsY(units.y), toPixelsX(units.width), toPixelsY(units.height)};
}

}  // namespace w16
