// CHANGECONFIG(: the FILES= and BUFFERS= lines of a CONFIG.SYS-style file.

#include "scrx16/actions/actions.h"
#include "scrx16/actions/config_sys.h"
#include "w16/ui/message_loop.h"

namespace scrx16 {
namespace {

// CHANGECONFIG( file, files, buffers, %backup%, %count%, create ): backup = the backup's name,
// count = the lines changed or added; ERROR 0 when the file was created, else 1.
Code HandleChangeConfig(Interpreter& run) {
  if (Code code = run.CheckArguments("snnWWn")) return code;
  const std::string file = run.TakeString(0);
  std::int32_t files = 0, buffers = 0, create = 0;
  if (Code code = run.TakeNumbers(1, files, buffers)) return code;
  const std::string backupName = run.TakeVariableName();
  const std::string countName = run.TakeVariableName();
  if (Code code = run.TakeNumbers(5, create)) return code;
  // Counted, so the run's own wait cursor stays on afterwards.
  w16::beginWaitCursor();
  const ConfigChange change = ChangeConfig(file, files, buffers, create != 0);
  w16::endWaitCursor();
  if (Code code = run.SetVariable(backupName, change.backup)) return code;
  if (Code code = run.SetNumber(countName, change.changes)) return code;
  return run.SetNumber("ERROR", change.created ? 0 : 1);
}

}  // namespace

void InstallConfigSysCommands(Interpreter& run) {
  InstallCommands(run, {{kw::CHANGECONFIG, HandleChangeConfig}});
}

}  // namespace scrx16
