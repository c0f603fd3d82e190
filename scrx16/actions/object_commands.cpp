// The commands on a script's objects once they are defined: ADDLISTITEM( (also inside a
// definition), SETCONTROLTEXT(, DESTROYOBJECT(, and DIALOGBOX( of a dialog object; the objects
// are destroyed when the run ends.

#include "scrx16/actions/actions.h"
#include "scrx16/actions/main_window.h"
#include "scrx16/actions/object_definition.h"
#include "scrx16/actions/object_screens.h"
#include "scrx16/actions/script_dialogs.h"
#include "scrx16/actions/user_dialog.h"
#include "scrx16/actions/user_object_table.h"

namespace scrx16 {
namespace {

// The backdrop window when it shows the object under exactly this name.
BackdropWindow* backdropShowing(Interpreter& run, const std::string& name) {
  BackdropWindow* main = MainBackdrop(run);
  return main != nullptr && main->view().objectName() == name ? main : nullptr;
}

// The cue card when it is shown under exactly this name.
CueCardWindow* cueCardShowing(Interpreter& run, const std::string& name) {
  CueCardWindow* card = ShownCueCardWindow(run);
  return card != nullptr && card->shownName() == name ? card : nullptr;
}

// The arguments of ADDLISTITEM( and SETCONTROLTEXT(: an object's name, a control id and a
// text, with the object they name.
struct ControlText {
  std::string name;
  std::int32_t id = 0;
  std::string text;
  UserObject* object = nullptr;
};

Code takeControlText(Interpreter& run, ControlText& arguments) {
  if (Code code = run.CheckArguments("sNs")) return code;
  arguments.name = run.TakeString(0);
  if (Code code = run.TakeNumbers(1, arguments.id)) return code;
  arguments.text = run.TakeString(2);
  arguments.object = run.state<UserObjectTable>().Find(arguments.name);
  return arguments.object != nullptr ? kOk : kErrObjectNotFound;
}

// SETCONTROLTEXT( name, id, text ): the new text of every control of the object with that id;
// a backdrop or cue card that shows the object is painted again.
Code HandleSetControlText(Interpreter& run) {
  ControlText arguments;
  if (Code code = takeControlText(run, arguments)) return code;
  for (ObjectControl& control : arguments.object->controls)
    if (control.id == arguments.id) control.text = arguments.text;
  if (CueCardWindow* card = cueCardShowing(run, arguments.name)) card->invalidate();
  if (BackdropWindow* main = backdropShowing(run, arguments.name)) main->invalidate();
  return kOk;
}

// DESTROYOBJECT( name ): the object removed; a cue card showing it is closed, a backdrop
// showing it is cleared and the main window hidden.
Code HandleDestroyObject(Interpreter& run) {
  if (Code code = run.CheckArguments("s")) return code;
  const std::string name = run.TakeString(0);
  if (cueCardShowing(run, name) != nullptr) CloseCueCard(run);
  if (BackdropWindow* main = backdropShowing(run, name)) {
    main->SetBackdrop("");
    main->show(false);
  }
  run.state<UserObjectTable>().Remove(name);
  return kOk;
}

// DIALOGBOX( of an object: a dialog object runs, another kind is 10054.
std::optional<Code> showObject(Interpreter& run, const std::string& name) {
  const UserObject* object = run.state<UserObjectTable>().Find(name);
  if (object == nullptr) return std::nullopt;
  if (object->kind != ObjectKind::Dialog) return kErrNotDialogObject;
  return RunUserDialog(run, *object);
}

}  // namespace

// ADDLISTITEM( name, id, text ): one more item for the first control of the object with that
// id ("|" between items); no such control is not an error.
Code HandleAddListItem(Interpreter& run) {
  ControlText arguments;
  if (Code code = takeControlText(run, arguments)) return code;
  for (ObjectControl& control : arguments.object->controls) {
    if (control.id != arguments.id) continue;
    if (!control.text.empty() && control.text.back() != '|') control.text += '|';
    control.text += arguments.text;
    break;
  }
  return kOk;
}

void InstallObjectCommands(Interpreter& run) {
  InstallCommands(run, {{kw::ADDLISTITEM, HandleAddListItem},
                        {kw::SETCONTROLTEXT, HandleSetControlText},
                        {kw::DESTROYOBJECT, HandleDestroyObject}});
  run.state<ScriptDialogs>().show = showObject;
  run.setTidyHook(TidyStep::ScriptObjects, [&run] { run.state<UserObjectTable>().Clear(); });
}

}  // namespace scrx16
