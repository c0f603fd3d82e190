/*
 * Shows a script-defined dialog object modally and carries values between its controls and the
 * script's variables. RunUserDialog encodes the object as template bytes, parses them back and
 * hands the result to a CUserDialog, whose opening step fills the controls and whose OK step
 * writes them back. The object is found by name in the UserObjectTable at each use. An error while
 * opening travels through run.context.lastArgumentError, because the window callbacks cannot
 * return a Code. Controls hold UTF-8 and variables ANSI, so text is converted at each crossing.
 */
#include "scrx16/actions/user_dialog.h"

#include "scrx16/actions/user_dialog_template.h"
#include "scrx16/actions/user_object_table.h"
#include "setupsupport/debug_log.h"
#include "setupsupport/window_position.h"
#include "w16/ui/constants.h"
#include "w16/ui/control.h"
#include "w16/ui/dc_paint.h"
#include "w16/ui/text_encoding.h"
#include "w16/ui/ui.h"

namespace scrx16 {
namespace {

// The dump of the template's first bytes in the debug log.
constexpr std::size_t kLoggedTemplateBytes = 200;

// The ids that end a user dialog without storing anything: the Cancel, Abort, Retry, Ignore,
// Yes, No and Back buttons and the five numbered ones.
bool endsDialog(int id) { return (id >= 2 && id <= 7) || id == 9 || (id >= 11 && id <= 15); }

void addItems(w16::Control& control, std::string_view text) {
  for (const std::string& item : ListItems(text)) control.addString(w16::ansiToUtf8(item));
}

// The first item equal to the text (without regard to case), else the first item.
void selectItem(w16::Control& control, const std::string& text) {
  // Starting from -1 makes the search begin with item 0.
  const int found = control.findStringExact(-1, w16::ansiToUtf8(text));
  control.setCurrentSelection(found >= 0 ? found : 0);
}

}  // namespace

// Each separator closes the current part even when it is empty, while the end of the text closes
// only a non-empty one: "a||b|" gives "a", "" and "b".
std::vector<std::string> ListItems(std::string_view text) {
  std::vector<std::string> items;
  std::string item;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '|' || c == '\n' || c == '\r') {
      // CR LF counts as one break; without the skip the LF would add an empty item.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      items.push_back(item);
      item.clear();
    } else {
      item.push_back(c);
    }
  }
  if (!item.empty()) items.push_back(item);
  return items;
}

// The base is built first and takes over the template, so the units must be read from
// this->dialogTemplate(): the parameter of the same name has been moved from by then.
CUserDialog::CUserDialog(Interpreter& run, const std::string& objectName,
                         w16::DialogTemplate dialogTemplate)
    : w16::Dialog(std::move(dialogTemplate), w16::ui::mainWindow()),
      run_(run),
      units_(w16::DialogUnits::forFont(this->dialogTemplate().fontFace,
                                       this->dialogTemplate().fontSize)) {
  setName(objectName);
  view_.setObjectName(objectName);
}

// Destroys the window while the members and overrides of this class still exist; once the base
// destructor runs, view_ is gone.
CUserDialog::~CUserDialog() { destroy(); }

// Looked up afresh on each call, since the table deletes an object when its name is removed or
// defined again; do not keep the pointer.
const UserObject* CUserDialog::object() const {
  return run_.state<UserObjectTable>().Find(view_.objectName());
}

bool CUserDialog::onInitDialog() {
  run_.TraceLine("UserDlgWndProc\r\n");
  const bool result = OnInitDialog();
  // Closes the dialog at once when opening failed. The 2 never reaches ERROR, because
  // RunUserDialog returns the error code first.
  if (run_.context.lastArgumentError != kOk) endDialog(2);
  return result;
}

void CUserDialog::onCommand(int id, int notify) {
  run_.TraceLine("UserDlgWndProc\r\n");
  // Only a button (or Enter and Escape) ends the dialog: a notification of another control
  // with such an id does not.
  if (notify != w16::BN_CLICKED) return;
  // Only OK stores the controls. An id in neither branch, such as 8 or 10, leaves the dialog open.
  if (id == w16::IDOK)
    OnOK();
  else if (endsDialog(id))
    endDialog(id);
}

void CUserDialog::onPaint() {
  run_.TraceLine("UserDlgWndProc\r\n");
  w16::PaintDC paint(*this);
  // The object's coordinates are dialog units, so the view needs the units of this dialog's font
  // to place what it paints.
  view_.Paint(run_, paint.dc(), *this, &units_);
}

