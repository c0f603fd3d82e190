// REGISTERFONT( and UNREGISTERFONT(: a font file added to or removed from the machine's fonts
// (w16/core/font_resources.h), then every top-level window told that the fonts changed.

#include "scrx16/actions/actions.h"
#include "scrx16/actions/win_ini_change.h"
#include "w16/core/font_resources.h"

namespace scrx16 {
namespace {

// The font file of REGISTERFONT( and UNREGISTERFONT(, handed to `change`, then every window
// told; ERROR = what the change gives. 10073 for a missing file.
template <class Change>
Code changeFonts(Interpreter& run, Change change) {
  if (Code code = run.CheckArguments("s")) return code;
  const std::string file = run.TakeString(0);
  if (!run.host.fileExists(file)) return kErrParameterFileNotFound;
  const int result = change(file);
  BroadcastFontChange();
  return run.SetNumber("ERROR", result);
}

// REGISTERFONT( file ): ERROR = the number of fonts added, 0 when none.
Code HandleRegisterFont(Interpreter& run) {
  return changeFonts(run, [](const std::string& file) { return w16::AddFontResource(file); });
}

// UNREGISTERFONT( file ): ERROR 1 when the font had been added, else 0.
Code HandleUnregisterFont(Interpreter& run) {
  return changeFonts(run,
                     [](const std::string& file) { return w16::RemoveFontResource(file) ? 1 : 0; });
}

}  // namespace

void InstallFontCommands(Interpreter& run) {
  InstallCommands(
      run, {{kw::REGISTERFONT, HandleRegisterFont}, {kw::UNREGISTERFONT, HandleUnregisterFont}});
}

}  // namespace scrx16
