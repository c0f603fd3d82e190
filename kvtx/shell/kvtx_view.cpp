#include "kvtx/shell/kvtx_view.h"

#include "kvtx/shell/kvtx_settings.h"
#include "w16/core/environment.h"
#include "w16/ui/constants.h"

namespace kvtx {

std::int16_t& deltaValue() {
  static std::int16_t delta = 3;
  return delta;
}

bool CKvtxView::createView(w16::Window& frame) {
  w16::WindowSpec windowSpec;
  windowSpec.style = w16::WS_CHILD | w16::WS_VISIBLE | w16::WS_HSCROLL | w16::WS_VSCROLL;
  windowSpec.id = kId;
  windowSpec.name = "view";
  if (!create(windowSpec, &frame)) return false;
  const w16::ScreenSize screen = w16::screenSize();
  scrolling_.SetScrollSizes(w16::MapMode::Text, {640, 480}, {screen.width / 2, screen.height / 2},
                            {10, 10});
  deltaValue() = static_cast<std::int16_t>(settings::read(settings::kDelta));
  return true;
}

void CKvtxView::onButtonUp(w16::MouseButton button, w16::Point) {
  if (button != w16::MouseButton::Right) return;
  scrolling_.ScrollToPosition({0, 0});
  invalidate();
}

bool CWykres::createPane(w16::Window& frame) {
  w16::WindowSpec windowSpec;
  windowSpec.style = w16::WS_CHILD | w16::WS_VISIBLE;
  windowSpec.id = kId;
  windowSpec.name = "log";
  return create(windowSpec, &frame);
}

}  // namespace kvtx
