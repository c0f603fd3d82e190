#pragma once
// A window of the model: the retained state a view mirrors (text, style, enabled, visible,
// rectangle, children) and the notifications program code overrides. Windows form a tree:
// top-level windows (frames, dialogs, message boxes) with an optional owner, and child windows
// (controls and views) with a parent. Every visible effect is written to the transcript and
// reported to the view; the notifications arrive from the message loop (w16/ui/message_loop.h).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "w16/core/clock.h"
#include "w16/ui/geometry.h"

namespace w16 {

class Control;
struct DialogItemTemplate;

enum class WindowKind { Window, Dialog, Control, MessageBox };

// The mouse buttons (WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN and their ups).
enum class MouseButton { Left, Right, Middle };
// "left", "right", "middle", as scripts and transcripts name them.
const char* mouseButtonName(MouseButton button);

// One item of an owner-drawn list or combo box to be drawn (WM_DRAWITEM). The view calls
// onDrawItem of the control's parent with its painting set up, as it does for onPaint.
struct DrawItemInfo {
  Control* control = nullptr;
  int itemIndex = -1;  // -1: an empty control that has the focus
  Rect rect;           // pixels, in the control
  bool selected = false;
  bool focused = false;
  long itemData = 0;
};

// What View::windowChanged reports.
enum class Change {
  Text,       // text() (a window's title, a control's text)
  Check,      // Control::check()
  Enabled,    // isEnabled(), including the disabling of an owner by a modal loop
  Visible,    // isVisible()
  Items,      // Control::items()
  Selection,  // Control::currentSelection()
  Geometry,   // rect()
  Scroll,     // Control::scrollRange / scrollPosition
  Style,      // style()
  Caret,      // Control::selection() of an edit
  Paint,      // invalidate(): the window is to be painted again (onPaint)
};

struct WindowDescription {
  std::string text;
  std::uint32_t style = 0;  // WS_CHILD makes the second argument of create() the parent
  Rect rect;                // pixels; a child's rectangle is relative to its parent
  int id = 0;               // a control's or a dialog's id
  std::string name;         // how the transcript and scripts name it; empty: the id in decimal
};

class Window {
 public:
  Window();
  virtual ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  virtual WindowKind kind() const { return WindowKind::Window; }

  // Creates the window: a child of `relative` when description.style has WS_CHILD, otherwise a
  // top-level window owned by `relative` (or by nobody). The object stays the caller's. False
  // when it already exists or a child has no created parent.
  bool create(const WindowDescription& description, Window* relative = nullptr);
  // Destroys the children first, then the window: timers end, onDestroy runs, the view forgets
  // it. Controls made by createControl are deleted with their parent. Safe to call twice.
  void destroy();
  bool isCreated() const { return created_; }

  // A control owned by this window (a dialog's items; the interpreter's backdrop icons).
  Control* createControl(const DialogItemTemplate& item, Rect pixels);

  int id() const { return id_; }
  const std::string& name() const { return name_; }
  void setName(std::string name);
  // "113" for a top-level window, "113/1001" for a child: the name transcripts and scripts use.
  std::string path() const;
  Window* parent() const { return parent_; }
  Window* owner() const { return owner_; }
  Window* topLevel();
  const std::vector<Window*>& children() const { return children_; }
  // The first child control with this id, or null.
  Control* control(int id) const;

  const std::string& text() const { return text_; }
  virtual void setText(std::string_view text);
  std::uint32_t style() const { return style_; }
  void setStyle(std::uint32_t style);
  // Enabled by itself (enable()) and not disabled by a modal loop above it.
  bool isEnabled() const { return enabled_ && modalDisableCount_ == 0; }
  bool isOwnEnabled() const { return enabled_; }
  void enable(bool enabled);
  // Visible by itself; a child of a hidden window is not shown either (isShown).
  bool isVisible() const { return visible_; }
  bool isShown() const;
  void show(bool visible);
  const Rect& rect() const { return rect_; }
  void move(const Rect& rect);
  void invalidate();

  // The model's keyboard focus: this window (a control, usually). Kill-focus notifications go to
  // the old focus, set-focus ones to the new one.
  void setFocus();
  bool hasFocus() const;

  // Timers: the window receives onTimer(id) every `interval` ms from the message loop, never
  // while its onTimer(id) for the same id is still running. Setting an id again replaces its
  // interval, counted from now. They end with the window. False when the window does not exist.
  bool setTimer(int id, Milliseconds interval);
  bool killTimer(int id);

  // Delivers onCommand(id, notify) later, from the message loop.
  void postCommand(int id, int notify);

  // A menu command chosen by the user (or a script). The frame checks its menu's grays; the base
  // delivers onCommand(id, 0) when the window is enabled.
  virtual bool menuCommand(int id);
  // A mouse button goes down or up at `point` of the window's client area (pixels), from the
  // view or a script: "input mouse <path> left down 40 30", then onButtonDown / onButtonUp.
  // False when the window is not there to take it (not created, hidden, disabled).
  bool mouseButton(MouseButton button, bool down, Point point);
  // The user moves (resizes) a top-level window: "input move <path> <x> <y>" ("input size
  // <path> <width> <height>"), then the rectangle changes as move() changes it.
  bool moveByUser(Point topLeft);
  bool resizeByUser(Size size);
  // The close box (also Alt+F4): a dialog sends itself IDCANCEL, a plain window is destroyed.
  virtual void close();

  // Notifications.
  virtual void onCommand(int id, int notify);
  virtual void onTimer(int id);
  virtual void onPaint();
  virtual void onDestroy();
  virtual void onSetFocus(Window* previous);
  virtual void onKillFocus(Window* next);
  virtual void onHScroll(int code, int position, Control* scrollBar);
  virtual void onVScroll(int code, int position, Control* scrollBar);
  virtual void onDrawItem(const DrawItemInfo& item);
  // Mouse buttons over the client area, in its pixels.
  virtual void onButtonDown(MouseButton button, Point point);
  virtual void onButtonUp(MouseButton button, Point point);
  // The window has moved (its new top-left, in the pixels of its parent, or of the screen for a
  // top-level window) / changed its size; after each change of the rectangle, by the program
  // (move()) or by the user.
  virtual void onMove(Point topLeft);
  virtual void onSize(Size size);

 protected:
  // Reports a change of this window's state to the view.
  void changed(Change change);

 private:
  friend class ModelAccess;

  bool created_ = false;
  bool destroying_ = false;
  int id_ = 0;
  std::string name_;
  std::string text_;
  std::uint32_t style_ = 0;
  bool enabled_ = true;
  bool visible_ = false;
  int modalDisableCount_ = 0;
  Rect rect_;
  Window* parent_ = nullptr;
  Window* owner_ = nullptr;
  std::vector<Window*> children_;
  std::vector<std::unique_ptr<Control>> ownedControls_;
};

}  // namespace w16
