// A small program for headless end-to-end runs: a dialog whose timer counts into a static text,
// with a step edit (taken when it loses the focus), a Start/Stop button and a button that shows
// the count in a message box (Cancel there resets it). Close checks the step first.

#include "w16/ui/constants.h"
#include "w16/ui/dialog.h"
#include "w16/ui/message_box.h"
#include "w16/ui/resources.h"

namespace {

using namespace w16;

constexpr int kCounterDialog = 100;
constexpr int kCount = 101;
constexpr int kStep = 103;
constexpr int kShow = 1001;
constexpr int kStartStop = 1002;
constexpr int kTimer = 1;
constexpr int kInterval = 250;

DialogTemplate counterTemplate() {
  constexpr std::uint32_t kChild = WS_CHILD | WS_VISIBLE;
  return {.style = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
          .rect = {20, 20, 160, 80},
          .caption = "Counter",
          .fontFace = "MS Sans Serif",
          .fontSize = 8,
          .items = {
              {ControlClass::Static, kChild | SS_RIGHT, 100, {10, 10, 40, 8}, "Count:"},
              {ControlClass::Static, kChild | SS_LEFT, kCount, {55, 10, 40, 8}, "0"},
              {ControlClass::Static, kChild | SS_RIGHT, 102, {10, 26, 40, 8}, "Step:"},
              {ControlClass::Edit,
               kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL,
               kStep,
               {55, 24, 30, 12},
               "1"},
              {ControlClass::Button,
               kChild | WS_TABSTOP | BS_PUSHBUTTON,
               kShow,
               {10, 56, 40, 14},
               "&Show"},
              {ControlClass::Button,
               kChild | WS_TABSTOP | BS_PUSHBUTTON,
               kStartStop,
               {60, 56, 40, 14},
               "S&top"},
              {ControlClass::Button,
               kChild | WS_TABSTOP | BS_DEFPUSHBUTTON,
               IDOK,
               {110, 56, 40, 14},
               "&Close"},
          }};
}

class CounterDialog : public Dialog {
 public:
  CounterDialog() : Dialog(kCounterDialog) {}

 protected:
  bool onInitDialog() override {
    setTimer(kTimer, kInterval);
    return true;
  }

  void onTimer(int) override {
    count_ += step_;
    setItemInt(kCount, count_);
  }

  void onCommand(int id, int notify) override {
    if (id == kStep && notify == EN_KILLFOCUS) takeStep();
    if (notify == BN_CLICKED && id == kShow) show();
    if (notify == BN_CLICKED && id == kStartStop) startStop();
    Dialog::onCommand(id, notify);
  }

  void onOK() override {
    if (const auto step = validateInt(kStep, 1, 100)) endDialog(IDOK);
  }

 private:
  // A step outside 1..100 is left in the edit for Close to refuse.
  void takeStep() {
    const auto step = itemInt(kStep);
    if (step && *step >= 1 && *step <= 100) step_ = *step;
  }

  void show() {
    const std::string text = "Count: " + std::to_string(count_);
    if (messageBox(text, "Counter", MB_OKCANCEL | MB_ICONINFORMATION) == IDCANCEL) {
      count_ = 0;
      setItemInt(kCount, count_);
    }
  }

  void startStop() {
    running_ = !running_;
    if (running_)
      setTimer(kTimer, kInterval);
    else
      killTimer(kTimer);
    setItemText(kStartStop, running_ ? "S&top" : "S&tart");
  }

  long count_ = 0;
  long step_ = 1;
  bool running_ = true;
};

}  // namespace

int main() {
  setProgramTitle("Counter");
  resources().addDialog(kCounterDialog, counterTemplate());
  CounterDialog dialog;
  return dialog.runModal() == IDOK ? 0 : 1;
}
