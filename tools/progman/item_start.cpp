/*
 * Starts an item's command in its own directory and shown as its minimise flag asks. A scoped
 * object switches drive and directory before WinExec and switches them back afterwards.
 */
#include "tools/progman/item_start.h"

#include "w16/core/dos_path.h"
#include "w16/core/process.h"

namespace progman {

namespace {

constexpr int kShowMinimisedNoActivate = 7;

// Makes the item's directory current for the start and restores the previous one after it.
class DirectoryForStart {
 public:
  // Drive and directory are recorded before anything changes. If the item's directory can't be
  // entered, the drive is set back and the start still goes ahead.
  explicit DirectoryForStart(const std::string& directory)
      : drive_(w16::currentDrive()), previous_(w16::currentDirectory()) {
    if (directory.empty()) return;
    const auto path = w16::parseDosPath(directory);
    if (!path || !w16::setCurrentDrive(path->drive) || !w16::setCurrentDirectory(path->text()))
      (void)w16::setCurrentDrive(drive_);
  }
  ~DirectoryForStart() {
    (void)w16::setCurrentDirectory(previous_);
    (void)w16::setCurrentDrive(drive_);
  }
  DirectoryForStart(const DirectoryForStart&) = delete;
  DirectoryForStart& operator=(const DirectoryForStart&) = delete;

 private:
  char drive_;
  std::string previous_;
};

}  // namespace

unsigned startItem(const GroupItem& item) {
  // Must stay a named local: a temporary would restore the directory before WinExec runs.
  const DirectoryForStart directory(item.directory);
  return w16::WinExec(item.command, item.minimised ? kShowMinimisedNoActivate : w16::SW_SHOWNORMAL);
}

}  // namespace progman
