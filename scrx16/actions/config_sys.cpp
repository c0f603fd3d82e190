/*
 * Raises the FILES and BUFFERS settings of a configuration file and never lowers them.
 * RaiseFilesAndBuffers works on lines in memory, and ChangeConfig wraps it with the file handling:
 * creation, backup, replacement and the read-only attribute. A value of zero or less leaves that
 * keyword alone.
 */
#include "scrx16/actions/config_sys.h"

#include <cstdlib>

#include "scrx16/actions/text_file.h"
#include "scrx16/engine/ansi_text.h"
#include "setupsupport/files.h"
#include "w16/core/files.h"

namespace scrx16 {

namespace {

struct Keyword {
  std::string_view name;  // "FILES"
  int value;
  bool seen = false;
};

// The line with the keyword raised, when it is one of its lines and below the value.
bool raise(std::string& line, const std::string& trimmedUpper, Keyword& keyword) {
  if (keyword.value <= 0) return false;
  const std::string prefix = std::string(keyword.name) + "=";
  if (!trimmedUpper.starts_with(prefix)) return false;
  // Marked before the comparison, so a line that is already high enough also prevents a second one
  // from being appended.
  keyword.seen = true;
  if (std::atoi(trimmedUpper.c_str() + prefix.size()) >= keyword.value) return false;
  const std::size_t at = ansiUpper(line).find(prefix);
  if (at == std::string::npos) return false;
  // Keeps the indentation and the keyword's own spelling but drops whatever followed the old
  // number: with 40 wanted, "  files=20 " becomes "  files=40".
  line = line.substr(0, at + keyword.name.size()) + "=" + std::to_string(keyword.value);
  return true;
}

std::string trimmedUpper(std::string_view line) {
  const std::size_t first = line.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const std::size_t last = line.find_last_not_of(' ');
  return ansiUpper(line.substr(first, last - first + 1));
}

}  // namespace

// Raises matching lines in place, then appends a keyword that was not found. With 40 and 30
// wanted, the single line "FILES=20" becomes "FILES=40" followed by "BUFFERS=30", which counts as
// 2 changes.
RaisedConfig RaiseFilesAndBuffers(std::vector<std::string> lines, int files, int buffers) {
  Keyword keywords[] = {{"FILES", files}, {"BUFFERS", buffers}};
  RaisedConfig result;
  for (std::string& line : lines) {
    const std::string upper = trimmedUpper(line);
    for (Keyword& keyword : keywords)
      if (raise(line, upper, keyword)) ++result.changes;
  }
  for (const Keyword& keyword : keywords) {
    if (keyword.value <= 0 || keyword.seen) continue;
    lines.push_back(std::string(keyword.name) + "=" + std::to_string(keyword.value));
    ++result.changes;
  }
  result.lines = std::move(lines);
  return result;
}

ConfigChange ChangeConfig(std::string_view path, int files, int buffers, bool create) {
  ConfigChange change;
  unsigned attributes = 0;
  // Failure to read the attributes is taken as a missing file, which is written afresh only when
  // create is set.
  if (w16::_dos_getfileattr(path, &attributes) != 0) {
    if (!create) return change;
    std::vector<std::string> lines;
    if (files > 0) lines.push_back("FILES=" + std::to_string(files));
    if (buffers > 0) lines.push_back("BUFFERS=" + std::to_string(buffers));
    if (ReplaceFile(path, JoinLines(lines))) {
      change.changes = static_cast<int>(lines.size());
      change.created = true;
    }
    return change;
  }
  // This reserves a name and copies nothing yet, so a filled backup does not prove that the file
  // exists; changes above 0 does for a file that was there before.
  change.backup = setupsupport::NextBackupName(path).value_or("");
  // A read-only file is written too, and made read-only again.
  const bool readOnly = (attributes & w16::_A_RDONLY) != 0;
  if (readOnly) (void)w16::_dos_setfileattr(path, attributes & ~w16::_A_RDONLY);
  if (const auto bytes = ReadWritableFile(path)) {
    const RaisedConfig raised = RaiseFilesAndBuffers(SplitLines(*bytes), files, buffers);
    // Nothing is changed without a backup to go back to.
    if (raised.changes > 0 && !change.backup.empty() &&
        setupsupport::PlainCopy(path, change.backup) == setupsupport::kCopyOk) {
      // The copy has succeeded by now. If the replacement fails, the backup is removed again and
      // changes stays 0.
      if (ReplaceFile(path, JoinLines(raised.lines)))
        change.changes = raised.changes;
      else
        (void)w16::_unlink(change.backup);
    }
  }
  // Reached whether or not the file was changed, so the original attributes come back after a
  // failure too.
  if (readOnly) (void)w16::_dos_setfileattr(path, attributes);
  return change;
}

}  // namespace scrx16
