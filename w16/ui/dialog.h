#pragma once
// A dialog: a top-level window built from a DialogTemplate, run modally (runModal returns the
// code given to endDialog; modal runs nest) or modelessly (createModeless ... destroy). While a
// modal dialog runs its owner is disabled and the message loop keeps dispatching, so timers of
// every window go on ticking. Keys: Enter presses the default button (or the focused push
// button), Escape and the close box send IDCANCEL. The base onCommand turns IDOK into onOK and
// IDCANCEL into onCancel, as the framework does.

#include <optional>
#include <string>
#include <string_view>

#include "w16/ui/color.h"
#include "w16/ui/control.h"
#include "w16/ui/dialog_template.h"
#include "w16/ui/window.h"

namespace w16 {

class Dialog : public Window {
 public:
  // The template with this id from the program's resources (w16/ui/resources.h).
  explicit Dialog(int templateId, Window* owner = nullptr);
  explicit Dialog(DialogTemplate dialogTemplate, Window* owner = nullptr);
  // Destroys a dialog that still exists; a subclass whose onDestroy matters destroys it first.
  ~Dialog() override;
  WindowKind kind() const override { return WindowKind::Dialog; }

  // Creates the dialog and its controls, calls onInitDialog (true: the focus goes to the first
  // control with WS_TABSTOP), shows it, runs the message loop until endDialog, destroys it and
  // returns the code. -1 when the template is missing or the dialog already exists.
  int runModal();
  // Creates and shows the dialog without waiting; it lives until destroy().
  bool createModeless();
  // Ends a modal run with `code` (the loop returns after the current notification); a modeless
  // dialog is destroyed.
  void endDialog(int code);
  bool isModal() const { return modal_; }
  bool hasEnded() const { return ended_; }
  // True from its creation until onInitDialog has run: the dialog manager shows a dialog only once
  // it has been initialised, so a message box of its initialisation stands alone on the screen.
  bool isInitializing() const { return initializing_; }
  int endCode() const { return endCode_; }

  const DialogTemplate& dialogTemplate() const { return template_; }
  int templateId() const { return templateId_; }
  void setOwner(Window* owner) { intendedOwner_ = owner; }
  Window* intendedOwner() const { return intendedOwner_; }

  // Controls by id. The helpers do nothing (or return empty / 0) for an id that does not exist.
  Control* item(int id) const { return control(id); }
  void setItemText(int id, std::string_view text);
  std::string itemText(int id) const;
  void setItemInt(int id, long value, bool isSigned = true);
  // The number in the control's text (blanks around it allowed), or nothing when it is not one.
  std::optional<long> itemInt(int id, bool isSigned = true) const;
  // A float field as the framework shows it: six significant digits ("5.6", "1", "21.235").
  void setItemFloat(int id, float value);
  // The number in the control's text (blanks around it allowed; a decimal point, not a comma),
  // or nothing when it is not a finite number a float holds.
  std::optional<float> itemFloat(int id) const;
  void checkDlgButton(int id, int state);
  int isDlgButtonChecked(int id) const;
  // Checks `id` and clears every other button of first ... last.
  void checkRadioButton(int firstId, int lastId, int id);
  void enableItem(int id, bool enabled);
  void showItem(int id, bool visible);
  void setFocus(int id);
  using Window::setFocus;
  // The control that holds the focus, when it belongs to this dialog.
  Control* focusedItem() const;

  // The framework's data validation, for onOK: on failure a message box with the program title
  // says why ("Please enter an integer.", "Please enter an integer between %1 and %2.", "Please
  // enter no more than %1 characters."), the focus goes to the control, and nothing is returned.
  std::optional<long> validateInt(int id, long minimum, long maximum);
  // A float field: "Please enter a number." when it is none.
  std::optional<float> validateFloat(int id);
  std::optional<std::string> validateText(int id, std::size_t maximumLength);

  // Keyboard and frame actions of the user (view or script).
  void pressEnter();
  void pressEscape();
  // F1 (Shift+F1 with FSHIFT): the help key goes to the main frame as the command its
  // accelerators give it, although the frame is disabled while the dialog runs (the framework
  // lets help through to it); false when the frame has no such command.
  bool pressHelpKey(unsigned modifiers = 0);
  void pressTab();       // the focus moves to the next WS_TABSTOP control
  void pressShiftTab();  // ... and to the one before
  // Alt and a letter (UTF-8, one character): the next control after the focus whose mnemonic it
  // is, as the dialog manager picks it. A push button, check box or radio button whose mnemonic
  // is unique is clicked; one that shares it with another control gets the focus, so that the
  // same keys reach the next one; a static or group box gives the focus to the next control
  // after it that takes the focus. False when no control has that mnemonic.
  bool pressMnemonic(std::string_view letter);
  void close() override;

  // The background and text colours every dialog is painted with (the framework's
  // SetDialogBkColor; light grey 192, 192, 192 with black text until a program changes them).
  static void setColors(ColorRef background, ColorRef text);
  static ColorRef backgroundColor();
  static ColorRef textColor();

  void onCommand(int id, int notify) override;

 protected:
  virtual bool onInitDialog() { return true; }
  virtual void onOK() { endDialog(1); }
  virtual void onCancel() { endDialog(2); }

 private:
  bool build();
  void sendDefaultCommand(int id);
  void moveTabFocus(bool forward);
  // The focus as the dialog manager gives it (Tab, a mnemonic, the first tab stop): an edit's
  // whole text is selected, so that typing replaces it.
  static void giveFocus(Control& control);
  Control* firstTabStop() const;

  DialogTemplate template_;
  int templateId_ = 0;
  bool haveTemplate_ = false;
  Window* intendedOwner_ = nullptr;
  bool modal_ = false;
  bool initializing_ = false;
  bool ended_ = false;
  int endCode_ = 0;
};

}  // namespace w16
