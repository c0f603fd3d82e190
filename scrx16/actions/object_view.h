#pragma once
// What a window that shows a script's object keeps of it (the backdrop, a cue card, a user
// dialog): the object's name, the bitmaps loaded for it (at most seven, read again each time
// the object is shown) and, for a backdrop or cue card, the icon windows made for it. The
// object itself stays in the object table; a view whose object is gone paints nothing.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "scrx16/engine/interpreter.h"
#include "w16/ui/bitmap.h"
#include "w16/ui/dc.h"
#include "w16/ui/dialog_units.h"
#include "w16/ui/window.h"

namespace scrx16 {

class ObjectView {
 public:
  static constexpr int kMaxBitmaps = 7;

  const std::string& objectName() const { return name_; }
  void setObjectName(std::string_view name) { name_ = std::string(name); }

  // PrepareView: loads the bitmap files of the object's "bitmap" controls in order and, in a
  // backdrop or cue card, makes a static icon window in `window` for each "icon" control.
  // 0, or the first error: 10052 for a bitmap that does not load, 10058 for an eighth bitmap.
  Code Prepare(Interpreter& run, w16::Window& window);
  // Frees the bitmaps and removes the icon windows; the name stays.
  void Release();

  // PaintElements: the object's painted elements over the client area of `window` (a cue card
  // first gets its face and border). `units` converts a dialog's coordinates.
  void Paint(Interpreter& run, w16::DC& dc, const w16::Window& window,
             const w16::DialogUnits* units = nullptr) const;

  // Bitmap entries taken so far, loaded or not (the design's bitmap count + 1).
  int bitmapEntries() const { return static_cast<int>(bitmaps_.size()); }

 private:
  std::string name_;
  // One entry per bitmap control taken, in order; empty where the file did not load. The
  // screens here are true-colour (no palette device), so no palette is made for an image.
  std::vector<std::optional<w16::Dib>> bitmaps_;
  std::vector<w16::Window*> icons_;
};

// The client area painting works in: the window's rectangle, which the view shows as the
// window's inside.
w16::SIZE ClientSize(const w16::Window& window);

}  // namespace scrx16
