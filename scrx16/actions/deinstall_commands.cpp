// The de-install log commands. The log is closed, and its script written, at the end of every
// run, also one that an error ended.

#include "scrx16/actions/actions.h"
#include "scrx16/actions/uninstall_log.h"

namespace scrx16 {
namespace {

// OPENDEINSTALL( file )
Code HandleOpenDeinstall(Interpreter& run) {
  if (Code code = run.CheckArguments("s")) return code;
  return run.state<UninstallLog>().Open(run.TakeString(0));
}

// ADDDEINSTALL( section, line ): section is a marker such as "$FILES$".
Code HandleAddDeinstall(Interpreter& run) {
  if (Code code = run.CheckArguments("ss")) return code;
  const std::string section = run.TakeString(0);
  return run.state<UninstallLog>().Add(section, run.TakeString(1));
}

// CLOSEDEINSTALL(): the script's header names the application of the variable APPLICATION.
Code HandleCloseDeinstall(Interpreter& run) {
  return run.state<UninstallLog>().Close(run.GetVariable("APPLICATION"));
}

}  // namespace

void InstallDeinstallCommands(Interpreter& run) {
  InstallCommands(run, {{kw::OPENDEINSTALL, HandleOpenDeinstall},
                        {kw::ADDDEINSTALL, HandleAddDeinstall},
                        {kw::CLOSEDEINSTALL, HandleCloseDeinstall}});
  run.setTidyHook(TidyStep::DeinstallLog, [&run] { (void)HandleCloseDeinstall(run); });
}

}  // namespace scrx16
