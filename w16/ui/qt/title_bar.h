#pragma once
// The title bar a top-level window of the model gets from the window manager, as its style
// asks: a caption (WS_CAPTION), the close box of the system menu (WS_SYSMENU), the minimise and
// maximise boxes (WS_MINIMIZEBOX, WS_MAXIMIZEBOX). A window without a system menu offers no
// close: a window manager that draws a close box all the same (openbox does) gets its request
// refused, as Windows has neither the box nor Alt+F4 for it.

#include <QWidget>
#include <cstdint>

namespace w16::qt {

// `type` is Qt::Window or Qt::Dialog.
Qt::WindowFlags titleBarFlags(std::uint32_t style, Qt::WindowType type);

// Whether a window of this style may be closed from its title bar.
bool offersClose(std::uint32_t style);

}  // namespace w16::qt
