/*
 * Carries out the interpreter's requests on a POSIX system by translating DOS paths into a
 * directory tree below w16::rootPath(). The constructor derives the current DOS directory from the
 * process directory, and hostPath completes relative paths with it, so file, settings and log
 * access all depend on that state. Settings come from SCRX16.INI in the Windows directory. Message
 * boxes and the request to leave Windows are recorded in the w16 transcript, and waits in seconds
 * advance the w16 clock.
 */
#include "scrx16/engine/interim_host.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <system_error>

#include "resources/scrx16/string_table.h"
#include "scrx16/engine/ansi_text.h"
#include "w16/core/clock.h"
#include "w16/core/root.h"
#include "w16/core/transcript.h"

namespace scrx16 {
namespace fs = std::filesystem;
namespace {

// Owns the stream and closes it on destruction, so the pointer passed in must not be null and must
// not be closed elsewhere.
class StdFile final : public HostFile {
 public:
  explicit StdFile(std::FILE* file) : file_(file) {}
  ~StdFile() override { std::fclose(file_); }
  long read(void* buffer, long size) override {
    // On a stream open for both directions, C requires a flush or a seek between a write and the
    // read that follows it.
    std::fflush(file_);
    return size <= 0 ? 0 : static_cast<long>(std::fread(buffer, 1, static_cast<std::size_t>(size), file_));
  }
  long write(const void* buffer, long size) override {
    std::fflush(file_);
    return size <= 0 ? 0 : static_cast<long>(std::fwrite(buffer, 1, static_cast<std::size_t>(size), file_));
  }
  long seek(long offset, int origin) override {
    const int whence = origin == 0 ? SEEK_SET : (origin == 1 ? SEEK_CUR : SEEK_END);
    // An origin outside 0 to 2 is refused before fseek runs; otherwise the mapping above would
    // treat it as the end of the file.
    if (origin < 0 || origin > 2 || std::fseek(file_, offset, whence) != 0) return -1;
    return std::ftell(file_);
  }

 private:
  std::FILE* file_;
};

std::unique_ptr<HostFile> openStd(const fs::path& path, const char* mode) {
  std::error_code error;
  // On Linux fopen can open a directory for reading, so directories are turned away here. A null
  // result is the failure signal of openFile and createFile.
  if (fs::is_directory(path, error)) return nullptr;
  std::FILE* file = std::fopen(path.c_str(), mode);
  if (!file) return nullptr;
  return std::make_unique<StdFile>(file);
}

// Leading, trailing and doubled separators produce no empty parts: "\A\\B\" gives A and B.
std::vector<std::string> splitComponents(std::string_view path) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : path) {
    if (c == '\\' || c == '/') {
      if (!part.empty()) parts.push_back(part);
      part.clear();
    } else {
      part.push_back(c);
    }
  }
  if (!part.empty()) parts.push_back(part);
  return parts;
}

// Matches the whole name without regard to case. "?" stands for exactly one character.
bool dosMatch(std::string_view pattern, std::string_view name) {
  if (pattern.empty()) return name.empty();
  if (pattern[0] == '*') {
    // Tries every remainder of the name, including the empty one, so "SETUP*" also matches
    // "SETUP".
    for (std::size_t i = 0; i <= name.size(); ++i)
      if (dosMatch(pattern.substr(1), name.substr(i))) return true;
    return false;
  }
  if (name.empty()) return false;
  if (pattern[0] != '?' && ansiUpper(pattern[0]) != ansiUpper(name[0])) return false;
  return dosMatch(pattern.substr(1), name.substr(1));
}

}  // namespace

// Creates the root first, as the path of drive C is built from it. A process directory below
// drive_c becomes a C: path, and any other one becomes a Z: path holding the full host path.
InterimHost::InterimHost() {
  (void)w16::ensureRoot();
  std::error_code error;
  const fs::path here = fs::current_path(error);
  // Links are resolved so that the text can be compared as a prefix with the process directory.
  const fs::path driveC = fs::weakly_canonical(w16::rootPath() / "drive_c", error);
  const std::string hereText = here.string();
  const std::string driveText = driveC.string();
  if (!driveText.empty() && hereText.starts_with(driveText)) {
    currentDirectory_ = "C:" + hereText.substr(driveText.size());
  } else {
    currentDirectory_ = "Z:" + hereText;
  }
  for (char& c : currentDirectory_)
    if (c == '/') c = '\\';
  // Only the root of drive C yields a bare "C:" here, and it becomes "C:\".
  if (currentDirectory_.size() == 2) currentDirectory_ += '\\';
}

