#pragma once
// CONFIG.SYS edits: the FILES= and BUFFERS= lines raised to at least the values a program
// needs (never lowered), the keywords appended when the file has none, a backup of the file
// kept when anything changed.

#include <string>
#include <string_view>
#include <vector>

namespace scrx16 {

struct RaisedConfig {
  std::vector<std::string> lines;
  int changes = 0;  // lines changed or added
};

// The lines with FILES= raised to `files` and BUFFERS= to `buffers` (a value of 0 or less leaves
// that keyword alone). A line counts as the keyword's when, with its blanks trimmed and in
// capitals, it starts with "FILES=" ("BUFFERS="): below the value, everything from the "=" on
// becomes "=" and the value, the keyword keeping its letter case (BUFFERS=20,0 becomes
// BUFFERS=30). A keyword the file does not have is appended.
RaisedConfig RaiseFilesAndBuffers(std::vector<std::string> lines, int files, int buffers);

struct ConfigChange {
  std::string backup;  // the backup's name (also when no backup was kept); empty without a file
  int changes = 0;
  bool created = false;
};

// The whole edit of the file at `path`: a file that exists is rewritten (through a new file and a
// rename, its attributes kept) only when a line changes, after its backup (the first free
// NAME.001, NAME.002, ...) has been made; a file that does not exist is created with the two
// keywords when `create` is set.
ConfigChange ChangeConfig(std::string_view path, int files, int buffers, bool create);

}  // namespace scrx16
