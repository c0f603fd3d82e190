#pragma once
// Removes a folder when the program is ended by SIGTERM, SIGINT or SIGHUP (a kill, Ctrl+C, the
// terminal closed), then ends the program by that signal as it would have ended without it: a
// demo's temporary machine root is not left behind. The handler only writes the signal's number
// to a pipe; a thread of its own removes the folder, outside the signal's context.

#include <filesystem>
#include <thread>

namespace kvtx {

class FolderOnSignal {
 public:
  explicit FolderOnSignal(std::filesystem::path folder);
  // The handlers go back to the defaults; the folder is left to its owner.
  ~FolderOnSignal();
  FolderOnSignal(const FolderOnSignal&) = delete;
  FolderOnSignal& operator=(const FolderOnSignal&) = delete;

 private:
  std::filesystem::path folder_;
  int pipe_[2] = {-1, -1};
  std::thread watcher_;
};

}  // namespace kvtx
