#pragma once
// The interpreter's main window: a frame over the whole screen with a caption bar (no system
// menu, no sizing border), hidden until a script shows a backdrop in it. It is the application's
// main window, the owner of the interpreter's dialogs and message boxes. It lives in this
// program's window model only: other programs of the root never find it by its title, so the
// bootstrap's "Setup" window stays the only one HIDESETUP() and the command line look for.
// It paints a vertical blue gradient and, over it, the backdrop object it shows. The focus it
// receives (a click into it while the file-copy window is open) goes on to the file-copy window,
// so that its Cancel keeps the keyboard.

#include <string_view>

#include "scrx16/actions/object_view.h"
#include "scrx16/engine/interpreter.h"
#include "w16/ui/window.h"

namespace scrx16 {

class CopyWindow;

class BackdropWindow : public w16::Window {
 public:
  // The transcript's and UI scripts' name of the window.
  static constexpr std::string_view kName = "main";

  explicit BackdropWindow(Interpreter& run) : run_(run) {}
  ~BackdropWindow() override;

  // Creates the window over the screen with `caption`, not shown.
  bool create(std::string_view caption);

  // SetBackdrop: the caption from CAPTION, the object of that name shown (none for an empty
  // name) with its bitmaps loaded afresh, the whole window painted again. 0 or the error of
  // loading the bitmaps (those loaded before it stay).
  Code SetBackdrop(std::string_view name);
  const ObjectView& view() const { return view_; }
  // The file-copy window while it is open (null when it goes).
  void passFocusTo(CopyWindow* window) { copyWindow_ = window; }

  void onPaint() override;
  void onSetFocus(w16::Window* previous) override;

 protected:
  void onDestroy() override;

 private:
  Interpreter& run_;
  ObjectView view_;
  CopyWindow* copyWindow_ = nullptr;
};

}  // namespace scrx16