bool CUserDialog::OnInitDialog() {
  if (const Code code = view_.Prepare(run_, *this)) {
    run_.context.lastArgumentError = code;
    return true;
  }
  const UserObject* shown = object();
  if (shown == nullptr) return true;
  for (const ObjectControl& control : shown->controls) {
    w16::Control* item = this->item(control.id);
    // Painted elements are left out of the template and so have no control to fill.
    if (item == nullptr) continue;
    const bool bound = !control.variable.empty();
    const std::string value = bound ? run_.GetVariable(control.variable) : std::string();
    switch (control.type) {
      case ControlType::Edit:
        if (bound) item->setText(w16::ansiToUtf8(value));
        // A negative limit is raised to 0 first; cast directly to the unsigned type, -1 would
        // become the largest possible limit.
        item->setTextLimit(static_cast<std::size_t>(std::max(0, control.limit)));
        break;
      case ControlType::CheckBox:
      case ControlType::RadioButton:
        if (bound) item->setCheck(run_.variables.GetNumber(control.variable));
        break;
      case ControlType::ListBox:
      case ControlType::DropList:
        // The items go in before the selection, which is searched for among them.
        addItems(*item, control.text);
        selectItem(*item, value);
        break;
      case ControlType::ComboBox:
        addItems(*item, control.text);
        // Set as text rather than selected, so a value that is not in the list is still shown.
        if (bound) item->setText(w16::ansiToUtf8(value));
        item->setTextLimit(static_cast<std::size_t>(std::max(0, control.limit)));
        break;
      default:
        break;
    }
  }
  setupsupport::PositionWindow(*this, shown->xMode, shown->yMode);
  // False follows the WM_INITDIALOG convention that the dialog has dealt with the focus itself;
  // true leaves it to the first tab stop.
  if (shown->focusId != 0) {
    if (w16::Control* focus = item(shown->focusId)) focus->setFocus();
    return false;
  }
  return true;
}

// Stores in definition order, so of two controls bound to one variable the later one wins. The
// dialog ends with OK even when the object is gone.
void CUserDialog::OnOK() {
  if (const UserObject* shown = object()) {
    for (const ObjectControl& control : shown->controls) {
      const w16::Control* item = this->item(control.id);
      if (item == nullptr || control.variable.empty()) continue;
      switch (control.type) {
        case ControlType::Edit:
        case ControlType::ComboBox:
          run_.SetVariable(control.variable, w16::utf8ToAnsi(item->text()));
          break;
        case ControlType::CheckBox:
        case ControlType::RadioButton:
          run_.SetNumber(control.variable, item->check());
          break;
        case ControlType::ListBox:
        case ControlType::DropList:
          // The item's text is stored, not its index; selectItem looks for that text when the
          // dialog is shown again.
          run_.SetVariable(control.variable,
                           w16::utf8ToAnsi(item->itemText(item->currentSelection())));
          break;
        default:
          break;
      }
    }
  }
  endDialog(w16::IDOK);
}

Code RunUserDialog(Interpreter& run, const UserObject& object) {
  auto block =
      BuildUserDialogTemplate(object, [&run](std::string_view text) { return run.Expand(text); });
  if (!block) return kErrUserDialogFailed;
  run.TraceLine("Number of items: " + std::to_string(TemplateItemCount(object)) + "\r\n");
  // The block has its full fixed size whatever the template's length, so this many bytes can be
  // read even from a short template.
  run.TraceLine(setupsupport::DebugDumpText(block->data(), kLoggedTemplateBytes));
  auto parsed = w16::parseDialogTemplate(*block);
  if (!parsed) return kErrUserDialogFailed;

  CUserDialog dialog(run, object.name, std::move(parsed).value());
  // The cell carries a bitmap error out of the dialog; an earlier line's must not count.
  run.context.lastArgumentError = kOk;
  // Must be paired with the EndModal below, so no return may come between them.
  run.BeginModal();
  run.TraceLine("CUserDialog::DoModal()\r\n");
  const int result = dialog.runModal();
  run.TraceLine("CUserDialog::DoModal() complete.\r\n");
  run.EndModal();
  run.host.pumpMessages();
  if (run.context.lastArgumentError != kOk) return run.context.lastArgumentError;
  return run.SetNumber("ERROR", result);
}

}  // namespace scrx16
