#pragma once
// The file-copy window (template 1104): a modeless dialog owned by the main window, with a
// free text (207), the source and destination files (205, 206), the gauge over the place of
// edit 53 and Cancel. Its gauge counts bytes of one file (per-file mode, a total of 1) or files
// (any other total). Cancel stops the copy at its next block and sends the script to :EXIT.

#include <functional>
#include <string_view>

#include "scrx16/actions/gauge.h"
#include "scrx16/engine/interpreter.h"
#include "w16/ui/dialog.h"

namespace scrx16 {

class CopyWindow : public w16::Dialog {
 public:
  // `onCancel` runs when the user presses Cancel (or Escape).
  CopyWindow(Interpreter& run, std::function<void()> onCancel);
  // The window goes before its gauge member does.
  ~CopyWindow() override { destroy(); }

  // Creates the window, placed by the run's rule, with the gauge and the language texts.
  bool open();
  Gauge& gauge() { return gauge_; }
  bool perFileMode() const { return perFile_; }
  // COPYFILE( n ): the caption and the gauge's total; n = 1 is per-file mode.
  void begin(std::string_view caption, std::int32_t total);
  void showFiles(std::string_view source, std::string_view target);
  void showText(std::string_view text);
  // The focus to the window's Cancel (the main window passes its focus on to it).
  void takeFocus();

 protected:
  bool onInitDialog() override;
  void onCancel() override;
  void onDestroy() override;

 private:
  Interpreter& run_;
  std::function<void()> onCancel_;
  Gauge gauge_;
  bool perFile_ = false;
};

}  // namespace scrx16
