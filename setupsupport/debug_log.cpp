#include "setupsupport/debug_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <optional>
#include <string>

#include "setupsupport/date_time.h"
#include "setupsupport/message_box.h"
#include "setupsupport/profile_access.h"
#include "setupsupport/string_table.h"
#include "w16/core/dos_path.h"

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

Settings& current() {
  auto& s = settings();
  if (!s) {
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

void append(const Settings& s, std::string_view text) {
  int fd = -1;
  if (auto host = w16::resolveDosPath(s.path))
    fd = ::open(host->c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) {
    FrameworkMessageBox("Failed to open debug file for writing");
    return;
  }
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
    if (written <= 0) break;
    done += static_cast<std::size_t>(written);
  }
  ::close(fd);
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
  }
  append(s, text);
}

void DebugLogNumber(long value) { DebugLog(std::to_string(value)); }

void DebugLogDump(const void* bytes, std::size_t length) {
  if (!DebugLogEnabled()) return;
  const auto* data = static_cast<const unsigned char*>(bytes);
  std::string text;
  char entry[16];
  for (std::size_t i = 0; i < length; ++i) {
    if (data[i] >= 32)
      std::snprintf(entry, sizeof entry, "%3d %c  ", data[i], data[i]);
    else
      std::snprintf(entry, sizeof entry, "%3d .  ", data[i]);
    text += entry;
    if (i % 12 == 11 || i + 1 == length) text += "\r\n";
  }
  DebugLog(text);
}

void ResetDebugLog() { settings().reset(); }

}  // namespace setupsupport
