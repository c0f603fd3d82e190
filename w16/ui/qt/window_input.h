#pragma once
// The mouse buttons over a window's widget, and the moves and size changes of a top-level one,
// as the model's user actions (Window::mouseButton, moveByUser, resizeByUser), so that the model
// hears the user on the screen as it hears a script.

class QMouseEvent;
class QWidget;

namespace w16 {
class Window;
}

namespace w16::qt {

class QtView;

// A press (`down`) or release of a button the model knows; false for another button or a
// window that does not take it.
bool deliverMouseButton(Window& window, QtView& view, const QMouseEvent& event, bool down);
// The widget of a top-level window now has a place or a size the model has not: the user moved
// or resized it. (A place or size the program gave it is the model's already.)
// The move or size change reaches the model once the window is where the window manager puts
// it, in the area inside its frame (the model's rectangle of a top-level window).
void deliverGeometry(Window& window, QtView& view, QWidget& widget);
// The view has just placed `widget` at the model's rectangle: until the window manager reports
// that place (for at most half a second), the places it reports on its way are not the user's.
void awaitPlacement(Window& window, QtView& view, QWidget& widget);

}  // namespace w16::qt
