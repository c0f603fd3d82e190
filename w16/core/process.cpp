/*
 * Starts host executables from DOS command lines and tells which programs still run, from two
 * sources: a table of the children this process spawned and the registry's list of programs on the
 * root. WinExec and GetModuleHandle append to the tables in Handles and give out base plus index
 * as the handle, which GetModuleUsage turns back into an entry. Entries are never removed, so a
 * handle keeps its meaning for the life of the process. Ended children are reaped when
 * GetModuleUsage or otherProgramsRunning asks about them.
 */
#include "w16/core/process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

#include "w16/core/ansi_text.h"
#include "w16/core/dos_path.h"
#include "w16/core/process_paths.h"
#include "w16/core/process_registry.h"

extern char** environ;

namespace w16 {

namespace fs = std::filesystem;

namespace {

// The two ranges, 0x2000 to 0x5FFF and 0x6000 to 0x9FFF, do not overlap, so the value alone tells
// an instance handle from a module handle, and both lie above the error results.
constexpr unsigned kFirstInstanceHandle = 0x2000;
constexpr unsigned kFirstModuleHandle = 0x6000;
constexpr unsigned kHandleRange = 0x4000;

// The pid and start time together name one process even after the pid is reused; ended is set once
// and never cleared.
struct StartedInstance {
  int pid = 0;
  unsigned long long startTime = 0;
  std::string module;
  bool ended = false;
};

struct Handles {
  std::vector<StartedInstance> instances;
  std::vector<std::string> modules;
};

Handles& handles() {
  static Handles instance;
  return instance;
}

bool hasExtension(std::string_view name, std::string_view extension) {
  return name.size() >= extension.size() &&
         equalsNoCase(name.substr(name.size() - extension.size()), extension);
}

// A DOS program file (.EXE, .COM) that is a native executable image or script but lost its
// execute bit on the way (copied by a setup program, say) is made executable for its owner:
// on DOS the extension is what makes a file a program.
bool makeProgramExecutable(const fs::path& file) {
  const std::string name = file.filename().string();
  if (!hasExtension(name, ".EXE") && !hasExtension(name, ".COM")) return false;
  char magic[4] = {};
  std::ifstream in(file, std::ios::binary);
  in.read(magic, sizeof magic);
  // The literal is split because a hex escape takes in every hex digit that follows, so the E of
  // ELF would join \x7F.
  const bool image = in.gcount() == 4 && std::memcmp(magic,
                                                     "\x7F"
                                                     "ELF",
                                                     4) == 0;
  const bool script = in.gcount() >= 2 && magic[0] == '#' && magic[1] == '!';
  if (!image && !script) return false;
  struct stat status {};
  if (::stat(file.c_str(), &status) != 0) return false;
  return ::chmod(file.c_str(), status.st_mode | S_IXUSR) == 0;
}

bool instanceRunning(StartedInstance& instance) {
  if (instance.ended) return false;
  int status = 0;
  // WNOHANG makes waitpid return 0 at once while the child runs. ECHILD means the child cannot be
  // waited for here, for instance because it was already reaped elsewhere, so the pid and start
  // time decide instead.
  const pid_t reaped = ::waitpid(instance.pid, &status, WNOHANG);
  if (reaped == instance.pid || (reaped < 0 && errno == ECHILD)) {
    if (reaped == instance.pid || !process::processAlive(instance.pid, instance.startTime))
      instance.ended = true;
  }
  return !instance.ended;
}

// An exceptPid of 0 leaves no program out, as listed pids are above 0.
int usageOfModule(const std::string& module, int exceptPid) {
  int count = 0;
  for (const auto& program : process::runningPrograms())
    if (program.module == module && program.pid != exceptPid) ++count;
  return count;
}

}  // namespace

unsigned WinExec(std::string_view commandLine, int show) {
  const std::size_t blank = commandLine.find(' ');
  const std::string_view program = commandLine.substr(0, blank);
  const auto file = process::findProgram(program);
  if (!file) return kWinExecFileNotFound;
  if (::access(file->c_str(), X_OK) != 0 && !makeProgramExecutable(*file))
    return kWinExecNotExecutable;

  std::vector<std::string> arguments{file->string()};
  // A tail of A, two blanks and B becomes the arguments "A", "" and "B", so joining them with
  // single blanks restores it.
  if (blank != std::string_view::npos)
    for (auto& word : splitText(commandLine.substr(blank + 1), ' '))
      arguments.push_back(std::move(word));
  std::vector<char*> argv;
  // These pointers lead into the strings of arguments, which must stay unchanged until the spawn.
  for (auto& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);

  // The child learns its show command and its own module file (as a DOS path) from these.
  std::vector<std::string> environment;
  // Inherited values of both variables are dropped, since this process may itself have been
  // started by WinExec and a name must not occur twice.
  for (char** entry = environ; *entry != nullptr; ++entry)
    if (std::strncmp(*entry, "W16_CMDSHOW=", 12) != 0 &&
        std::strncmp(*entry, "W16_MODULE=", 11) != 0)
      environment.emplace_back(*entry);
  environment.push_back("W16_CMDSHOW=" + std::to_string(show));
  // Without a DOS path the variable stays absent, and the parent's module is not passed on in its
  // place.
  if (const std::string module = toDosPath(*file); !module.empty())
    environment.push_back("W16_MODULE=" + module);
  std::vector<char*> envp;
  for (auto& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);

  // The program starts in the host folder of this program's current DOS directory, so that it
  // sees the same current directory.
  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  if (auto folder = resolveDosPath(currentDirectory()))
    ::posix_spawn_file_actions_addchdir_np(&actions, folder->c_str());
  pid_t pid = 0;
  const int error = ::posix_spawn(&pid, file->c_str(), &actions, nullptr, argv.data(), envp.data());
  ::posix_spawn_file_actions_destroy(&actions);
  if (error == ENOENT) return kWinExecFileNotFound;
  if (error != 0) return kWinExecNotExecutable;

  auto& table = handles().instances;
  table.push_back({static_cast<int>(pid), process::processStartTime(pid),
                   process::moduleNameOf(file->filename().string()), false});
  // The first program started gets 0x2000, the second 0x2001.
  return kFirstInstanceHandle + static_cast<unsigned>(table.size() - 1);
}

int GetModuleUsage(unsigned handle) {
  auto& table = handles();
  if (handle >= kFirstInstanceHandle && handle < kFirstInstanceHandle + kHandleRange) {
    const std::size_t index = handle - kFirstInstanceHandle;
    if (index >= table.instances.size()) return 0;
    StartedInstance& instance = table.instances[index];
    const bool running = instanceRunning(instance);
    // The child is counted through waitpid and left out of the registry count, so it counts once
    // whether or not it has published itself.
    return (running ? 1 : 0) + usageOfModule(instance.module, instance.pid);
  }
  if (handle >= kFirstModuleHandle && handle < kFirstModuleHandle + kHandleRange) {
    const std::size_t index = handle - kFirstModuleHandle;
    if (index >= table.modules.size()) return 0;
    return usageOfModule(table.modules[index], 0);
  }
  return 0;
}

unsigned GetModuleHandle(std::string_view moduleName) {
  const std::string module = process::moduleNameOf(moduleName);
  if (module.empty() || usageOfModule(module, 0) == 0) return 0;
  auto& modules = handles().modules;
  // A name seen before gets its old handle again, even if all its programs ended in between.
  for (std::size_t i = 0; i < modules.size(); ++i)
    if (modules[i] == module) return kFirstModuleHandle + static_cast<unsigned>(i);
  if (modules.size() >= kHandleRange) return 0;
  modules.push_back(module);
  return kFirstModuleHandle + static_cast<unsigned>(modules.size() - 1);
}

bool otherProgramsRunning() {
  for (StartedInstance& instance : handles().instances)
    if (instanceRunning(instance)) return true;
  const int self = static_cast<int>(::getpid());
  for (const auto& program : process::runningPrograms())
    if (program.pid != self) return true;
  return false;
}

void registerThisProgram() { (void)process::publishThisProgram(); }

std::string commandLineFromArguments(int argc, const char* const* argv) {
  std::string line;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) line.push_back(' ');
    line.append(argv[i]);
  }
  return line;
}

int startupShowCommand() {
  const char* text = std::getenv("W16_CMDSHOW");
  // An unset or empty variable gives the default; text that does not start with a number gives 0,
  // which is SW_HIDE.
  return text != nullptr && *text != '\0' ? std::atoi(text) : SW_SHOWNORMAL;
}

}  // namespace w16
