#pragma once
// The Program Manager of a machine root: its groups, as PROGMAN.INI lists them and their group
// files hold them, and the command language that changes them (CreateGroup, ShowGroup,
// DeleteGroup, AddItem, DeleteItem, ReplaceItem, Reload, ExitProgman). Every change is written
// at once: the group file through a new file and a rename, PROGMAN.INI through the profile
// calls. Commands that add items work on the active group, the one last created or shown.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/progman/execute_string.h"
#include "tools/progman/group_file.h"

namespace progman {

struct Group {
  int number = 0;       // its key GroupN in PROGMAN.INI
  std::string file;     // the group file, a DOS path
  GroupFile content;    // what the file holds (empty when it could not be read)
  std::string problem;  // why the file could not be read; empty when it was
  bool checksumValid = true;
};

class ProgramManager {
 public:
  // Reads PROGMAN.INI and every group file it names.
  void reload();

  // Runs the commands of an execute string in order, stopping at the first that fails; true
  // when all succeeded. A string that does not parse runs nothing and fails.
  bool execute(std::string_view text);

  const std::vector<Group>& groups() const { return groups_; }
  // The index of the active group in groups(), or nothing.
  std::optional<std::size_t> activeGroup() const { return active_; }
  // ExitProgman was received.
  bool exitRequested() const { return exitRequested_; }
  // Why the last command failed (empty after a success).
  const std::string& lastFailure() const { return failure_; }

  // Called after every change of the groups, so a window can show them again.
  void setChangeListener(std::function<void()> listener) { listener_ = std::move(listener); }

 private:
  bool apply(const Command& command);
  bool createGroup(const std::vector<std::string>& arguments);
  bool showGroup(const std::vector<std::string>& arguments);
  bool deleteGroup(const std::vector<std::string>& arguments);
  bool addItem(const std::vector<std::string>& arguments);
  bool deleteItem(const std::vector<std::string>& arguments, bool keepPlace);
  bool reloadGroups(const std::vector<std::string>& arguments);

  std::optional<std::size_t> findGroup(std::string_view name) const;
  // The group the first of `count` arguments names; nothing (and the failure said) when the
  // arguments are not `count` (`usage` says so) or there is no such group.
  std::optional<std::size_t> groupArgument(const std::vector<std::string>& arguments,
                                           std::size_t count, std::string_view usage);
  Group* activeGroupOrFail();
  // A group file name for a new group, in the Windows directory, not used by any group.
  std::string newGroupFileName(std::string_view name) const;
  bool save(Group& group);
  void writeOrder() const;
  bool fail(std::string reason);
  void changed();

  std::vector<Group> groups_;
  std::optional<std::size_t> active_;
  // ReplaceItem's place: the next AddItem goes there.
  struct Place {
    std::size_t index;
    std::int16_t x, y;
  };
  std::optional<Place> replacing_;
  bool exitRequested_ = false;
  std::string failure_;
  std::function<void()> listener_;
};

// The groups and their items as text, one line per group and per item (progman --list).
std::string listGroups(const ProgramManager& manager);

}  // namespace progman
