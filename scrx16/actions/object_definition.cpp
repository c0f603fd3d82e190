// The definition commands of a script's objects: CREATEDIALOG(, CREATEBACKDROP( and
// CREATECUECARD( with their blocks, and the placement commands CENTREDIALOG( and
// POSITIONDIALOG(.

#include "scrx16/actions/object_definition.h"

#include "scrx16/actions/actions.h"
#include "scrx16/actions/dialog_placement.h"
#include "scrx16/actions/user_object_table.h"
#include "w16/ui/geometry.h"

namespace scrx16 {
namespace {

Handler blockHandler(TokenCode code) {
  switch (code) {
    case kw::CREATECONTROL:
      return HandleCreateControl;
    case kw::SETFOCUS:
      return HandleSetFocus;
    case kw::CENTREDIALOG:
      return HandleCentreDialog;
    case kw::ADDLISTITEM:
      return HandleAddListItem;
    default:
      return nullptr;
  }
}

// The new object in the first free slot, replacing one of the same name, with its rectangle;
// null when all 30 are taken.
UserObject* createObject(Interpreter& run, ObjectKind kind, const std::string& name,
                         const w16::Rect& rect = {}) {
  UserObject* object = run.state<UserObjectTable>().Create(kind, name);
  if (object != nullptr) {
    object->x = rect.x;
    object->y = rect.y;
    object->width = rect.width;
    object->height = rect.height;
  }
  return object;
}

// CREATEDIALOG( name, caption, x, y, width, height ): a dialog object, in dialog units.
Code HandleCreateDialog(Interpreter& run) {
  if (Code code = run.CheckArguments("ssnnnn")) return code;
  const std::string name = run.TakeString(0);
  const std::string caption = run.TakeString(1);
  std::int32_t x = 0, y = 0, width = 0, height = 0;
  if (Code code = run.TakeNumbers(2, x, y, width, height)) return code;
  UserObject* object = createObject(run, ObjectKind::Dialog, name, {x, y, width, height});
  if (object == nullptr) return kErrTooManyObjects;
  object->caption = caption;
  return ReadDefinitionBlock(run, *object);
}

// CREATEBACKDROP( name ): a backdrop object for the main window.
Code HandleCreateBackdrop(Interpreter& run) {
  if (Code code = run.CheckArguments("s")) return code;
  UserObject* object = createObject(run, ObjectKind::Backdrop, run.TakeString(0));
  if (object == nullptr) return kErrTooManyObjects;
  return ReadDefinitionBlock(run, *object);
}

// CREATECUECARD( name, x, y, width, height [, border] ): a cue card object, in pixels of the
// main window's client area; border 0-3, 0 when absent.
Code HandleCreateCueCard(Interpreter& run) {
  if (Code code = run.CheckArguments("snnnn|n")) return code;
  const std::string name = run.TakeString(0);
  std::int32_t x = 0, y = 0, width = 0, height = 0, border = 0;
  if (Code code = run.TakeNumbers(1, x, y, width, height)) return code;
  if (run.HasArgument(5))
    if (Code code = run.TakeNumbers(5, border)) return code;
  UserObject* object = createObject(run, ObjectKind::CueCard, name, {x, y, width, height});
  if (object == nullptr) return kErrTooManyObjects;
  object->border = border;
  return ReadDefinitionBlock(run, *object);
}

// POSITIONDIALOG( x, y ): where the built-in dialogs open in placement mode 0 (inside a
// definition block it is an invalid dialog command).
Code HandlePositionDialog(Interpreter& run) {
  if (Code code = run.CheckArguments("NN")) return code;
  std::int32_t x = 0, y = 0;
  if (Code code = run.TakeNumbers(0, x, y)) return code;
  auto& placement = run.state<DialogPlacement>();
  placement.x = x;
  placement.y = y;
  return kOk;
}

}  // namespace

Code ReadDefinitionBlock(Interpreter& run, UserObject& object) {
  auto& definition = run.state<ObjectDefinition>();
  definition.object = &object;
  Code result = kOk;
  while (result == kOk && run.scripts.current() >= 0) {
    const Code read = run.scripts.ReadLine();
    if (read == kErrEndOfFile) break;
    if (read != kOk) {
      result = read;
      break;
    }
    run.TraceLine("CLine: '" + run.scripts.line() + "'\r\n");
    if (Code code = run.Tokenize(run.scripts.line())) {
      result = code;
      break;
    }
    if (run.debugHook() == Interpreter::kCancelRun) continue;
    run.LoadLineIntoContext();
    const TokenCode first = run.context.tokenAt(run.context.argIndex++);
    if (first == TK_END) continue;
    if (first == kw::ENDOBJECT) break;
    const Handler handler = blockHandler(first);
    run.context.paramNo = 0;
    run.dispatchedCode = first;
    result = handler != nullptr ? handler(run) : kErrInvalidDialogCommand;
  }
  definition.object = nullptr;
  return result;
}

// CENTREDIALOG( [x mode, y mode] ): inside a dialog or cue card block the object's placement
// modes, outside a block those of the built-in dialogs; without arguments both modes are 3.
Code HandleCentreDialog(Interpreter& run) {
  UserObject* object = run.state<ObjectDefinition>().object;
  if (object != nullptr && object->kind == ObjectKind::Backdrop) return kErrInvalidObjectCommand;
  if (Code code = run.CheckArguments("|NN")) return code;
  std::int32_t xMode = 3, yMode = 3;
  if (run.HasArgument(0))
    if (Code code = run.TakeNumbers(0, xMode, yMode)) return code;
  if (object != nullptr) {
    object->xMode = xMode;
    object->yMode = yMode;
  } else {
    auto& placement = run.state<DialogPlacement>();
    placement.xMode = xMode;
    placement.yMode = yMode;
  }
  return kOk;
}

// SETFOCUS( id ): inside a dialog block, the control that has the focus when the dialog opens.
Code HandleSetFocus(Interpreter& run) {
  UserObject* object = run.state<ObjectDefinition>().object;
  if (object == nullptr) return kErrOutsideObjectCreation;
  if (object->kind != ObjectKind::Dialog) return kErrInvalidObjectCommand;
  if (Code code = run.CheckArguments("N")) return code;
  std::int32_t id = 0;
  if (Code code = run.TakeNumbers(0, id)) return code;
  object->focusId = id;
  return kOk;
}

void InstallObjectDefinitions(Interpreter& run) {
  InstallCommands(run, {{kw::CREATEDIALOG, HandleCreateDialog},
                        {kw::CREATEBACKDROP, HandleCreateBackdrop},
                        {kw::CREATECUECARD, HandleCreateCueCard},
                        {kw::CREATECONTROL, HandleCreateControl},
                        {kw::SETFOCUS, HandleSetFocus},
                        {kw::CENTREDIALOG, HandleCentreDialog},
                        {kw::POSITIONDIALOG, HandlePositionDialog}});
}

}  // namespace scrx16
