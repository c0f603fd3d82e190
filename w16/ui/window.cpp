/*
 * Holds the retained state of a window tree and announces changes to it. A typical setter returns
 * at once if the value is unchanged, stores it, and stops there while the window isn't created;
 * otherwise it may add a transcript line and then tells the view through changed(). User input
 * enters through separate methods that check whether the window can take it, record an "input"
 * line, and then call a notification or the ordinary setter. create() and destroy() bracket all
 * this, linking the window to its parent, the registry and the view, and unlinking it again.
 */
#include "w16/ui/window.h"

#include <algorithm>

#include "w16/ui/constants.h"
#include "w16/ui/control.h"
#include "w16/ui/message_loop.h"
#include "w16/ui/model_internal.h"
#include "w16/ui/ui.h"

namespace w16 {

Window::Window() = default;

// Virtual calls made from here reach Window's own versions, so a derived onDestroy runs only if
// destroy() was called before destruction began.
Window::~Window() { destroy(); }

bool Window::create(const WindowDescription& description, Window* relative) {
  if (created_) return false;
  const bool child = (description.style & WS_CHILD) != 0;
  // Checked before any member is written, so a refused create() leaves the object as it was.
  if (child && (relative == nullptr || !relative->created_)) return false;
  id_ = description.id;
  // A name given before creation (setName) stays.
  if (!description.name.empty())
    name_ = description.name;
  else if (name_.empty())
    name_ = std::to_string(description.id);
  // From here to the rectangle the description replaces whatever setters stored before creation.
  text_ = description.text;
  style_ = description.style;
  enabled_ = (description.style & WS_DISABLED) == 0;
  visible_ = (description.style & WS_VISIBLE) != 0;
  rect_ = description.rect;
  parent_ = child ? relative : nullptr;
  owner_ = child ? nullptr : relative;
  // Set before the view is told, so changes made from within windowCreated() are reported too.
  created_ = true;
  destroying_ = false;
  if (parent_ != nullptr) parent_->children_.push_back(this);
  detail::registerWindow(*this);
  if (parent_ == nullptr && kind() == WindowKind::Window)
    detail::record("window " + name_ + " create " + detail::quoted(text_));
  ui::view().windowCreated(*this);
  return true;
}

void Window::destroy() {
  if (!created_ || destroying_) return;
  // Makes a nested destroy(), for instance from onDestroy, return at once.
  destroying_ = true;
  // Children go first, the last created first, as their parent still exists for them.
  while (!children_.empty()) children_.back()->destroy();
  // The children are gone by now, but created_ and the parent link still hold, so an override can
  // read the window's state and path.
  onDestroy();
  if (parent_ == nullptr && kind() == WindowKind::Window)
    detail::record("window " + name_ + " destroy");
  if (kind() == WindowKind::Dialog) detail::record("dialog " + path() + " destroy");
  ui::view().windowDestroyed(*this);
  detail::unregisterWindow(*this);
  // Leaving the parent's list is also what lets the parent's own destroy() loop reach its end.
  if (parent_ != nullptr) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  created_ = false;
  destroying_ = false;
  // A window created again from this object must not start out disabled by an old modal loop.
  modalDisableCount_ = 0;
  // Controls made by createControl die with their parent; their destroy() already ran.
  ownedControls_.clear();
}

Control* Window::createControl(const DialogItemTemplate& item, Rect pixels) {
  if (!created_) return nullptr;
  auto control = std::make_unique<Control>(item.controlClass);
  WindowDescription description;
  description.text = item.text;
  // WS_CHILD is forced so that create() takes this window as the parent, not as an owner.
  description.style = item.style | WS_CHILD;
  description.rect = pixels;
  description.id = item.id;
  if (!control->create(description, this)) return nullptr;
  Control* result = control.get();
  // The object lives until this window is destroyed, even if the control's own destroy() runs
  // earlier.
  ownedControls_.push_back(std::move(control));
  return result;
}

void Window::setName(std::string name) { name_ = std::move(name); }

// Only the topmost name is used; below it each step is an id, so control 7 in child 1001 of "main"
// gives "main/1001/7".
std::string Window::path() const {
  if (parent_ == nullptr) return name_;
  return parent_->path() + "/" + std::to_string(id_);
}

Window* Window::topLevel() {
  Window* window = this;
  while (window->parent_ != nullptr) window = window->parent_;
  return window;
}

// Looks at direct children only, in creation order, so the earliest wins when ids repeat.
Control* Window::control(int id) const {
  for (Window* child : children_)
    if (child->kind() == WindowKind::Control && child->id_ == id)
      return static_cast<Control*>(child);
  return nullptr;
}

void Window::setText(std::string_view text) {
  if (text_ == text) return;
  text_ = text;
  if (!created_) return;
  if (parent_ == nullptr) detail::record("caption " + path() + " " + detail::quoted(text_));
  changed(Change::Text);
}

void Window::setStyle(std::uint32_t style) {
  if (style_ == style) return;
  style_ = style;
  if (created_) changed(Change::Style);
}

void Window::enable(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (!created_) return;
  detail::record("enable " + path() + (enabled ? " 1" : " 0"));
  if (!enabled && hasFocus()) detail::setFocusWindow(nullptr);
  changed(Change::Enabled);
}

// Follows parents, not owners: a hidden owner doesn't count here.
bool Window::isShown() const {
  for (const Window* window = this; window != nullptr; window = window->parent_)
    if (!window->visible_) return false;
  return true;
}

void Window::show(bool visible) {
  if (visible_ == visible) return;
  visible_ = visible;
  if (!created_) return;
  detail::record("show " + path() + (visible ? " 1" : " 0"));
  if (!visible && hasFocus()) detail::setFocusWindow(nullptr);
  changed(Change::Visible);
}

void Window::move(const Rect& rect) {
  if (rect_ == rect) return;
  // Kept because both comparisons below need the old values. Going from (10, 10, 200, 100) to (10,
  // 40, 200, 150) calls onMove and then onSize, after the view has heard of the change.
  const Rect before = rect_;
  rect_ = rect;
  if (!created_) return;
  changed(Change::Geometry);
  if (before.x != rect.x || before.y != rect.y) onMove({rect.x, rect.y});
  if (before.width != rect.width || before.height != rect.height) onSize({rect.width, rect.height});
}

const char* mouseButtonName(MouseButton button) {
  switch (button) {
    case MouseButton::Left:
      return "left";
    case MouseButton::Right:
      return "right";
    case MouseButton::Middle:
      break;
  }
  return "middle";
}

bool Window::mouseButton(MouseButton button, bool down, Point point) {
  // The top-level window is tested as well because disabling it leaves a control's own flags
  // untouched.
  if (!created_ || !isShown() || !isEnabled() || !topLevel()->isEnabled()) return false;
  detail::record("input mouse " + path() + " " + mouseButtonName(button) +
                 (down ? " down " : " up ") + std::to_string(point.x) + " " +
                 std::to_string(point.y));
  // A press into a plain top-level window that holds no focus activates it, and the window
  // takes the focus (as the window manager's activation gives it on Windows) before the press.
  if (down && parent_ == nullptr && kind() == WindowKind::Window) {
    Window* focus = ui::focusWindow();
    // Focus already on a child of this window stays there.
    if (focus == nullptr || focus->topLevel() != this) setFocus();
  }
  if (down)
    onButtonDown(button, point);
  else
    onButtonUp(button, point);
  return true;
}

bool Window::moveByUser(Point topLeft) {
  if (!created_ || parent_ != nullptr) return false;
  detail::record("input move " + path() + " " + std::to_string(topLeft.x) + " " +
                 std::to_string(topLeft.y));
  // Passing through move() keeps the size and means an unchanged position is recorded as input but
  // triggers nothing more.
  move({topLeft.x, topLeft.y, rect_.width, rect_.height});
  return true;
}

bool Window::resizeByUser(Size size) {
  // Zero is an accepted width or height; negative values are refused before anything is recorded.
  if (!created_ || parent_ != nullptr || size.width < 0 || size.height < 0) return false;
  detail::record("input size " + path() + " " + std::to_string(size.width) + " " +
                 std::to_string(size.height));
  move({rect_.x, rect_.y, size.width, size.height});
  return true;
}

void Window::invalidate() {
  if (created_) changed(Change::Paint);
}

void Window::setFocus() {
  if (created_) detail::setFocusWindow(this);
}

bool Window::hasFocus() const { return ui::focusWindow() == this; }

bool Window::setTimer(int id, Milliseconds interval) {
  return created_ && detail::setTimer(*this, id, interval);
}

bool Window::killTimer(int id) { return created_ && detail::killTimer(*this, id); }

void Window::postCommand(int id, int notify) {
  // The task holds the window by plain pointer, so it must not run once the object is gone.
  postTask(this, [this, id, notify] { onCommand(id, notify); });
}

bool Window::menuCommand(int id) {
  if (!created_ || !isEnabled()) return false;
  detail::record("input menu " + path() + " " + std::to_string(id));
  onCommand(id, 0);
  return true;
}

void Window::close() {
  if (!created_) return;
  // Recorded first, so the input line precedes the destroy lines it causes.
  detail::record("input close " + path());
  destroy();
}

void Window::onCommand(int, int) {}
void Window::onTimer(int) {}
void Window::onPaint() {}
void Window::onDestroy() {}
void Window::onSetFocus(Window*) {}
void Window::onKillFocus(Window*) {}
void Window::onHScroll(int, int, Control*) {}
void Window::onVScroll(int, int, Control*) {}
void Window::onDrawItem(const DrawItemInfo&) {}
void Window::onButtonDown(MouseButton, Point) {}
void Window::onButtonUp(MouseButton, Point) {}
void Window::onMove(Point) {}
void Window::onSize(Size) {}

void Window::changed(Change change) {
  // Still passes changes on during onDestroy, since created_ is cleared only after the view's
  // windowDestroyed().
  if (created_) ui::view().windowChanged(*this, change);
}

}  // namespace w16
