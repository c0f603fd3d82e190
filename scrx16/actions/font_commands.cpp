// REGISTERFONT( and UNREGISTERFONT(: a font file added to or removed from the machine's fonts
// (w16/core/font_resources.h), then every top-level window told that the fonts changed.

#include "scrx16/actions/actions.h"
#include "scrx16/actions/win_ini_change.h"
#include "w16/core/font_resources.h"

namespace scrx16 {
namespace {

// REGISTERFONT( file ): ERROR = the number of fonts added, 0 when none; 10073 for a missing file.
Code HandleRegisterFont(Interpreter& run) {
  if (Code code = run.CheckArguments("s")) return code;
  const std::string file = run.TakeString(0);
  if (!run.host.fileExists(file)) return kErrParameterFileNotFound;
  const int fonts = w16::AddFontResource(file);
  BroadcastFontChange();
  return run.SetNumber("ERROR", fonts);
}

// UNREGISTERFONT( file ): ERROR non-zero when the font had been added; 10073 for a missing file.
Code HandleUnregisterFont(Interpreter& run) {
  if (Code code = run.CheckArguments("s")) return code;
  const std::string file = run.TakeString(0);
  if (!run.host.fileExists(file)) return kErrParameterFileNotFound;
  const bool removed = w16::RemoveFontResource(file);
  BroadcastFontChange();
  return run.SetNumber("ERROR", removed ? 1 : 0);
}

}  // namespace

void InstallFontCommands(Interpreter& run) {
  InstallCommands(
      run, {{kw::REGISTERFONT, HandleRegisterFont}, {kw::UNREGISTERFONT, HandleUnregisterFont}});
}

}  // namespace scrx16
