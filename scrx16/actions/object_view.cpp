/*
 * Turns a stored object definition into what a window shows. Prepare loads the bitmaps and makes
 * the icon windows, Paint then draws from them at each call, and Release undoes Prepare. Both
 * Prepare and Paint look the object up by name again and walk its controls in the same order,
 * which is what ties a loaded bitmap to its control. Prepare appends to the lists, so a second
 * call needs a Release first.
 */
#include "scrx16/actions/object_view.h"

#include "scrx16/actions/bitmap_file.h"
#include "scrx16/actions/element_painter.h"
#include "scrx16/actions/user_object_table.h"
#include "w16/ui/constants.h"
#include "w16/ui/control.h"
#include "w16/ui/dialog_template.h"
#include "w16/ui/text_encoding.h"

namespace scrx16 {
namespace {

// An icon window's size: the static takes the size of the standard icon it shows.
constexpr int kIconSize = 32;

}  // namespace

w16::SIZE ClientSize(const w16::Window& window) {
  return {window.rect().width, window.rect().height};
}

Code ObjectView::Prepare(Interpreter& run, w16::Window& window) {
  const UserObject* object = run.state<UserObjectTable>().Find(name_);
  if (object == nullptr) return kOk;
  const w16::SIZE client = ClientSize(window);
  for (const ObjectControl& control : object->controls) {
    if (control.type == ControlType::Bitmap) {
      // Tested before the load, so the eighth bitmap control fails without its file being read;
      // the entries made so far stay until Release.
      if (bitmapEntries() == kMaxBitmaps) return kErrTooManyBitmaps;
      bitmaps_.push_back(LoadBitmapFile(run, control.text));
      if (!bitmaps_.back()) return kErrBitmapLoadFailed;
    } else if (control.type == ControlType::Icon && object->kind != ObjectKind::Dialog) {
      // Placed by the flags as the icons always were: 34 and 33 pixels from the right and
      // bottom, centred on a 32 x 33 cell.
      int x = control.x;
      int y = control.y;
      if ((control.style & kAlignRight) != 0) x = client.cx - x - 34;
      // In a client area 640 wide, x = 0 gives 304 here, while right alignment with x = 10 gives
      // 640 - 10 - 34 = 596.
      if ((control.style & kCentreHorizontally) != 0) x = x + (client.cx - 32) / 2;
      if ((control.style & kAlignBottom) != 0) y = client.cy - y - 33;
      if ((control.style & kCentreVertically) != 0) y = y + (client.cy - 33) / 2;
      const w16::DialogItemTemplate item{w16::ControlClass::Static,
                                         w16::WS_CHILD | w16::WS_VISIBLE | w16::SS_ICON, 0,
                                         w16::Rect{}, w16::ansiToUtf8(control.text)};
      if (w16::Control* icon = window.createControl(item, {x, y, kIconSize, kIconSize}))
        icons_.push_back(icon);
    }
  }
  return kOk;
}

void ObjectView::Release() {
  bitmaps_.clear();
  for (w16::Window* icon : icons_) icon->destroy();
  icons_.clear();
}

void ObjectView::Paint(Interpreter& run, w16::DC& dc, const w16::Window& window,
                       const w16::DialogUnits* units) const {
  if (!window.isShown() || name_.empty()) return;
  const UserObject* object = run.state<UserObjectTable>().Find(name_);
  if (object == nullptr) return;
  const PaintArea area{dc, ClientSize(window), units};
  if (object->kind == ObjectKind::CueCard) PaintCueCardFace(dc, area.client, object->border);
  std::size_t bitmap = 0;
  for (const ObjectControl& control : object->controls) {
    switch (control.type) {
      case ControlType::Bitmap:
        // Prepare may have stopped at an error, leaving fewer entries than controls or an empty
        // last one.
        if (bitmap < bitmaps_.size() && bitmaps_[bitmap])
          PaintBitmapElement(area, control, *bitmaps_[bitmap]);
        // Advances even when nothing was painted, so that later controls keep their own bitmap.
        ++bitmap;
        break;
      case ControlType::ColourBlock:
        PaintColourBlock(area, control);
        break;
      case ControlType::Text:
        PaintTextElement(area, control, w16::ansiToUtf8(run.Expand(control.text)));
        break;
      default:
        break;
    }
  }
}

}  // namespace scrx16
