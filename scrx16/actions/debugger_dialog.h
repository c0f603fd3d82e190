#pragma once
// The debugger's dialog (template 1126): the current script file line by line (an owner-drawn
// list: red with white text where a breakpoint is, yellow for the current line), the arguments
// of the line about to run and all variables, and the buttons Step, Run, Set Next, Break Point,
// Clear All and Cancel. While it tracks (from the end of its initialisation) every move and size
// change is written to the debugger file's "Window" section; every size change lays the controls
// out again.

#include <string>

#include "scrx16/engine/interpreter.h"
#include "w16/ui/dialog.h"

namespace scrx16 {

class DebuggerDialog : public w16::Dialog {
 public:
  explicit DebuggerDialog(Interpreter& run);
  ~DebuggerDialog() override;

  void onCommand(int id, int notify) override;
  void onDrawItem(const w16::DrawItemInfo& item) override;
  void onMove(w16::Point topLeft) override;
  void onSize(w16::Size size) override;

 protected:
  bool onInitDialog() override;

 private:
  void fillScript();
  void fillArguments();
  void placeFromFile();
  void saveRectangle();
  void layOut(int width, int height);
  void toggleBreakPoint();
  void setNextLine();
  void redrawScript();

  Interpreter& run_;
  bool tracking_ = false;
};

}  // namespace scrx16