fs::path InterimHost::hostPath(std::string_view dosPath) const {
  std::string full(dosPath);
  if (full.size() < 2 || full[1] != ':') {
    if (!full.empty() && (full[0] == '\\' || full[0] == '/'))
      full = currentDirectory_.substr(0, 2) + full;
    else
      full = currentDirectory_ + "\\" + full;
  }
  const char drive = ansiLower(full[0]);
  fs::path result = w16::rootPath() / "dosdevices" / (std::string(1, drive) + ":");
  std::vector<std::string> resolved;
  for (const std::string& part : splitComponents(std::string_view(full).substr(2))) {
    if (part == ".") continue;
    if (part == "..") {
      // A ".." at the top of the drive is dropped, so the path stays at the drive's root.
      if (!resolved.empty()) resolved.pop_back();
      continue;
    }
    resolved.push_back(part);
  }
  for (const std::string& part : resolved) {
    fs::path next = result / part;
    std::error_code error;
    // DOS names ignore case but the host's may not. The exact spelling is tried first, then the
    // directory is searched for a name equal in upper case. Without a match the given spelling
    // stays, which lets createFile and ensureDirectory make new names.
    if (!fs::exists(next, error)) {
      for (const auto& entry : fs::directory_iterator(result, error)) {
        if (ansiUpper(entry.path().filename().string()) == ansiUpper(part)) {
          next = entry.path();
          break;
        }
      }
    }
    result = next;
  }
  return result;
}

std::unique_ptr<HostFile> InterimHost::openFile(std::string_view path, FileAccess access) {
  // Write access also uses "r+b", so a missing file fails and existing contents are kept; emptying
  // a file is left to createFile.
  return openStd(hostPath(path), access == FileAccess::Read ? "rb" : "r+b");
}

std::unique_ptr<HostFile> InterimHost::createFile(std::string_view path) {
  return openStd(hostPath(path), "w+b");
}

bool InterimHost::fileExists(std::string_view pattern) {
  const std::string text(pattern);
  const std::size_t cut = text.find_last_of("\\:");
  const std::string name = cut == std::string::npos ? text : text.substr(cut + 1);
  // Without wildcards a directory counts as existing too, while the pattern search below accepts
  // regular files only.
  if (name.find_first_of("*?") == std::string::npos) {
    std::error_code error;
    return fs::exists(hostPath(text), error);
  }
  const std::string directory = cut == std::string::npos ? std::string() : text.substr(0, cut + 1);
  std::error_code error;
  // A bare pattern searches ".", which hostPath resolves to the current directory. If the
  // directory cannot be read, the loop has no entries and the answer is false.
  for (const auto& entry : fs::directory_iterator(hostPath(directory.empty() ? "." : directory), error))
    if (entry.is_regular_file(error) && dosMatch(name, entry.path().filename().string())) return true;
  return false;
}

bool InterimHost::deleteFile(std::string_view path) {
  std::error_code error;
  return fs::remove(hostPath(path), error);
}

bool InterimHost::changeDirectory(std::string_view path) {
  std::string text = ansiUpper(path);
  // Drops a final backslash, as in "C:\WORK\", but keeps the three characters of "C:\".
  if (text.size() > 3 && text.back() == '\\') text.pop_back();
  std::error_code error;
  // Checked before currentDirectory_ is touched, so a failed change leaves the old directory in
  // force.
  if (!fs::is_directory(hostPath(text), error)) return false;
  if (text.size() < 2 || text[1] != ':') text = (text.starts_with("\\") ? currentDirectory_.substr(0, 2) : currentDirectory_ + "\\") + text;
  if (text.size() == 2) text += '\\';
  currentDirectory_ = text;
  return true;
}

void InterimHost::ensureDirectory(std::string_view path) {
  std::error_code error;
  fs::create_directories(hostPath(path), error);
}

std::string InterimHost::programFile() {
  std::error_code error;
  // The link names the running executable by its host path, which is reachable under drive Z:.
  std::string path = fs::read_symlink("/proc/self/exe", error).string();
  for (char& c : path)
    if (c == '/') c = '\\';
  return "Z:" + path;
}

