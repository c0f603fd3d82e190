/*
 * Publishes this process as a small text file in the root's run folder and lists running programs
 * by reading all such files. One Announcement holds the windows and services last given, so each
 * publish writes the full set whichever list changed. A process is identified by its pid and its
 * start time from /proc; runningPrograms checks both and deletes the files of ended processes, so
 * even listing changes the folder.
 */
#include "w16/core/process_registry.h"

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "w16/core/environment.h"
#include "w16/core/root.h"

namespace w16::process {

namespace fs = std::filesystem;

namespace {

// This process's published file, removed again when the process ends normally.
struct Announcement {
  fs::path file;
  std::vector<WindowEntry> windows;
  std::vector<std::string> services;
  ~Announcement() {
    if (!file.empty()) {
      std::error_code ignored;
      fs::remove(file, ignored);
    }
  }
};

Announcement& announcement() {
  static Announcement instance;
  return instance;
}

// Unknown lines are skipped and the order of lines is free; only a missing module line or an
// unreadable file gives false. startTime keeps the caller's value when there is no start line.
bool parseProgramFile(const fs::path& file, RunningProgram& program,
                      unsigned long long& startTime) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::string line;
  bool haveModule = false;
  while (std::getline(in, line)) {
    if (line.rfind("module ", 0) == 0) {
      program.module = line.substr(7);
      haveModule = true;
    } else if (line.rfind("start ", 0) == 0) {
      startTime = std::strtoull(line.c_str() + 6, nullptr, 10);
    } else if (line.rfind("window ", 0) == 0) {
      // The blank after the id ends it and the title is the rest of the line: "window 7 Main View"
      // gives id 7 and the title "Main View".
      const std::size_t blank = line.find(' ', 7);
      if (blank == std::string::npos) continue;
      WindowEntry entry;
      entry.id = static_cast<unsigned>(std::strtoul(line.c_str() + 7, nullptr, 10));
      entry.title = line.substr(blank + 1);
      program.windows.push_back(std::move(entry));
    } else if (line.rfind("service ", 0) == 0) {
      program.services.push_back(line.substr(8));
    }
  }
  return haveModule;
}

// A title or name on one line of the file.
std::string oneLine(std::string text) {
  // A line break in a title would start a new line in the file, which the parser could take for
  // another entry.
  for (char& c : text)
    if (c == '\n' || c == '\r') c = ' ';
  return text;
}

}  // namespace

Result<fs::path> runtimeFolder() {
  auto root = ensureRoot();
  if (!root) return Error{root.error()};
  const fs::path folder = *root / "run";
  std::error_code error;
  // create_directory returns true only when it made the folder, so an existing folder keeps its
  // mode.
  if (fs::create_directory(folder, error)) ::chmod(folder.c_str(), 0700);
  if (error) return Error{"cannot create " + folder.string() + ": " + error.message()};
  return folder;
}

unsigned long long processStartTime(int pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat;
  if (!std::getline(in, stat)) return 0;
  // The command name in parentheses may hold blanks; the fields after it are plain.
  const std::size_t close = stat.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream fields(stat.substr(close + 1));
  std::string field;
  // Field 3 is the state; the start time is field 22.
  for (int index = 3; index <= 22; ++index) {
    if (!(fields >> field)) return 0;
    // A zombie still has a stat line but counts as ended, so it gives 0 like a missing process.
    if (index == 3 && field == "Z") return 0;
  }
  return std::strtoull(field.c_str(), nullptr, 10);
}

bool processAlive(int pid, unsigned long long startTime) {
  if (pid <= 0) return false;
  const unsigned long long actual = processStartTime(pid);
  if (actual == 0) return false;
  return startTime == 0 || actual == startTime;
}

Status publishWindows(std::vector<WindowEntry> windows) {
  announcement().windows = std::move(windows);
  return publishThisProgram();
}

Status publishServices(std::vector<std::string> services) {
  announcement().services = std::move(services);
  return publishThisProgram();
}

Status publishThisProgram() {
  const auto& windows = announcement().windows;
  auto folder = runtimeFolder();
  if (!folder) return Error{folder.error()};
  const int pid = static_cast<int>(::getpid());
  const fs::path file = *folder / (std::to_string(pid) + ".proc");
  // The text is written under a temporary name and renamed over the old file, so readers find
  // either the old or the new contents whole. The ending .new also keeps runningPrograms from
  // reading the unfinished file.
  const fs::path temporary = *folder / (std::to_string(pid) + ".proc.new");
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << "module " << thisModuleName() << "\n";
    out << "start " << processStartTime(pid) << "\n";
    for (const auto& window : windows)
      out << "window " << window.id << " " << oneLine(window.title) << "\n";
    for (const auto& service : announcement().services)
      out << "service " << oneLine(service) << "\n";
    if (!out) return Error{"cannot write " + temporary.string()};
  }
  std::error_code error;
  fs::rename(temporary, file, error);
  if (error) return Error{"cannot write " + file.string() + ": " + error.message()};
  auto& published = announcement();
  // The path differs on the first publish and after a change of root; the old file goes only once
  // the new one is in place.
  if (published.file != file) {
    if (!published.file.empty()) fs::remove(published.file, error);
    published.file = file;
  }
  return success();
}

std::vector<RunningProgram> runningPrograms() {
  std::vector<RunningProgram> programs;
  auto folder = runtimeFolder();
  if (!folder) return programs;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(*folder, error)) {
    const fs::path& path = entry.path();
    if (path.extension() != ".proc") continue;
    RunningProgram program;
    // The pid is taken from the file name, so 1234.proc gives 1234; a stem that is no number gives
    // 0, which counts as not alive below.
    program.pid = std::atoi(path.stem().c_str());
    unsigned long long startTime = 0;
    // An unreadable file or one without a module line is passed over, not deleted.
    if (!parseProgramFile(path, program, startTime)) continue;
    if (!processAlive(program.pid, startTime)) {
      std::error_code ignored;
      fs::remove(path, ignored);
      fs::remove(*folder / (std::to_string(program.pid) + ".sock"), ignored);
      continue;
    }
    programs.push_back(std::move(program));
  }
  return programs;
}

}  // namespace w16::process
