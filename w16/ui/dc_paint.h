#pragma once
// The DC of a window's painting. Inside onPaint a window makes a PaintDC (BeginPaint /
// EndPaint) and draws with it; the view that asked for the painting has put the DC of the
// window's surface in place. Without one (a headless run, or a window the view does not show)
// the PaintDC draws nothing, but still measures text, so painting code runs the same everywhere.

#include <memory>

#include "w16/ui/dc.h"

namespace w16 {

class Window;

class PaintDC {
 public:
  explicit PaintDC(Window& window);
  PaintDC(const PaintDC&) = delete;
  PaintDC& operator=(const PaintDC&) = delete;
  ~PaintDC();

  DC& dc() { return *dc_; }
  DC* operator->() { return dc_; }
  // False when the painting goes nowhere.
  bool isOnScreen() const { return fallback_ == nullptr; }

 private:
  DC* dc_ = nullptr;
  std::unique_ptr<DC> fallback_;
  int saved_ = 0;
};

// For views: while the returned guard lives, a PaintDC made for `window` draws on `dc`.
class PaintTarget {
 public:
  PaintTarget(const Window& window, DC& dc);
  PaintTarget(const PaintTarget&) = delete;
  PaintTarget& operator=(const PaintTarget&) = delete;
  ~PaintTarget();

 private:
  const Window* previousWindow_;
  DC* previousDC_;
};

// A DC that draws nothing. Text is measured as the system font would be, roughly: 7 pixels a
// character, the font's height (16 when it has none).
std::unique_ptr<DC> makeNullDC();

}  // namespace w16
