/*
 * Carries the installation through two tables of copy steps with the choice and copy of an
 * interpreter between them, then checks for the decompression library and starts the interpreter.
 * Run chains the stages through one result, where the first value other than 0 skips the rest. The
 * stages share interpreter_, which chooseInterpreter must fill before the later ones use it, and
 * outcome_, whose currentFile follows the work. Source names have no directory, so the disk's
 * directory must stay current until startInterpreter changes it.
 */
#include "setup/bootstrap_installer.h"

#include <string_view>
#include <utility>

#include "setup/copy_if_newer.h"
#include "setupsupport/environment_info.h"
#include "setupsupport/files.h"
#include "setupsupport/text.h"
#include "w16/core/process.h"

namespace setup {

namespace {

enum class Folder { Work, Program, System, System32IfNeeded };
enum class Condition { SourceExists, SourceWithoutTarget, Always };
enum class Routine { CopyIfNewer, PlainCopy, ExpandCopy };
// An ignored failure lets the loop go on. If LZ32.DLL is then missing, checkLibrary still stops
// the run when the 32-bit interpreter was chosen.
enum class Failure { Ends, Ignored };

// One row of a table. runCopySteps joins the folder's path and the target name without a
// separator, so the paths must end with a backslash.
struct CopyStep {
  std::string_view source;
  Folder folder;
  std::string_view target;
  Condition condition;
  Routine routine;
  Failure failure;
};

// Steps 1 to 3, before the interpreter. LZEXPAND.DLL is copied plainly: it is the library
// that expands.
constexpr CopyStep kBeforeInterpreter[] = {
    {"UNSETUP.EX_", Folder::Program, "UNSETUP.EXE", Condition::SourceExists, Routine::CopyIfNewer,
     Failure::Ends},
    {"LZEXPAND.DLL", Folder::System, "LZEXPAND.DLL", Condition::SourceWithoutTarget,
     Routine::PlainCopy, Failure::Ends},
    {"LZ32.DL_", Folder::System32IfNeeded, "LZ32.DLL", Condition::SourceWithoutTarget,
     Routine::ExpandCopy, Failure::Ignored},
};

// Steps 5 to 11, after it. A disk without CLEANUP.EXE skips its step, as the other optional
// files' steps are skipped.
constexpr CopyStep kAfterInterpreter[] = {
    {"SETUP.SCR", Folder::Work, "SETUP.SCR", Condition::Always, Routine::ExpandCopy, Failure::Ends},
    {"CLEANUP.EXE", Folder::Program, "CLEANUP.EXE", Condition::SourceExists, Routine::ExpandCopy,
     Failure::Ends},
    {"CTL3DV2.DL_", Folder::System, "CTL3DV2.DLL", Condition::SourceWithoutTarget,
     Routine::ExpandCopy, Failure::Ends},
    {"CTL3D32.DL_", Folder::System32IfNeeded, "CTL3D32.DLL", Condition::SourceWithoutTarget,
     Routine::ExpandCopy, Failure::Ends},
    {"REGSVR.EX_", Folder::System, "REGSVR.EXE", Condition::SourceWithoutTarget,
     Routine::ExpandCopy, Failure::Ends},
    {"REGSVR32.EX_", Folder::System32IfNeeded, "REGSVR32.EXE", Condition::SourceWithoutTarget,
     Routine::ExpandCopy, Failure::Ends},
    {"BATHOST.PIF", Folder::Work, "BATHOST.PIF", Condition::SourceExists, Routine::ExpandCopy,
     Failure::Ends},
};

constexpr std::string_view kInterpreter16 = "SCRX16.EX_";
constexpr std::string_view kInterpreter32 = "SCRX32.EX_";
constexpr int kWindows95 = 395;

bool applies(const CopyStep& step, const std::string& target) {
  using setupsupport::FileExists;
  switch (step.condition) {
    case Condition::SourceExists:
      return FileExists(step.source);
    // A library already in place is left alone, whatever its age.
    case Condition::SourceWithoutTarget:
      return FileExists(step.source) && !FileExists(target);
    // The copy is tried without looking for the source, so a missing script goes to ExpandCopy
    // rather than being skipped.
    case Condition::Always:
      break;
  }
  return true;
}

int copyWith(Routine routine, std::string_view source, std::string_view target) {
  switch (routine) {
    case Routine::CopyIfNewer:
      return CopyIfNewer(source, target);
    case Routine::PlainCopy:
      return setupsupport::PlainCopy(source, target);
    case Routine::ExpandCopy:
      break;
  }
  return setupsupport::ExpandCopy(source, target);
}

}  // namespace

BootstrapInstaller::BootstrapInstaller(BootstrapPaths paths, std::string arguments)
    : paths_(std::move(paths)), arguments_(std::move(arguments)) {}

BootstrapOutcome BootstrapInstaller::Run() {
  outcome_ = {};
  int result = runCopySteps(kBeforeInterpreter);
  if (result == 0) result = chooseInterpreter();
  // With no interpreter file on the disk, one already installed is kept: a source that cannot be
  // opened never counts as newer, and the result is 0.
  if (result == 0) result = CopyIfNewer(interpreter_.source, interpreter_.target);
  if (result == 0) result = runCopySteps(kAfterInterpreter);
  if (result == 0) result = checkLibrary();
  if (result == 0) result = startInterpreter();
  outcome_.result = result;
  return outcome_;
}

// The 32-bit libraries go to SYSTEM32 on Windows NT when the disk carries the 32-bit
// interpreter.
std::string BootstrapInstaller::system32IfNeeded() const {
  // Both tests must hold for "C:\WINDOWS\SYSTEM\" to become "C:\WINDOWS\SYSTEM32\"; otherwise the
  // path stays as it is.
  return setupsupport::FileExists(kInterpreter32) && setupsupport::IsWindowsNT()
             ? System32Form(paths_.system)
             : paths_.system;
}

int BootstrapInstaller::runCopySteps(const auto& steps) {
  for (const CopyStep& step : steps) {
    outcome_.currentFile = std::string(step.source);
    std::string folder;
    switch (step.folder) {
      case Folder::Work:
        folder = paths_.work;
        break;
      case Folder::Program:
        folder = paths_.program;
        break;
      case Folder::System:
        folder = paths_.system;
        break;
      case Folder::System32IfNeeded:
        folder = system32IfNeeded();
        break;
    }
    const std::string target = folder + std::string(step.target);
    if (!applies(step, target)) continue;
    const int result = copyWith(step.routine, step.source, target);
    if (result != 0 && step.failure == Failure::Ends) return result;
  }
  return 0;
}

// Step 4: the 32-bit interpreter on Windows 95 and NT when the disk has it, else the 16-bit
// one; a disk with only the 32-bit one cannot install on Windows 3.x.
int BootstrapInstaller::chooseInterpreter() {
  const bool has32 = setupsupport::FileExists(kInterpreter32);
  const bool later = setupsupport::WindowsVersion() == kWindows95 || setupsupport::IsWindowsNT();
  if (later && has32) {
    interpreter_ = {std::string(kInterpreter32), paths_.program + "SCRX32.EXE", 32};
  } else {
    interpreter_ = {std::string(kInterpreter16), paths_.program + "SCRX16.EXE", 16};
  }
  outcome_.currentFile = interpreter_.source;
  if (!later && has32 && !setupsupport::FileExists(kInterpreter16)) return kOnly32BitInterpreter;
  return 0;
}

// Step 12: the interpreter needs its decompression library in place.
int BootstrapInstaller::checkLibrary() {
  // These folders must match the copy tables: LZEXPAND.DLL goes to the system directory, LZ32.DLL
  // to the one system32IfNeeded gives.
  const std::string library =
      interpreter_.width == 16 ? paths_.system + "LZEXPAND.DLL" : system32IfNeeded() + "LZ32.DLL";
  if (setupsupport::FileExists(library)) return 0;
  outcome_.currentFile = library;
  return kLibraryMissing;
}

// Step 13: the interpreter runs the script from the work directory, with the disk's directory
// behind /DIR: and SETUP's own arguments as they came.
int BootstrapInstaller::startInterpreter() {
  // Read before the change to the work directory, or /DIR: would name that directory instead of
  // the disk's.
  const std::string source = setupsupport::GetCurrentDir(129);
  setupsupport::ChangeDirectory(paths_.work);
  std::string commandLine =
      setupsupport::UpperCase(interpreter_.target + " " + paths_.work + "SETUP.SCR /DIR:" + source);
  if (!arguments_.empty()) commandLine += " " + arguments_;
  outcome_.currentFile = commandLine;
  outcome_.execResult = w16::WinExec(commandLine, w16::SW_SHOW);
  // WinExec reports failure as a value below 32; the value itself stays in execResult for the
  // message.
  return outcome_.execResult < 32 ? kInterpreterNotStarted : 0;
}

}  // namespace setup
