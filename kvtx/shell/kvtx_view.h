#pragma once
// CKvtxView: the upper pane of the main window, a scrolling view in text mapping mode
// (640 x 480, a page of half the screen, lines of 10 x 10). On creation it takes the DELTA
// value from KVTX.INI. What it draws belongs to the configuration printout.

#include <cstdint>

#include "w16/ui/scrollview.h"
#include "w16/ui/window.h"

namespace kvtx {

// The DELTA value of the run (3 until the view reads KVTX.INI).
std::int16_t& deltaValue();

class CKvtxView : public w16::Window {
 public:
  static constexpr int kId = 0xE900;  // the first pane of the splitter

  // Creates the view as a child of `frame`.
  bool createView(w16::Window& frame);
  w16::ScrollState& scrolling() { return scrolling_; }

  // Releasing the right mouse button over the view scrolls it back to the origin.
  void onButtonUp(w16::MouseButton button, w16::Point point) override;

 private:
  w16::ScrollState scrolling_;
};

// The place of the communication-log pane in the lower row; it stays empty (and closed) until
// the pane is built.
class CWykres : public w16::Window {
 public:
  static constexpr int kId = 0xE910;
  bool createPane(w16::Window& frame);
};

}  // namespace kvtx
