#include "scrx16/actions/backdrop_window.h"

#include <string>

#include "w16/core/environment.h"
#include "w16/ui/constants.h"

namespace scrx16 {

bool BackdropWindow::create(std::string_view caption) {
  const w16::ScreenSize screen = w16::screenSize();
  w16::WindowSpec spec;
  spec.text = std::string(caption);
  spec.style = w16::WS_CAPTION;
  spec.rect = {0, 0, screen.width, screen.height};
  spec.name = std::string(kName);
  return w16::Window::create(spec);
}

}  // namespace scrx16
