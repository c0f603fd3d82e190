/*
 * Works out the four directories of the installation. PrepareBootstrapPaths makes the program's
 * own directory current, which lets the later steps open the disk's files by bare name, then
 * creates the work and program directories under the Windows directory.
 */
#include "setup/bootstrap_paths.h"

#include "setupsupport/files.h"
#include "setupsupport/text.h"
#include "w16/core/environment.h"
#include "w16/core/files.h"

namespace setup {

namespace {

// The module file name is read into a buffer of 129 characters.
constexpr std::size_t kModuleNameLength = 128;

// Windows directory + name, created when missing, with its backslash.
std::string makeDirectory(std::string_view name) {
  const std::string path =
      setupsupport::AppendBackslash(setupsupport::WindowsDirectory()) + std::string(name);
  // An existing directory makes this fail too, which leaves the path just as usable.
  w16::_mkdir(path);
  return path + "\\";
}

}  // namespace

std::string SourceDirectoryOf(std::string_view moduleFileName) {
  std::string directory = setupsupport::UpperCase(moduleFileName.substr(0, kModuleNameLength));
  const std::size_t slash = directory.rfind('\\');
  if (slash != std::string::npos) directory.resize(slash);
  // "A:\SETUP.EXE" is cut to "A:", which would mean the drive's current directory, not its root.
  if (directory.size() == 2 && directory[1] == ':') directory += '\\';
  return directory;
}

std::string System32Form(std::string_view systemDirectory) {
  std::string path = setupsupport::AppendBackslash(systemDirectory);
  // The backslash was appended first, so one is removed here whether or not the argument had it.
  path.pop_back();
  return path + "32\\";
}

BootstrapPaths PrepareBootstrapPaths() {
  BootstrapPaths paths;
  paths.source = SourceDirectoryOf(w16::GetModuleFileName());
  setupsupport::ChangeDirectory(paths.source);
  paths.work = makeDirectory("TEMP");
  paths.program = makeDirectory("TAMBRIX");
  paths.system = setupsupport::AppendBackslash(setupsupport::SystemDirectory());
  return paths;
}

}  // namespace setup
