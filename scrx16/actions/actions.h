#pragma once
// The installation commands of the interpreter, family by family. InstallActions puts all of
// them into an interpreter: the start-up's main window, the handlers of each family and the
// hooks their windows need (tidy-up, modal bracketing). A program calls it once, after
// constructing the interpreter and before RunScript.

#include <initializer_list>

#include "scrx16/engine/interpreter.h"

namespace scrx16 {

void InstallActions(Interpreter& run);

// One family each; InstallActions calls them all.
void InstallStartup(Interpreter& run);
void InstallDialogCommands(Interpreter& run);
void InstallCopyCommands(Interpreter& run);
void InstallVersionCommands(Interpreter& run);
void InstallFileCommands(Interpreter& run);
void InstallDirectoryCommands(Interpreter& run);
void InstallProfileCommands(Interpreter& run);
void InstallRegistryCommands(Interpreter& run);
void InstallSharedFileCommands(Interpreter& run);
void InstallDeinstallCommands(Interpreter& run);
void InstallProgmanCommands(Interpreter& run);
void InstallConfigSysCommands(Interpreter& run);
void InstallFontCommands(Interpreter& run);
void InstallSelfRegistrationCommands(Interpreter& run);
void InstallOdbcCommands(Interpreter& run);
void InstallObjectDefinitions(Interpreter& run);
void InstallObjectCommands(Interpreter& run);
void InstallObjectScreens(Interpreter& run);
void InstallDebugger(Interpreter& run);

// A keyword and its handler, as a family lists them.
struct Command {
  TokenCode code;
  Handler handler;
};
void InstallCommands(Interpreter& run, std::initializer_list<Command> commands);

}  // namespace scrx16
