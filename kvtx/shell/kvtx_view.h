#pragma once
// CKvtxView: the upper pane of the main window, a scroll view in text mapping mode (640 x 480,
// a page of half the screen, lines of 10 x 10). It shows the last memory page read as a
// 16 x 16 table with the values decoded from it (memory_page.h); releasing the right mouse
// button scrolls it back to the origin. On creation it takes the DELTA value from KVTX.INI.

#include <cstdint>

#include "kvtx/shell/memory_dump.h"
#include "w16/ui/scrollview.h"

namespace kvtx {

// The DELTA value of the run (3 until the view reads KVTX.INI).
std::int16_t& deltaValue();

class CKvtxView : public w16::ScrollView {
 public:
  static constexpr int kId = 0xE900;  // the first pane of the splitter

  explicit CKvtxView(const MemoryDump& dump = memoryDump()) : dump_(dump) {}

  // Creates the view as a child of `frame`.
  bool createView(w16::Window& frame);

  // Releasing the right mouse button over the view scrolls it back to the origin.
  void onButtonUp(w16::MouseButton button, w16::Point point) override;

 protected:
  void onDraw(w16::DC& dc) override;

 private:
  const MemoryDump& dump_;
};

}  // namespace kvtx
