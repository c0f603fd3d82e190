/*
 * Appends text to an optional log file, opening and closing it for each entry. Entries go through
 * current(), which fills the shared settings on first use, from the profile or from built-in
 * values while no string table is installed, and keeps them until ResetDebugLog. DebugLog puts a
 * start-up line before the first entry; append() switches the log off when the file cannot be
 * opened or is protected. Scripts must therefore be registered with ProtectFromDebugLog before an
 * entry could reach them.
 */
#include "setupsupport/debug_log.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "setupsupport/date_time.h"
#include "setupsupport/message_box.h"
#include "setupsupport/profile_access.h"
#include "setupsupport/string_table.h"
#include "w16/core/dos_path.h"
#include "w16/core/files.h"

namespace setupsupport {

namespace {

constexpr const char* kDefaultPath = "C:\\DEBUG.DBG";
constexpr std::size_t kMaxPath = 80;

struct Settings {
  bool on = false;
  std::string path;
  std::string title;
  bool started = false;  // the start-up line is written
};

std::optional<Settings>& settings() {
  static std::optional<Settings> instance;
  return instance;
}

std::vector<std::filesystem::path>& protectedFiles() {
  static std::vector<std::filesystem::path> files;
  return files;
}

// equivalent() needs files that exist; comparing the weakly canonical paths also matches two
// spellings of a file not created yet. An error in that second step counts as different.
bool sameFile(const std::filesystem::path& first, const std::filesystem::path& second) {
  std::error_code error;
  if (std::filesystem::equivalent(first, second, error) && !error) return true;
  const auto a = std::filesystem::weakly_canonical(first, error);
  if (error) return false;
  const auto b = std::filesystem::weakly_canonical(second, error);
  return !error && a == b;
}

bool isProtected(const std::filesystem::path& log) {
  for (const auto& file : protectedFiles())
    if (sameFile(log, file)) return true;
  return false;
}

Settings& current() {
  auto& s = settings();
  if (!s) {
    // Engaged before the profile is read, so a log call made during those reads finds a
    // switched-off log instead of filling the settings again.
    s = Settings{};
    if (HaveStringTable()) {
      s->on = ReadProgramProfileInt("Debug", "Debug", 0) != 0;
      s->path = ReadProgramProfileString("Debug", "OutputTo", kDefaultPath, kMaxPath);
      s->title = LoadString(kProgramTitleId);
    } else {
      s->on = true;
      s->path = kDefaultPath;
      s->title = "GlobalStart";
    }
  }
  return *s;
}

// Opened for writing at its end, or created when it is not there yet (never truncated).
w16::HFILE openForAppending(const std::string& path) {
  const auto host = w16::resolveDosPath(path);
  if (!host || isProtected(*host)) return w16::HFILE_ERROR;
  std::error_code error;
  // _lcreat would empty an existing file, so it is used only when there is none.
  const w16::HFILE file = std::filesystem::exists(*host, error) ? w16::_lopen(path, w16::OF_WRITE)
                                                                : w16::_lcreat(path, 0);
  if (file != w16::HFILE_ERROR && w16::_llseek(file, 0, 2) == w16::HFILE_ERROR) {
    w16::_lclose(file);
    return w16::HFILE_ERROR;
  }
  return file;
}

void append(Settings& s, std::string_view text) {
  const w16::HFILE file = openForAppending(s.path);
  if (file == w16::HFILE_ERROR) {
    // Said once: a log that cannot be written (a folder, a missing drive, a running script)
    // would otherwise ask once per line. The program goes on without it.
    s.on = false;
    FrameworkMessageBox("Failed to open debug file for writing");
    return;
  }
  // A zero-byte _lwrite sets the end of the file instead of writing, so empty text makes no call,
  // though the file is still created.
  if (!text.empty()) (void)w16::_lwrite(file, text.data(), text.size());
  w16::_lclose(file);
}

}  // namespace

bool DebugLogEnabled() { return current().on; }

void DebugLog(std::string_view text) {
  Settings& s = current();
  if (!s.on) return;
  if (!s.started) {
    s.started = true;
    char line[512];
    std::snprintf(line, sizeof line, "\n\n**** Application Startup - %s (%s %s) ****\n",
                  s.title.c_str(), DateText().c_str(), TimeText(true).c_str());
    append(s, line);
    // append() may have just switched the log off; without this test the entry would fail again
    // and show a second message box.
    if (!s.on) return;
  }
  append(s, text);
}

void ProtectFromDebugLog(std::string_view dosPath) {
  if (auto host = w16::resolveDosPath(dosPath)) protectedFiles().push_back(*host);
}

void DebugLogNumber(long value) { DebugLog(std::to_string(value)); }

void DebugLogDump(const void* bytes, std::size_t length) {
  if (DebugLogEnabled()) DebugLog(DebugDumpText(bytes, length));
}

std::string DebugDumpText(const void* bytes, std::size_t length) {
  const auto* data = static_cast<const unsigned char*>(bytes);
  std::string text;
  char entry[16];
  for (std::size_t i = 0; i < length; ++i) {
    if (data[i] >= 32)
      std::snprintf(entry, sizeof entry, "%3d %c  ", data[i], data[i]);
    else
      std::snprintf(entry, sizeof entry, "%3d .  ", data[i]);
    text += entry;
    // Ends a line after every twelfth byte and after the last one: 13 bytes give lines of 12 and
    // 1, while 12 bytes give a single line end.
    if (i % 12 == 11 || i + 1 == length) text += "\r\n";
  }
  return text;
}

// Clears the protected files too, so scripts must be registered again afterwards.
void ResetDebugLog() {
  settings().reset();
  protectedFiles().clear();
}

}  // namespace setupsupport
