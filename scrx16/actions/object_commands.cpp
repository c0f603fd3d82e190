// The commands on a script's objects once they are defined: SETCONTROLTEXT(, DESTROYOBJECT(,
// and DIALOGBOX( of a dialog object; the objects are destroyed when the run ends.

#include "scrx16/actions/actions.h"
#include "scrx16/actions/main_window.h"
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

// SETCONTROLTEXT( name, id, text ): the new text of every control of the object with that id;
// a backdrop or cue card that shows the object is painted again.
Code HandleSetControlText(Interpreter& run) {
  if (Code code = run.CheckArguments("sNs")) return code;
  const std::string name = run.TakeString(0);
  std::int32_t id = 0;
  if (Code code = run.TakeNumbers(1, id)) return code;
  const std::string text = run.TakeString(2);
  UserObject* object = run.state<UserObjectTable>().Find(name);
  if (object == nullptr) return kErrObjectNotFound;
  for (ObjectControl& control : object->controls)
    if (control.id == id) control.text = text;
  if (CueCardWindow* card = cueCardShowing(run, name)) card->invalidate();
  if (BackdropWindow* main = backdropShowing(run, name)) main->invalidate();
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

void InstallObjectCommands(Interpreter& run) {
  InstallCommands(
      run, {{kw::SETCONTROLTEXT, HandleSetControlText}, {kw::DESTROYOBJECT, HandleDestroyObject}});
  run.state<ScriptDialogs>().show = showObject;
  run.setTidyHook(TidyStep::ScriptObjects, [&run] { run.state<UserObjectTable>().Clear(); });
}

}  // namespace scrx16
