#pragma once
// The definition block of a script's object: the lines after CREATEDIALOG(, CREATEBACKDROP( or
// CREATECUECARD( up to ENDOBJECT(), read by the defining command itself. While a block is read
// the object it defines is held here, so that the commands of a block (CREATECONTROL(,
// SETFOCUS(, CENTREDIALOG(, ADDLISTITEM() know where they are.

#include "scrx16/actions/user_object.h"
#include "scrx16/engine/interpreter.h"

namespace scrx16 {

struct ObjectDefinition : RunState {
  UserObject* object = nullptr;  // the object being defined, null outside a block
};

// Reads the block of `object` to its ENDOBJECT() (or the end of the file, which ends it quietly).
// Each line goes to the debug log ("CLine: '...'"), is tokenized and offered to the debugger;
// an error of a line ends the block and is the defining command's error.
Code ReadDefinitionBlock(Interpreter& run, UserObject& object);

// The commands a block may hold; outside a block CREATECONTROL( and SETFOCUS( give 10064,
// CENTREDIALOG( sets the built-in dialogs' placement, ADDLISTITEM( works on any object.
Code HandleCreateControl(Interpreter& run);
Code HandleSetFocus(Interpreter& run);
Code HandleCentreDialog(Interpreter& run);
Code HandleAddListItem(Interpreter& run);

}  // namespace scrx16
