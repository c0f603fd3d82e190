// Controls that register themselves, through the REGSVR program of the machine (on a w16 root
// our stand-in, tools/regsvr), and type libraries, which this interpreter does not register.

#include "scrx16/actions/actions.h"
#include "w16/core/process.h"

namespace scrx16 {
namespace {

constexpr int kWinExecFirstInstance = 32;

// DLLSELFREGISTER( file [, silent] ) and DLLSELFUNREGISTER(: runs "REGSVR [/u] [/s] file" and
// waits for it to end. ERROR 1 when it did not start, else 0 (REGSVR's own outcome is not
// looked at); 10065 for a missing file. Silent is 1 unless given.
Code selfRegistration(Interpreter& run, bool unregister) {
  if (Code code = run.CheckArguments("s|n")) return code;
  const std::string file = run.TakeString(0);
  std::int32_t silent = 1;
  if (run.HasArgument(1))
    if (Code code = run.TakeNumbers(1, silent)) return code;
  if (!run.host.fileExists(file)) return kErrOleControlNotFound;
  std::string command = "REGSVR ";
  if (unregister) command += "/u ";
  if (silent != 0) command += "/s ";
  command += file;
  const int result = run.host.winExecWait(command, w16::SW_SHOW, true);
  return run.SetNumber("ERROR", result < kWinExecFirstInstance ? 1 : 0);
}

Code HandleDllSelfRegister(Interpreter& run) { return selfRegistration(run, false); }
Code HandleDllSelfUnregister(Interpreter& run) { return selfRegistration(run, true); }

// REGISTERTYPELIB( ... ): the rest of the line is not looked at; nothing is registered.
// ERROR 0.
Code HandleRegisterTypeLib(Interpreter& run) { return run.SetNumber("ERROR", 0); }

// UNREGISTERTYPELIB( ... ): nothing; ERROR stays.
Code HandleUnregisterTypeLib(Interpreter&) { return kOk; }

}  // namespace

void InstallSelfRegistrationCommands(Interpreter& run) {
  InstallCommands(run, {{kw::DLLSELFREGISTER, HandleDllSelfRegister},
                        {kw::DLLSELFUNREGISTER, HandleDllSelfUnregister},
                        {kw::REGISTERTYPELIB, HandleRegisterTypeLib},
                        {kw::UNREGISTERTYPELIB, HandleUnregisterTypeLib}});
}

}  // namespace scrx16
