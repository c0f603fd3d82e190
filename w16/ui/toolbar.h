#pragma once
// The toolbar: buttons that show the equal-width images of one bitmap, in a row, each sending
// the command of its entry in the command list. ID_SEPARATOR leaves a gap. A button whose
// command nobody handles is shown disabled, as the framework's idle update does.

#include <functional>
#include <optional>
#include <vector>

#include "w16/ui/bitmap.h"
#include "w16/ui/dc_types.h"

namespace w16 {

inline constexpr int ID_SEPARATOR = 0;

class Toolbar {
 public:
  struct Button {
    int command = ID_SEPARATOR;
    int image = -1;  // index of the image in the bitmap; -1 for a separator
    bool enabled = true;
    bool checked = false;
  };

  // The framework's sizes until SetSizes and SetHeight say otherwise.
  static constexpr SIZE kDefaultButton{24, 22};
  static constexpr SIZE kDefaultImage{16, 15};
  static constexpr int kSeparatorWidth = 8;
  static constexpr int kGap = 1;  // between the edge, buttons and the bar's border

  // LoadBitmap: the bitmap whose images the buttons show, left to right.
  void LoadBitmap(Dib bitmap) {
    bitmap_ = std::move(bitmap);
    changed();
  }
  // SetButtons: one button per command; the n-th non-separator shows the n-th image.
  void SetButtons(const std::vector<int>& commands);
  void SetSizes(SIZE button, SIZE image);
  void SetHeight(int height);

  const std::vector<Button>& buttons() const { return buttons_; }
  const std::optional<Dib>& bitmap() const { return bitmap_; }
  SIZE buttonSize() const { return buttonSize_; }
  SIZE imageSize() const { return imageSize_; }
  // The bar's height: as set, else the button height and the gaps.
  int height() const;

  // The rectangle of each button within the bar (separators included), left to right.
  std::vector<RECT> buttonRects() const;
  // The part of the bitmap that button `index` shows, or an empty rectangle.
  RECT imageRect(std::size_t index) const;

  // The framework's idle update: a button is enabled when `handled` says its command has a
  // handler and the update does not disable it.
  void updateStates(const std::function<bool(int command)>& handled);
  void setChangeListener(std::function<void()> listener) { listener_ = std::move(listener); }

 private:
  void changed();

  std::optional<Dib> bitmap_;
  std::vector<Button> buttons_;
  SIZE buttonSize_ = kDefaultButton;
  SIZE imageSize_ = kDefaultImage;
  int height_ = 0;
  std::function<void()> listener_;
};

}  // namespace w16
