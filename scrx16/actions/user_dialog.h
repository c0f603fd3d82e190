#pragma once
// CUserDialog: the modal dialog that shows one dialog object of the script, built from the
// object's in-memory dialog template (user_dialog_template.h) and owned by the main window. Its
// overrides are the cases of UserDlgWndProc: WM_INITDIALOG runs OnInitDialog (the bitmaps, the
// bound variables into the controls, the placement and the focus), WM_COMMAND ends the dialog
// (OK through OnOK, which stores the controls into their variables), WM_PAINT paints the
// object's texts, colour blocks and bitmaps. The transcript names the dialog by its object.

#include <string>

#include "scrx16/actions/object_view.h"
#include "scrx16/actions/user_object.h"
#include "scrx16/engine/interpreter.h"
#include "w16/ui/dialog.h"
#include "w16/ui/dialog_units.h"

namespace scrx16 {

class CUserDialog : public w16::Dialog {
 public:
  CUserDialog(Interpreter& run, const std::string& objectName, w16::DialogTemplate dialogTemplate);
  ~CUserDialog() override;

  void onCommand(int id, int notify) override;
  void onPaint() override;

 protected:
  bool onInitDialog() override;

 private:
  // The object shown, or null when it is gone.
  const UserObject* object() const;
  bool OnInitDialog();
  void OnOK();

  Interpreter& run_;
  ObjectView view_;
  w16::DialogUnits units_;
};

// DIALOGBOX( of a dialog object: builds the template (10035 when it cannot be), runs the
// dialog and stores the button that closed it in ERROR; a bitmap error while it opens is the
// command's error instead.
Code RunUserDialog(Interpreter& run, const UserObject& object);

// The items of a list control's text: separated by "|" or line breaks, a trailing empty part
// left out.
std::vector<std::string> ListItems(std::string_view text);

}  // namespace scrx16
