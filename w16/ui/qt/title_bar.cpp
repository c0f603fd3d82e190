#include "w16/ui/qt/title_bar.h"

#include "w16/ui/constants.h"

namespace w16::qt {

Qt::WindowFlags titleBarFlags(std::uint32_t style, Qt::WindowType type) {
  // A popup without a caption has no title bar either; the window draws its own frame.
  if ((style & WS_CAPTION) != WS_CAPTION) return type | Qt::FramelessWindowHint;
  Qt::WindowFlags flags = type | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (offersClose(style)) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if ((style & WS_MINIMIZEBOX) != 0) flags |= Qt::WindowMinimizeButtonHint;
  if ((style & WS_MAXIMIZEBOX) != 0) flags |= Qt::WindowMaximizeButtonHint;
  return flags;
}

bool offersClose(std::uint32_t style) { return (style & WS_SYSMENU) != 0; }

}  // namespace w16::qt
