/*
 * Starts a program on a test root, waits until the setup modules have ended and gathers their
 * transcripts. runOnRoot goes through the shell and gets an exit status, while startAsItem uses
 * WinExec and leaves the status at -1. Both build the variables with runEnvironment: runOnRoot
 * writes them into the command line and sets just the root in this process, startAsItem sets them
 * all here for the child to inherit. Text reading, CRC names and time stripping for the golden
 * comparisons live here too.
 */
#include "tests/setup/program_run.h"

#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>
#include <utility>

#include "tests/scripts/drive_listing.h"
#include "w16/core/process.h"
#include "w16/core/root.h"

namespace installer::testing {

namespace fs = std::filesystem;

namespace {

using Environment = std::vector<std::pair<std::string, std::string>>;

// Inside single quotes the shell takes everything literally except the quote itself, which is
// closed, escaped and reopened: it's becomes 'it'\''s'.
std::string shellQuote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// The command line split at every single blank, as WinExec passes it.
std::vector<std::string> words(const std::string& commandLine) {
  // Starting with one empty word keeps back() and the caller's front() valid even for an empty
  // line. Two blanks in a row give an empty argument between them.
  std::vector<std::string> result(1);
  for (char c : commandLine) {
    if (c == ' ')
      result.emplace_back();
    else
      result.back().push_back(c);
  }
  return result;
}

// "A:\SETUP.EXE" as the host path through the root's drive link, which the program then reads
// back as its DOS module file name.
fs::path throughDriveLink(const fs::path& root, const std::string& dosPath) {
  // "A:\SETUP.EXE" gives drive "a" and rest "SETUP.EXE", so the path ends in
  // dosdevices/a:/SETUP.EXE. The path has to begin with letter, colon and backslash, since three
  // characters are cut unchecked.
  const std::string drive(1, static_cast<char>(std::tolower(dosPath.at(0))));
  std::string rest = dosPath.substr(3);
  for (char& c : rest)
    if (c == '\\') c = '/';
  return root / "dosdevices" / (drive + ":") / rest;
}

fs::path transcriptOf(const fs::path& root, const char* module) {
  return root / (std::string("transcript.") + module);
}

// What every program of a run sees; the transcripts of an earlier run are removed.
Environment runEnvironment(const fs::path& root, const std::map<std::string, fs::path>& answers) {
  // W16_ROOT must stay the first entry: runOnRoot picks it out with front().
  Environment environment = {{"W16_ROOT", root.string()},
                             {"W16_UI", "headless"},
                             {"W16_CLOCK", "virtual"},
                             {"W16_LOCALTIME", "1998-03-21 14:05:09"}};
  for (const char* module : kModules) {
    fs::remove(transcriptOf(root, module));
    environment.emplace_back(std::string("W16_TRANSCRIPT_") + module,
                             transcriptOf(root, module).string());
    const auto script = answers.find(module);
    // A module without answers gets an empty script, which also overrides a value inherited from
    // the caller's environment.
    environment.emplace_back(std::string("W16_UI_SCRIPT_") + module,
                             script != answers.end() ? script->second.string() : "/dev/null");
  }
  return environment;
}

// Sets the variables for as long as it lives.
class EnvironmentScope {
 public:
  explicit EnvironmentScope(const Environment& environment) {
    for (const auto& [name, value] : environment) {
      const char* old = std::getenv(name.c_str());
      // The old value is copied before setenv replaces it. nullopt records that the variable was
      // not set, which differs from set but empty and is undone with unsetenv.
      saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
      ::setenv(name.c_str(), value.c_str(), 1);
    }
  }
  ~EnvironmentScope() {
    for (const auto& [name, value] : saved_) {
      if (value)
        ::setenv(name.c_str(), value->c_str(), 1);
      else
        ::unsetenv(name.c_str());
    }
  }
  // A copy would restore the old values a second time, at the end of its own life.
  EnvironmentScope(const EnvironmentScope&) = delete;
  EnvironmentScope& operator=(const EnvironmentScope&) = delete;

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// The setup programs announce themselves in the root; wait until none of them is left (a
// Program Manager of the root goes on serving).
bool waitForPrograms(unsigned instance = 0) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  const auto anyRuns = [instance] {
    // Instance 0 means that no particular program is awaited. Otherwise the started program counts
    // too, even if it is not one of kModules.
    if (instance != 0 && w16::GetModuleUsage(instance) > 0) return true;
    for (const char* module : kModules)
      if (w16::GetModuleHandle(module) != 0) return true;
    return false;
  };
  bool ended = false;
  // The programs are asked before the clock is, so there is at least one poll, and the result is
  // that of the last poll.
  while (!(ended = !anyRuns()) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  return ended;
}

void collectTranscripts(const fs::path& root, ProgramRun& run) {
  // A module that wrote nothing gets no entry, so callers can tell it from one with an empty
  // transcript.
  for (const char* module : kModules)
    if (fs::exists(transcriptOf(root, module)))
      run.transcripts[module] = readText(transcriptOf(root, module));
}

}  // namespace

std::string readText(const fs::path& path) {
  // Binary mode keeps CR LF as it is in the file. A file that can't be opened reads as empty text.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  if (in) text << in.rdbuf();
  return text.str();
}

const std::map<std::string, fs::path>& builtPrograms() {
  static const std::map<std::string, fs::path> programs = {
      {"setup", fs::path(DISK_PROGRAMS) / "setup"},
      {"scrx16", fs::path(DISK_PROGRAMS) / "scrx16"},
      {"unsetup", fs::path(DISK_PROGRAMS) / "unsetup"},
      {"progman", fs::path(DISK_PROGRAMS) / "progman"}};
  return programs;
}

std::map<std::uint32_t, std::string> namesOfFiles(const std::map<std::string, fs::path>& files) {
  // The same programs are named in every case of a run; reading them once is enough.
  static std::map<std::map<std::string, fs::path>, std::map<std::uint32_t, std::string>> known;
  if (const auto found = known.find(files); found != known.end()) return found->second;
  // The reference stays valid because std::map does not move its elements. The key is the set of
  // names and paths, so a file changed later in the same process keeps its old CRC.
  std::map<std::uint32_t, std::string>& names = known[files];
  for (const auto& [name, path] : files) names[scrx16::testing::fileCrc32(path)] = name;
  return names;
}

// The first nine characters of a longer line give way to a fixed marker of the same width; lines
// of up to nine characters stay. The last line gains a line end if it had none.
std::string withoutTimes(const std::string& transcript) {
  std::istringstream lines(transcript);
  std::string result;
  for (std::string line; std::getline(lines, line);)
    result += (line.size() > 9 ? "       * " + line.substr(9) : line) + "\n";
  return result;
}

ProgramRun runOnRoot(const fs::path& root, const std::string& commandLine,
                     const std::map<std::string, fs::path>& answers,
                     std::optional<std::uint64_t> fileSizeLimit) {
  const std::vector<std::string> parts = words(commandLine);
  const Environment environment = runEnvironment(root, answers);
  // The finished line reads: cd to drive_c, env with the variables, the quoted program path, the
  // quoted arguments, and error output discarded.
  std::string command = "cd " + shellQuote((root / "drive_c").string()) + " && env";
  for (const auto& [name, value] : environment) command += " " + name + "=" + shellQuote(value);
  command += " " + shellQuote(throughDriveLink(root, parts.front()).string());
  for (std::size_t i = 1; i < parts.size(); ++i) command += " " + shellQuote(parts[i]);
  command += " 2>/dev/null";

  // The limit is inherited by the run; a write beyond it then fails instead of ending it.
  struct rlimit previousLimit {};
  ::getrlimit(RLIMIT_FSIZE, &previousLimit);
  if (fileSizeLimit) {
    // An ignored signal stays ignored across exec, which a handler would not.
    std::signal(SIGXFSZ, SIG_IGN);
    // Lowering just the soft limit and keeping the hard one lets the old value be put back
    // afterwards.
    const struct rlimit limit = {*fileSizeLimit, previousLimit.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  {
    // The drive links the program is started through.
    const EnvironmentScope rootOnly({environment.front()});
    (void)w16::ensureRoot();
  }
  const int status = std::system(command.c_str());
  // The limit binds this test process as well, so it is lifted before anything here writes again.
  if (fileSizeLimit) {
    ::setrlimit(RLIMIT_FSIZE, &previousLimit);
    std::signal(SIGXFSZ, SIG_DFL);
  }
  ProgramRun run;
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  {
    // The variables in the command line reached just the child; the module queries run in this
    // process and need the root set here.
    const EnvironmentScope rootOnly({environment.front()});
    run.finished = waitForPrograms();
  }
  collectTranscripts(root, run);
  return run;
}

ProgramRun startAsItem(const fs::path& root, const std::string& commandLine,
                       const std::map<std::string, fs::path>& answers) {
  ProgramRun run;
  {
    const EnvironmentScope scope(runEnvironment(root, answers));
    const unsigned instance = w16::WinExec(commandLine, w16::SW_SHOW);
    // WinExec reports errors as values below 32, so there is no instance to wait for then. The
    // scope has to span the wait, as the queries use the same root.
    run.finished = instance >= 32 && waitForPrograms(instance);
  }
  collectTranscripts(root, run);
  return run;
}

}  // namespace installer::testing
