#pragma once
// A dialog of the interpreter's own templates, as the built-in dialogs of DIALOGBOX( share it:
// owned by the main window, placed by the run's DialogPlacement, captioned with CAPTION (unless
// it keeps its template's caption), its buttons and labels in the language of the run, the
// script's variables shown in their controls, and ended with their own id by the buttons that
// end it. A built-in dialog configures these in its constructor and adds its own values.

#include <string>
#include <string_view>
#include <vector>

#include "scrx16/engine/interpreter.h"
#include "w16/ui/dialog.h"

namespace scrx16 {

class BuiltinDialog : public w16::Dialog {
 public:
  // Owned by the main window unless another owner is given (a dialog opened from another).
  BuiltinDialog(Interpreter& run, int templateId, w16::Window* owner = nullptr);

  // The variable whose text a control shows when the dialog opens.
  void showVariable(std::string variable, int control);
  // A control whose text is the language text `base` (setupsupport/language.h).
  void useLanguageText(int control, int base);
  // A button that ends the dialog with its id.
  void endWith(int button);
  // The dialog keeps the caption of its template instead of CAPTION.
  void keepCaption() { keepCaption_ = true; }

 protected:
  bool onInitDialog() override;
  void onCommand(int id, int notify) override;
  // After the placement and the texts: the dialog's own values (checks, edits).
  virtual void loadValues() {}

  Interpreter& run_;

 private:
  struct Shown {
    std::string variable;
    int control;
  };
  struct LanguageCaption {
    int control;
    int base;
  };
  std::vector<Shown> shown_;
  std::vector<LanguageCaption> captions_;
  std::vector<int> endButtons_;
  bool keepCaption_ = false;
};

}  // namespace scrx16
