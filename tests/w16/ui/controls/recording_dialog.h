/*
 * Turns what a dialog is told into strings in one public list, so a test can compare a whole
 * sequence in order; commands then go on to the base class, while scroll notifications end here.
 */
#pragma once
// A modeless dialog that records every notification it receives as "<id>:<code>" (commands),
// "h<code>/<position>/<bar>" and "v<code>/<position>/<bar>" (scrolling).

#include <string>
#include <vector>

#include "tests/w16/ui/support/ui_fixture.h"
#include "w16/ui/dialog.h"

namespace w16::testing {

class RecordingDialog : public Dialog {
 public:
  explicit RecordingDialog(DialogTemplate dialogTemplate, bool initialFocus = true)
      : Dialog(std::move(dialogTemplate)), initialFocus_(initialFocus) {
    setName("D");
  }
  void onCommand(int id, int notify) override {
    // Recorded before the base class acts, so this entry precedes those of notifications its
    // handling may raise.
    events.push_back(std::to_string(id) + ":" + std::to_string(notify));
    Dialog::onCommand(id, notify);
  }
  void onHScroll(int code, int position, Control* bar) override {
    // Needs a non-null bar, because its id goes into the entry.
    events.push_back("h" + std::to_string(code) + "/" + std::to_string(position) + "/" +
                     std::to_string(bar->id()));
  }
  void onVScroll(int code, int position, Control* bar) override {
    events.push_back("v" + std::to_string(code) + "/" + std::to_string(position) + "/" +
                     std::to_string(bar->id()));
  }
  std::vector<std::string> events;

 protected:
  bool onInitDialog() override { return initialFocus_; }

 private:
  bool initialFocus_;
};

}  // namespace w16::testing