// Reads the label from the first line of a file in the drive's root; a drive of 0 means the
// current one. A missing or empty file gives no label, and "DISK.1" comes back as "DISK1".
std::optional<std::string> InterimHost::volumeLabel(char drive) {
  const std::string root = (drive ? std::string(1, drive) + ":" : currentDirectory_.substr(0, 2)) + "\\";
  std::ifstream in(hostPath(root) / ".windows-label");
  std::string label;
  if (!in || !std::getline(in, label)) return std::nullopt;
  while (!label.empty() && (label.back() == '\r' || label.back() == '\n')) label.pop_back();
  std::string withoutDots;
  for (char c : label)
    if (c != '.') withoutDots.push_back(c);
  return withoutDots;
}

// Returns a free name without creating the file. The counter keeps running between calls, so two
// calls in a row give different names even if the first file was never made.
std::string InterimHost::tempFileName() {
  std::string directory = profileString("Install", "TempPath", windowsDirectory());
  for (;;) {
    char name[32];
    std::snprintf(name, sizeof name, "\\%08d.TMP", ++tempCounter_);
    const std::string candidate = directory + name;
    if (!fileExists(candidate)) return candidate;
  }
}

std::string InterimHost::environmentVariable(std::string_view name) {
  const char* value = std::getenv(std::string(name).c_str());
  return value ? value : "";
}

// Reads the file anew on each call and returns the first match, comparing section and key without
// regard to case. A missing file or key gives the fallback, but a key with nothing after "=" gives
// an empty text.
std::string InterimHost::profileString(std::string_view section, std::string_view key, std::string_view fallback) {
  std::ifstream in(hostPath(windowsDirectory() + "\\SCRX16.INI"));
  std::string lineText;
  bool inSection = false;
  while (std::getline(in, lineText)) {
    while (!lineText.empty() && (lineText.back() == '\r' || lineText.back() == ' ')) lineText.pop_back();
    if (lineText.starts_with("[")) {
      inSection = ansiUpper(lineText) == "[" + ansiUpper(section) + "]";
      continue;
    }
    const std::size_t equals = lineText.find('=');
    // Spaces before "=" count as part of the key, and the value starts directly after it.
    if (inSection && equals != std::string::npos && ansiUpper(lineText.substr(0, equals)) == ansiUpper(key))
      return lineText.substr(equals + 1);
  }
  return std::string(fallback);
}

int InterimHost::profileInt(std::string_view section, std::string_view key, int fallback) {
  const std::string text = profileString(section, key, "");
  // An empty value counts as missing, while a text that is no number gives 0 through atoi.
  return text.empty() ? fallback : std::atoi(text.c_str());
}

void InterimHost::debugLog(std::string_view text) {
  if (!debugChecked_) {
    // Set before the startup line is written, because that line goes through debugLog again and
    // would otherwise repeat the setup without end.
    debugChecked_ = true;
    debugOn_ = profileInt("Debug", "Debug", 0) != 0;
    debugPath_ = profileString("Debug", "OutputTo", "C:\\DEBUG.DBG");
    if (debugOn_) {
      const std::time_t now = std::time(nullptr);
      std::tm local{};
      localtime_r(&now, &local);
      char line[160];
      std::snprintf(line, sizeof line,
                    "\n\n**** Application Startup - %s (%02d/%02d/%04d %02d:%02d:%02d) ****\n", "Setup",
                    local.tm_mday, local.tm_mon + 1, local.tm_year + 1900, local.tm_hour, local.tm_min,
                    local.tm_sec);
      debugLog(line);
    }
  }
  if (!debugOn_) return;
  // Opened in append mode and closed again for each text, so the log is complete up to the last
  // call even if the program ends abruptly.
  std::ofstream out(hostPath(debugPath_), std::ios::binary | std::ios::app);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

int InterimHost::messageBox(std::string_view text, std::string_view caption, unsigned style) {
  // Until the windowing model answers boxes, the first button of each kind is taken.
  static constexpr int kFirstButton[] = {1, 1, 3, 6, 6, 4};
  // The low four bits of the style select the button set: 0x24 gives 4, a Yes/No box, and so the
  // answer 6 for Yes. Sets beyond the table answer 1.
  const unsigned buttons = style & 0x0F;
  const int answer = buttons < 6 ? kFirstButton[buttons] : 1;
  std::string flat;
  // Line feeds are written as a visible \n to keep the record on one line.
  for (char c : text) flat += c == '\n' ? std::string("\\n") : std::string(1, c);
  w16::transcript::write("messagebox caption='" + std::string(caption) + "' style=" + std::to_string(style) +
                         " text='" + flat + "' -> " + std::to_string(answer));
  return answer;
}

void InterimHost::waitSeconds(int seconds, bool) {
  if (seconds <= 0) return;
  w16::Clock& clock = w16::clock();
  // Seconds are turned into milliseconds, so a wait of 2 moves the clock on by 2000.
  clock.advanceTo(clock.now() + static_cast<w16::Milliseconds>(seconds) * 1000);
}

int InterimHost::winExecWait(std::string_view commandLine, int, bool) {
  // Starting programs comes with the platform's process services; until then a missing program
  // gives the Windows error 2 and any other one 11 (not runnable here).
  const std::string program(commandLine.substr(0, commandLine.find(' ')));
  return fileExists(program) ? 11 : 2;
}

void InterimHost::exitWindows(int mode) {
  // Returns after making the record, so the caller goes on running.
  w16::transcript::write("exitwindows mode=" + std::to_string(mode));
}

bool InterimHost::playWave(std::string_view file, bool) {
  std::string wave(file);
  const std::size_t dot = wave.find_last_of('.');
  const std::size_t slash = wave.find_last_of("\\:");
  // Removes an extension only when the dot comes after the last separator: "DING.MID" becomes
  // "DING.WAV", and "C:\A.B\DING" becomes "C:\A.B\DING.WAV". The result tells only whether that
  // file exists.
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) wave.resize(dot);
  return fileExists(wave + ".WAV");
}

