#pragma once
// Desktop entries for the items of a root's groups (an option, off by default): one file
// "w16-<root>-<item>.desktop" per item in a folder of the desktop's applications, so the
// desktop's menu lists the installed programs and starts them on the root (through
// "progman --start GROUP ITEM"), with the item's icon beside it as an XPM picture. Each update
// writes the entries of every item and removes those of items that are gone; entries of other
// roots are left alone.

#include <filesystem>
#include <string>

#include "tools/progman/program_manager.h"

namespace progman {

class DesktopEntries {
 public:
  explicit DesktopEntries(std::filesystem::path folder);

  void update(const ProgramManager& manager);

  // The text of one entry (exposed for the tests).
  static std::string entryText(const std::filesystem::path& root,
                               const std::filesystem::path& program, const Group& group,
                               const GroupItem& item, const std::filesystem::path& icon);
  // An icon as an XPM picture.
  static std::string iconXpm(const GroupIcon& icon);

 private:
  std::filesystem::path folder_;
  std::string prefix_;  // "w16-<hash of the root path>-"
};

}  // namespace progman
