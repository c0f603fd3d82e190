// Directories and drives: MKDIR(, RMDIR(, CHDIR(, ISWRITEABLE(, GETDISKSPACE(, GETDISKSPACEK(
// and FINDINPATH(. Each reports in ERROR; only wrong arguments are errors of the line.

#include <cstdint>
#include <limits>

#include "scrx16/actions/actions.h"
#include "setupsupport/files.h"
#include "setupsupport/text.h"
#include "w16/core/files.h"

namespace scrx16 {
namespace {

// MKDIR( path ): the directory and any missing parents (six levels below the first at most,
// names of 12 characters at most). ERROR 0 when it was made and can be written to, 1 when it
// was there already or could not be made.
Code HandleMkDir(Interpreter& run) {
  if (Code code = run.CheckArguments("s")) return code;
  return run.SetNumber("ERROR", setupsupport::ProbeDirectory(run.TakeString(0)) == 0 ? 0 : 1);
}

// RMDIR( path ): an empty directory. ERROR 0 removed, 1 not.
Code HandleRmDir(Interpreter& run) {
  if (Code code = run.CheckArguments("s")) return code;
  return run.SetNumber("ERROR", w16::_rmdir(run.TakeString(0)) == 0 ? 0 : 1);
}

// CHDIR( path ): the current drive and directory. ERROR 0 changed, 1 not; CURRENTDIRECTORY and
// CURRENTDRIVE tell where the script is either way.
Code HandleChDir(Interpreter& run) {
  if (Code code = run.CheckArguments("s")) return code;
  std::string path = setupsupport::TrimText(run.TakeString(0), 'B', " ");
  while (path.size() > 3 && path.back() == '\\') path.pop_back();
  const int result = setupsupport::ChangeDirectory(path);
  const std::string current = setupsupport::AppendBackslash(setupsupport::GetCurrentDir());
  if (Code code = run.SetVariable("CURRENTDIRECTORY", current)) return code;
  if (Code code = run.SetVariable("CURRENTDRIVE", current.substr(0, 2))) return code;
  return run.SetNumber("ERROR", result == 0 ? 0 : 1);
}

// ISWRITEABLE( directory ): ERROR 1 when SETUP.TST can be made (and removed) there, else 0.
Code HandleIsWriteable(Interpreter& run) {
  if (Code code = run.CheckArguments("s")) return code;
  std::string directory = run.TakeString(0);
  if (directory.size() > 2 && directory.back() != '\\') directory.push_back('\\');
  const std::string probe = directory + "SETUP.TST";
  const w16::HFILE file = w16::_lcreat(probe, 0);
  if (file == w16::HFILE_ERROR) return run.SetNumber("ERROR", 0);
  w16::_lclose(file);
  w16::_unlink(probe);
  return run.SetNumber("ERROR", 1);
}

// GETDISKSPACE( path ) and GETDISKSPACEK( path ): ERROR = the free bytes or kilobytes of the
// path's drive (its letter when the second character is ":", else the current drive), at most
// 2147483647.
Code diskSpace(Interpreter& run, bool kilobytes) {
  if (Code code = run.CheckArguments("s")) return code;
  const std::int64_t free = setupsupport::FreeDiskSpace(run.TakeString(0), kilobytes);
  const std::int64_t largest = std::numeric_limits<std::int32_t>::max();
  return run.SetNumber("ERROR", static_cast<std::int32_t>(free > largest ? largest : free));
}

Code HandleGetDiskSpace(Interpreter& run) { return diskSpace(run, false); }
Code HandleGetDiskSpaceK(Interpreter& run) { return diskSpace(run, true); }

// FINDINPATH( name , %RESULT% ): the file in the current directory, else along PATH. ERROR 1
// with the path found, 0 with an empty result.
Code HandleFindInPath(Interpreter& run) {
  if (Code code = run.CheckArguments("sV")) return code;
  const std::string name = run.TakeString(0);
  const std::string result = run.TakeVariableName();
  std::string found;
  const std::string here = setupsupport::AppendBackslash(setupsupport::GetCurrentDir()) + name;
  if (name.find_first_of("\\:") == std::string::npos && setupsupport::FileExists(here))
    found = here;
  else
    found = setupsupport::FindFile(name).value_or("");
  if (Code code = run.SetVariable(result, found)) return code;
  return run.SetNumber("ERROR", found.empty() ? 0 : 1);
}

}  // namespace

void InstallDirectoryCommands(Interpreter& run) {
  InstallCommands(run, {{kw::MKDIR, HandleMkDir},
                        {kw::RMDIR, HandleRmDir},
                        {kw::CHDIR, HandleChDir},
                        {kw::ISWRITEABLE, HandleIsWriteable},
                        {kw::GETDISKSPACE, HandleGetDiskSpace},
                        {kw::GETDISKSPACEK, HandleGetDiskSpaceK},
                        {kw::FINDINPATH, HandleFindInPath}});
}

}  // namespace scrx16