std::string InterimHost::languageText(int baseId) {
  const std::string_view text = resources::LoadString(baseId + languageIndex_);
  // A text missing in the chosen language falls back to the one at baseId itself.
  return std::string(text.empty() ? resources::LoadString(baseId) : text);
}

std::string InterimHost::formatDateTime(std::string_view format) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // struct tm counts years from 1900 and months from 0, while CalendarTime takes the plain values.
  return FormatCalendarTime(format, {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                     local.tm_min, local.tm_sec, local.tm_wday});
}

// Replaces the codes one after another in an upper-case copy of the format, so codes work in
// either case and literal letters come out in upper case. DD.MM.CCYY for 5 March 2024 gives
// 05.03.2024.
std::string FormatCalendarTime(std::string_view format, const CalendarTime& time) {
  static constexpr const char* kDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday",
                                          "Thursday", "Friday", "Saturday"};
  static constexpr const char* kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                            "July",    "August",   "September", "October", "November", "December"};
  auto two = [](int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return std::string(text);
  };
  // The remainder is brought into 0 to 6 even for a negative weekday: -1 gives 6, Saturday.
  const std::string day = kDays[(time.weekday % 7 + 7) % 7];
  // Month 1 gives 12 % 12 = 0 for January, and month 12 gives 23 % 12 = 11 for December.
  const std::string month = kMonths[(time.month + 11) % 12];
  const int d = time.day;
  // 11, 12 and 13 are not listed and so get "th".
  const char* suffix = (d == 1 || d == 21 || d == 31) ? "st" : (d == 2 || d == 22) ? "nd" : (d == 3 || d == 23) ? "rd" : "th";
  std::string text = ansiUpper(format);
  // Longer codes must go first, since DD would otherwise consume half of DDDD. The day codes also
  // come before the month names, because "December" brings in a new D.
  text = replaceAll(text, "DDDD", day);
  text = replaceAll(text, "DDD", day.substr(0, 3));
  text = replaceAll(text, "DD", two(d));
  text = replaceAll(text, "D", std::to_string(d));
  text = replaceAll(text, "MMMM", month);
  text = replaceAll(text, "MMM", month.substr(0, 3));
  text = replaceAll(text, "MM", two(time.month));
  text = replaceAll(text, "CC", two(time.year / 100));
  text = replaceAll(text, "YY", two(time.year % 100));
  text = replaceAll(text, "TT", suffix);
  text = replaceAll(text, "HH", two(time.hour));
  text = replaceAll(text, "XX", two(time.minute));
  text = replaceAll(text, "SS", two(time.second));
  // Noon, hour 12, gives "p" and midnight, hour 0, gives "a"; HH stays on the 24-hour clock.
  text = replaceAll(text, "P", time.hour > 11 ? "p" : "a");
  return text;
}

}  // namespace scrx16
