#pragma once
// Dialog units to pixels. One horizontal unit is a quarter of the dialog font's average
// character width, one vertical unit an eighth of its height (the dialog base units).

#include <functional>
#include <string_view>

#include "w16/ui/geometry.h"

namespace w16 {

struct FontMetrics {
  int averageCharWidth = 0;
  int height = 0;
};

// The metrics of a dialog font: face and point size (empty face: the system font, 8 x 16). The
// default estimates them for 96 pixels per inch (8 point "MS Sans Serif": 6 x 13); a view with
// real fonts installs its own measurement.
FontMetrics dialogFontMetrics(std::string_view face, int pointSize);
using FontMetricsProvider = std::function<FontMetrics(std::string_view face, int pointSize)>;
void setFontMetricsProvider(FontMetricsProvider provider);  // empty: back to the estimate

class DialogUnits {
 public:
  explicit DialogUnits(FontMetrics base) : base_(base) {}
  static DialogUnits forFont(std::string_view face, int pointSize) {
    return DialogUnits(dialogFontMetrics(face, pointSize));
  }
  FontMetrics base() const { return base_; }
  int toPixelsX(int units) const;
  int toPixelsY(int units) const;
  Rect toPixels(const Rect& units) const;

 private:
  FontMetrics base_;
};

}  // namespace w16
