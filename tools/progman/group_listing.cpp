// progman --list: every group of PROGMAN.INI, in window order, and its items.
#include "tools/progman/program_manager.h"

namespace progman {

namespace {

// Puts the text between double quotes as it stands; a quote inside it is not escaped.
std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// One indented line per item. Directory, hot key and minimise flag appear only when set, so a
// plain item ends its line as "; icon C:\A.EXE,0; at 10,5".
std::string describeItem(const GroupItem& item) {
  std::string line = "  " + quoted(item.name) + ": " + item.command;
  line += "; icon " + item.iconPath + "," + std::to_string(item.iconIndex);
  if (!item.directory.empty()) line += "; directory " + item.directory;
  if (item.hotKey != 0) line += "; hot key " + std::to_string(item.hotKey);
  if (item.minimised) line += "; minimised";
  line += "; at " + std::to_string(item.x) + "," + std::to_string(item.y);
  return line + "\n";
}

}  // namespace

std::string listGroups(const ProgramManager& manager) {
  std::string text;
  for (std::size_t i = 0; i < manager.groups().size(); ++i) {
    const Group& group = manager.groups()[i];
    text += "Group" + std::to_string(group.number) + "=" + group.file + ": ";
    // A group with a problem gets only its number, file and the problem; its name and items are
    // not listed.
    if (!group.problem.empty()) {
      text += group.problem + "\n";
      continue;
    }
    text += quoted(group.content.name) + ", show " + std::to_string(group.content.showCommand);
    // The active group is matched by its position in groups(), not by the group number printed
    // above.
    if (manager.activeGroup() == i) text += ", active";
    if (!group.checksumValid) text += ", checksum wrong";
    text += "\n";
    for (const GroupItem& item : group.content.items) text += describeItem(item);
  }
  return text;
}

}  // namespace progman
