// Versions of files and the overwrite decision: GETFILEVERSION( and CONFIRMOVERWRITE(.

#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

#include "resources/scrx16/string_table.h"
#include "scrx16/actions/actions.h"
#include "setupsupport/date_time.h"
#include "setupsupport/files.h"
#include "setupsupport/language.h"
#include "setupsupport/text.h"
#include "w16/core/files.h"
#include "w16/core/version.h"
#include "w16/ui/constants.h"

namespace scrx16 {
namespace {

// These are the message box's own results and also the values put in ERROR, so the user's answer
// needs no translation.
constexpr int kOverwrite = 6;  // IDYES
constexpr int kKeep = 7;       // IDNO
constexpr int kAskOverwriteText = 1200;

struct FileVersion {
  std::uint32_t ms = 0;
  std::uint32_t ls = 0;
  bool operator==(const FileVersion&) const = default;
  bool olderThan(const FileVersion& other) const {
    return ms != other.ms ? ms < other.ms : ls < other.ls;
  }
};

// The format must hold exactly four unsigned conversions, which receive the parts from most to
// least significant. Four parts of up to five digits and three dots take 23 characters, well
// within the buffer.
std::string formatVersion(const char* format, const FileVersion& version) {
  char text[64];
  std::snprintf(text, sizeof text, format, version.ms >> 16, version.ms & 0xFFFF, version.ls >> 16,
                version.ls & 0xFFFF);
  return text;
}

// The file version of the fixed version block, traced to the debug log.
std::optional<FileVersion> readVersion(Interpreter& run, const std::string& path) {
  std::string trace = "Checking File Version: " + path + "  ";
  std::optional<FileVersion> version;
  std::uint32_t handle = 0;
  const std::uint32_t size = w16::GetFileVersionInfoSize(path, &handle);
  std::vector<std::uint8_t> block(size);
  const void* fixed = nullptr;
  std::uint32_t length = 0;
  // The tests run in this order and stop at the first failure, so an empty block is never queried
  // and `fixed` is read only when it covers a whole FixedFileInfo.
  if (size > 0 && w16::GetFileVersionInfo(path, handle, size, block.data()) &&
      w16::VerQueryValue(block.data(), "\\", &fixed, &length) &&
      length >= sizeof(w16::FixedFileInfo)) {
    w16::FixedFileInfo info;
    // `fixed` points into block, which ends with this function, so the values are copied out.
    std::memcpy(&info, fixed, sizeof info);
    version = FileVersion{info.fileVersionMS, info.fileVersionLS};
    char words[32];
    std::snprintf(words, sizeof words, "0x%08X 0x%08X  ", version->ms, version->ls);
    trace += words + formatVersion("%u.%u.%u.%u", *version) + "\r\n";
  } else {
    trace += "File has no version info\r\n";
  }
  run.TraceLine(trace);
  return version;
}

// GETFILEVERSION( file , %SORTABLE% , %DISPLAY% ): ERROR 0 with both set, 1 when the file is
// missing, 2 when it has no version.
Code HandleGetFileVersion(Interpreter& run) {
  if (Code code = run.CheckArguments("sVV")) return code;
  const std::string path = run.TakeString(0);
  // TakeVariableName takes no index, so these two calls must stay in the order of the arguments.
  const std::string sortable = run.TakeVariableName();
  const std::string display = run.TakeVariableName();
  // Checked first because readVersion returns nothing for a missing file as well as for one
  // without a version, and the script is told these apart as 1 and 2. In both cases the two
  // variables keep their values.
  if (!setupsupport::FileExists(path)) return run.SetNumber("ERROR", 1);
  const auto version = readVersion(run, path);
  if (!version) return run.SetNumber("ERROR", 2);
  // Padding to five digits makes plain text comparison follow version order: 00003.00010 sorts
  // after 00003.00009, whereas "3.10" would sort before "3.9".
  if (Code code = run.SetVariable(sortable, formatVersion("%05u.%05u.%05u.%05u", *version)))
    return code;
  if (Code code = run.SetVariable(display, formatVersion("%u.%u.%u.%u", *version))) return code;
  return run.SetNumber("ERROR", 0);
}

// A file as CONFIRMOVERWRITE( compares it: its directory entry and its version.
struct Candidate {
  std::string path;
  w16::FindData entry;
  setupsupport::TimeValue stamp = 0;
  std::optional<FileVersion> version;
};

// Fills in everything but the version, which the caller reads once both files are known to exist.
bool find(Interpreter& run, const std::string& path, Candidate& candidate) {
  candidate.path = path;
  if (w16::FindFirst(path, w16::_A_NORMAL, candidate.entry) != 0) {
    run.TraceLine(path + " - not found\r\n");
    return false;
  }
  // Needs the directory entry from FindFirst; the packed DOS date and time become one value that
  // can be compared directly.
  setupsupport::DosToTime({candidate.entry.date, candidate.entry.time}, candidate.stamp);
  return true;
}

std::string stampText(setupsupport::TimeValue stamp) {
  return setupsupport::FormatDateTime("DD/MM/CCYY HH:XX:SS", stamp);
}

// The question with its $...$ fill-ins.
std::string question(std::string text, const Candidate& old, const Candidate& fresh) {
  // An empty script text selects the built-in question, which then goes through the same
  // replacements.
  if (text.empty()) text = std::string(resources::LoadString(kAskOverwriteText));
  // Done before the fill-ins, so only separators in the question itself become line breaks.
  setupsupport::ReplaceAll(text, "|", "\n");
  // US English puts the month first: 31 December starts 12/31 there and 31/12 elsewhere.
  const char* dateFormat =
      setupsupport::CurrentLanguage() == setupsupport::kUsEnglish ? "MM/DD/YY" : "DD/MM/YY";
  // Builds each placeholder from the side and a suffix, so "OLD" and "FILE$" give $OLDFILE$, and
  // replaces it in the captured text.
  const auto fill = [&](std::string_view side, const Candidate& file) {
    const std::string prefix = std::string("$") + std::string(side);
    setupsupport::ReplaceAll(text, prefix + "FILE$", file.path);
    setupsupport::ReplaceAll(text, prefix + "DATE$",
                             setupsupport::FormatDateTime(dateFormat, file.stamp));
    setupsupport::ReplaceAll(text, prefix + "TIME$",
                             setupsupport::FormatDateTime("HH:XXP", file.stamp));
    setupsupport::ReplaceAll(text, prefix + "SIZE$", std::to_string(file.entry.size));
    // A file without a version gets an empty text, so the placeholder itself is not shown to the
    // user.
    setupsupport::ReplaceAll(text, prefix + "VER$",
                             file.version ? formatVersion("%u.%u.%u.%u", *file.version) : "");
  };
  fill("OLD", old);
  fill("NEW", fresh);
  return text;
}

// CONFIRMOVERWRITE( existing , new , text , mode ): ERROR 6 when the new file may replace the
// existing one, 7 when not. Versions decide when both files have one, else the DOS dates and
// times: equal files are kept; mode 0 always asks, 1 asks about an older new file, 2 keeps it.
Code HandleConfirmOverwrite(Interpreter& run) {
  if (Code code = run.CheckArguments("sssN")) return code;
  Candidate old, fresh;
  const std::string oldPath = run.TakeString(0);
  const std::string newPath = run.TakeString(1);
  const std::string text = run.TakeString(2);
  std::int32_t mode = 0;
  if (Code code = run.TakeNumbers(3, mode)) return code;

  // This answer stands when either file is missing, and when the new file is newer and the mode is
  // not 0.
  int answer = kOverwrite;
  bool ask = false;
  // The new file is not looked up when the existing one is missing, as there is nothing to
  // overwrite.
  if (find(run, oldPath, old) && find(run, newPath, fresh)) {
    old.version = readVersion(run, old.path);
    fresh.version = readVersion(run, fresh.path);
    bool same = false;
    bool older = false;
    // One version alone is not enough: a versioned file against an unversioned one is compared by
    // date.
    if (old.version && fresh.version) {
      run.TraceLine("Both files have version info, using VER.DLL\r\n");
      same = *old.version == *fresh.version;
      older = fresh.version->olderThan(*old.version);
    } else {
      run.TraceLine("Comparing via date/times\r\n");
      run.TraceLine("Existing Date/Time: " + stampText(old.stamp) + "\r\n");
      run.TraceLine("New Date/Time:      " + stampText(fresh.stamp) + "\r\n");
      same = old.stamp == fresh.stamp;
      older = fresh.stamp < old.stamp;
    }
    // Tested before the mode, so identical files are kept without a question even in mode 0.
    if (same) {
      run.TraceLine("Both files same - don't copy\r\n");
      answer = kKeep;
    } else if (mode == 0) {
      run.TraceLine("Always ask\r\n");
      ask = true;
    } else if (older) {
      run.TraceLine("New file is older\r\n");
      // Any mode other than 0 and 2 asks here. In mode 1 a new 3.10 over an existing 3.11 brings
      // up the question, while 3.11 over 3.10 gives 6 without one.
      if (mode == 2)
        answer = kKeep;
      else
        ask = true;
    }
  }
  // ask is set only after both files were found, so question() has complete entries to fill in.
  if (ask) {
    run.TraceLine("Ask for overwrite conformation\r\n");
    const std::string box = question(text, old, fresh);
    run.BeginModal();
    // The second button is the default, so pressing Enter means No and keeps the existing file.
    answer = run.host.messageBox(box, run.GetVariable("CAPTION"),
                                 w16::MB_YESNO | w16::MB_ICONQUESTION | w16::MB_DEFBUTTON2);
    run.EndModal();
  }
  run.TraceLine("Overwrite confirm complete\r\n");
  run.TraceLine(answer == kOverwrite ? "Yes - do overwrite\r\n" : "No - don't overwrite\r\n");
  return run.SetNumber("ERROR", answer);
}

}  // namespace

// The handlers are local to this file and reach the interpreter only through this table, so a new
// command here needs its own pair.
void InstallVersionCommands(Interpreter& run) {
  InstallCommands(run, {{kw::GETFILEVERSION, HandleGetFileVersion},
                        {kw::CONFIRMOVERWRITE, HandleConfirmOverwrite}});
}

}  // namespace scrx16
