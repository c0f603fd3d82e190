#pragma once
// The wait message of SHOWWAITMESSAGE(: a modeless window over the middle of the screen with
// the script's caption and one text, painted centred on the dialog grey. The text is kept in the
// window's one (hidden) static, so the transcript shows it.

#include <string_view>

#include "w16/ui/dialog.h"

namespace scrx16 {

class WaitMessageWindow : public w16::Dialog {
 public:
  WaitMessageWindow();

  // Creates the window when it does not exist yet, then sets its caption and text and paints it.
  void show(std::string_view caption, std::string_view text);

 protected:
  bool onInitDialog() override;
  void onPaint() override;
};

}  // namespace scrx16
