/*
 * Edits an uninstall script through one work file per section. Open fills them with the lines
 * KeptEntries takes from the existing script, Add appends to the file of its section, and Close
 * reads them back in section order and replaces the script. The open_ flag governs the order of
 * calls: without a successful Open, Add returns an error and Close does nothing and succeeds.
 */
#include "scrx16/actions/uninstall_log.h"

#include <cstdio>

#include "scrx16/actions/text_file.h"
#include "scrx16/engine/ansi_text.h"
#include "w16/core/dos_path.h"
#include "w16/core/files.h"

namespace scrx16 {
namespace {

// The decimal number a file name starts with ("14050900.TMP" gives 14050900).
long leadingDigits(std::string_view name) {
  long number = 0;
  for (char c : name) {
    if (c < '0' || c > '9') break;
    number = number * 10 + (c - '0');
  }
  return number;
}

}  // namespace

UninstallLog::~UninstallLog() {
  for (WorkFile& work : work_) work.file.Close();
}

Code UninstallLog::Open(std::string_view file) {
  // Entries of an earlier Open that was not closed are dropped here with their work files.
  removeWorkFiles();
  open_ = false;
  const auto full = w16::fullDosPath(file);
  if (!full) return kErrDeinstallOpenFailed;
  const std::optional<std::string> existing = ReadOrCreateWritableFile(*full);
  if (!existing || !makeWorkFiles()) return kErrDeinstallOpenFailed;
  const SectionEntries kept = KeptEntries(*existing);
  for (std::size_t i = 0; i < kDeinstallSectionCount; ++i)
    for (const std::string& line : kept[i])
      if (!work_[i].file.WriteLine(line)) {
        removeWorkFiles();
        return kErrDeinstallOpenFailed;
      }
  // Set last, so that a failure above leaves the log closed.
  script_ = *full;
  open_ = true;
  return kOk;
}

// The work files are "%s\%08ld.TMP" in the directory of a fresh temporary name, numbered up
// from that name's number + 1; a name that is taken is passed over, so no other file is
// emptied.
bool UninstallLog::makeWorkFiles() {
  const std::string fresh = host_.tempFileName();
  const std::size_t slash = fresh.rfind('\\');
  const std::string directory = slash == std::string::npos ? "" : fresh.substr(0, slash);
  // Without a backslash slash is npos, and npos + 1 wraps to 0, so the whole name is read.
  // "14050900.TMP" makes 14050901 the first number tried.
  long number = leadingDigits(std::string_view(fresh).substr(slash + 1)) + 1;
  for (WorkFile& work : work_) {
    char name[32];
    do std::snprintf(name, sizeof name, "\\%08ld.TMP", number++);
    while (host_.fileExists(directory + name));
    work.path = directory + name;
    if (!work.file.Create(work.path, w16::OF_READWRITE | w16::OF_SHARE_DENY_NONE)) {
      // This file was not created here, so its path is cleared to keep removeWorkFiles from
      // deleting it.
      work.path.clear();
      removeWorkFiles();
      return false;
    }
  }
  return true;
}

void UninstallLog::removeWorkFiles() {
  for (WorkFile& work : work_) {
    work.file.Close();
    if (!work.path.empty()) (void)host_.deleteFile(work.path);
    // An empty path makes a repeated call delete nothing.
    work.path.clear();
  }
}

Code UninstallLog::Add(std::string_view section, std::string_view line) {
  if (!open_) return kErrDeinstallNotOpen;
  const auto index = FindDeinstallSection(section);
  if (!index) return kErrInvalidDeinstallSection;
  const std::string entry = TrimBlanks(line);
  setupsupport::FileObject& work = work_[*index].file;
  // Such a section is searched from its start, and a match returns success with nothing written.
  if (kDeinstallSections[*index].adding == Adding::UnlessPresent) {
    work.Seek(0, 0);
    while (const auto present = work.ReadLine())
      if (startsWithNoCase(*present, entry)) return kOk;
  }
  work.Seek(0, 2);
  return work.WriteLine(entry) ? kOk : kErrWriteFailure;
}

Code UninstallLog::Close(std::string_view application) {
  if (!open_) return kOk;
  SectionEntries entries;
  for (std::size_t i = 0; i < kDeinstallSectionCount; ++i) {
    setupsupport::FileObject& work = work_[i].file;
    work.Seek(0, 0);
    while (auto line = work.ReadLine()) entries[i].push_back(std::move(*line));
  }
  const bool written = ReplaceFile(script_, DeinstallScriptText(application, entries));
  // Done whether or not the script was replaced; the outcome is already held in `written`.
  removeWorkFiles();
  open_ = false;
  return written ? kOk : kErrWriteFailure;
}

}  // namespace scrx16
