/*
 * Sets up the scroll view and paints the memory page from a dump it only refers to, so each
 * repaint shows the dump's present contents. The dump must outlive the view.
 */
#include "kvtx/shell/kvtx_view.h"

#include "kvtx/shell/kvtx_settings.h"
#include "kvtx/shell/memory_page.h"
#include "kvtx/shell/transmitter_model.h"
#include "w16/core/environment.h"
#include "w16/ui/constants.h"

namespace kvtx {

std::int16_t& deltaValue() {
  static std::int16_t delta = 3;
  return delta;
}

bool CKvtxView::createView(w16::Window& frame) {
  if (!createChild(frame, kId, "view")) return false;
  const w16::ScreenSize screen = w16::screenSize();
  SetScrollSizes(w16::MapMode::Text, {640, 480}, {screen.width / 2, screen.height / 2}, {10, 10});
  // The setting's range of 0 to 200 makes the narrowing to 16 bits lossless.
  deltaValue() = static_cast<std::int16_t>(settings::read(settings::kDelta));
  return true;
}

void CKvtxView::onButtonUp(w16::MouseButton button, w16::Point) {
  if (button == w16::MouseButton::Right) ScrollToPosition({0, 0});
}

void CKvtxView::onDraw(w16::DC& dc) {
  const w16::Font previous = dc.SelectFont(w16::Font{"Arial CE", 12, w16::FW_NORMAL});
  // The height is measured after the font is selected, because row spacing must match the font
  // that is drawn.
  const int lineHeight = dc.GetTextExtent("sample").cy;
  const MemoryLayout layout =
      transmitterModel().newerLayout != 0 ? MemoryLayout::Newer : MemoryLayout::Older;
  drawPlacedTexts(dc, memoryViewTexts(dump_, layout, lineHeight));
  dc.SelectFont(previous);
}

}  // namespace kvtx
