#pragma once
// The recent-file list of a single-document frame: the last four documents opened or saved,
// kept in the program's profile (section "Recent File List", keys "File1" ... "File4") and shown
// in the File menu in place of the item with the first command id.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "w16/ui/menu.h"

namespace w16 {

inline constexpr int ID_FILE_MRU_FILE1 = 57616;

class RecentFileList {
 public:
  static constexpr int kDefaultSize = 4;
  static constexpr std::size_t kDisplayLength = 30;

  // `profile`: the program's profile file ("KVTX.INI").
  explicit RecentFileList(std::string profile, int size = kDefaultSize,
                          int firstCommand = ID_FILE_MRU_FILE1);

  void load();
  void save() const;

  // Puts `path` first (an entry for the same file, in any letter case, moves up).
  void add(std::string_view path);
  void remove(std::size_t index);
  const std::vector<std::string>& entries() const { return entries_; }
  int firstCommand() const { return firstCommand_; }
  // The file behind one of the list's commands.
  std::optional<std::string> fileForCommand(int command) const;

  // Shows the entries in `menu` as "&1 C:\DANE\A.PRG" ...; with no entries the item keeps the
  // text it had in the resource and is grayed.
  void updateMenu(Menu& menu);

  // How an entry is shown: the whole path when it is short, else the drive, "..." and the name.
  static std::string displayName(std::string_view path);

 private:
  std::string profile_;
  int size_;
  int firstCommand_;
  std::vector<std::string> entries_;
  std::optional<std::string> emptyText_;
};

}  // namespace w16
