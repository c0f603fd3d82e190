/*
 * Joins the command families to one interpreter: a family hands its keyword and handler pairs to
 * InstallCommands, and InstallActions runs the families in a fixed sequence.
 */
#include "scrx16/actions/actions.h"

#include "resources/scrx16/dialogs.h"

namespace scrx16 {

void InstallCommands(Interpreter& run, std::initializer_list<Command> commands) {
  for (const Command& command : commands) run.installHandler(command.code, command.handler);
}

void InstallActions(Interpreter& run) {
  // The dialog templates are registered ahead of the families, so that they exist before a command
  // can open one.
  resources::RegisterDialogs();
  InstallStartup(run);
  InstallDialogCommands(run);
  InstallCopyCommands(run);
  InstallVersionCommands(run);
  InstallFileCommands(run);
  InstallDirectoryCommands(run);
  InstallProfileCommands(run);
  InstallRegistryCommands(run);
  InstallSharedFileCommands(run);
  InstallDeinstallCommands(run);
  InstallProgmanCommands(run);
  InstallConfigSysCommands(run);
  InstallFontCommands(run);
  InstallSelfRegistrationCommands(run);
  InstallOdbcCommands(run);
  InstallObjectDefinitions(run);
  InstallObjectCommands(run);
  InstallObjectScreens(run);
  InstallDebugger(run);
}

}  // namespace scrx16
