#pragma once
// A window that goes with a dialog (the trend beside the live display, the frame list beside
// the line monitor): a top-level window of its own, named for the transcript and scripts, with
// its content above the buttons "Eksport ..." (the content into a file), "Wyczyść" and
// "Zamknij" at the bottom right, laid out again when its size changes. A subclass places its
// content, exports it and clears it.

#include <string>
#include <string_view>

#include "w16/ui/window.h"

namespace kvtx {

namespace companion_id {
inline constexpr int kExport = 201;
inline constexpr int kClear = 202;
inline constexpr int kClose = 203;
}  // namespace companion_id

class CompanionWindow : public w16::Window {
 public:
  void onSize(w16::Size size) override;
  void onCommand(int id, int notify) override;

 protected:
  // Creates the window at `topLeft` of `size` (or moves it there when it exists) with its
  // buttons, the first one reading `exportText`, owned by `owner` (the dialog it goes with, so
  // it stays above it); false when it could not be made.
  bool createCompanion(std::string name, std::string_view caption, w16::Point topLeft,
                       w16::Size size, std::string_view exportText, w16::Window* owner);
  // Places the content in `area` (client pixels), above the buttons.
  virtual void layoutContent(w16::Rect area) = 0;
  virtual void exportContent() = 0;
  virtual void clearContent() = 0;

 private:
  void layout(w16::Size size);
};

}  // namespace kvtx
