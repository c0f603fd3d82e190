#pragma once
// The de-install log of a run: the de-install script being built and one work file per
// section in the temporary directory, which collect the entries until the log is closed and
// the script is written in one piece. Reopening a script keeps the entries of the sections
// that survive a later installation (the files, groups, OLE and protection entries).

#include <array>
#include <string>
#include <string_view>

#include "scrx16/actions/deinstall_script.h"
#include "scrx16/engine/interpreter.h"
#include "setupsupport/file_object.h"

namespace scrx16 {

class UninstallLog : public RunState {
 public:
  explicit UninstallLog(Interpreter& run) : host_(run.host) {}
  ~UninstallLog() override;

  // Opens (or creates) the script and makes the work files; an open log is given up first.
  // 10070 when the script or a work file cannot be made.
  Code Open(std::string_view file);
  // 10071 when not open, 10072 for a name that is no section, 10044 when the line cannot be
  // written.
  Code Add(std::string_view section, std::string_view line);
  // Writes the script, removes the work files and closes the log; nothing when not open.
  // 10044 when the script cannot be written (it then stays as it was).
  Code Close(std::string_view application);

  bool isOpen() const { return open_; }

 private:
  struct WorkFile {
    setupsupport::FileObject file;
    std::string path;
  };
  bool makeWorkFiles();
  void removeWorkFiles();

  Host& host_;
  bool open_ = false;
  std::string script_;  // full DOS path, so a later change of directory does not move it
  std::array<WorkFile, kDeinstallSectionCount> work_;
};

}  // namespace scrx16
