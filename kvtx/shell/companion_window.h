#pragma once
// A window that goes with a dialog (the trend beside the live display, the frame list beside
// the line monitor): a top-level window of its own, named for the transcript and scripts, with
// its content above a row of push buttons at the bottom right, laid out again when its size
// changes. A subclass places its content and handles its buttons.

#include <span>
#include <string>
#include <string_view>

#include "w16/ui/window.h"

namespace kvtx {

class CompanionWindow : public w16::Window {
 public:
  struct Button {
    int id;
    std::string_view text;
  };

  void onSize(w16::Size size) override;

 protected:
  // Creates the window at `topLeft` of `size` (or moves it there when it exists) and the
  // buttons; false when it could not be made.
  bool createCompanion(std::string name, std::string_view caption, w16::Point topLeft,
                       w16::Size size, std::span<const Button> buttons);
  // Places the content in `area` (client pixels), above the buttons.
  virtual void layoutContent(w16::Rect area) = 0;

 private:
  void layout(w16::Size size);

  std::vector<int> buttons_;
};

}  // namespace kvtx
