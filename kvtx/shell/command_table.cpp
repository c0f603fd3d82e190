/*
 * Keeps the registered dialog handlers in function-local statics, created on first use, so
 * registration does not depend on the order of static initialisation between source files.
 */
#include "kvtx/shell/command_table.h"

#include <map>

namespace kvtx {
namespace {

std::map<int, DialogCommand>& table() {
  static std::map<int, DialogCommand> commands;
  return commands;
}

LineSettingsDialog& lineSettings() {
  static LineSettingsDialog dialog;
  return dialog;
}

}  // namespace

void setDialogCommand(int id, DialogCommand command) {
  // An empty function removes the entry, so a non-null result of dialogCommand can be called.
  if (command)
    table()[id] = std::move(command);
  else
    table().erase(id);
}

const DialogCommand* dialogCommand(int id) {
  const auto found = table().find(id);
  return found == table().end() ? nullptr : &found->second;
}

void clearDialogCommands() {
  table().clear();
  lineSettings() = {};
}

void setLineSettingsDialog(LineSettingsDialog dialog) { lineSettings() = std::move(dialog); }

const LineSettingsDialog* lineSettingsDialog() {
  return lineSettings() ? &lineSettings() : nullptr;
}

}  // namespace kvtx
