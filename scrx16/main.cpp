// SCRX16: runs a setup script. The command line is the script name, an optional start
// directory (or /DIR:directory), an optional /DEBUG[:file] and the script's parameters.

#include <memory>
#include <string>

#include "resources/scrx16/string_table.h"
#include "scrx16/actions/actions.h"
#include "scrx16/engine/interpreter.h"
#include "scrx16/engine/system_host.h"
#include "setupsupport/string_table.h"
#include "w16/core/clock.h"
#include "w16/core/process.h"
#include "w16/ui/qt/qt_view.h"

int main(int argc, char** argv) {
  setupsupport::SetStringTable(
      [](unsigned id) { return std::string(scrx16::resources::LoadString(static_cast<int>(id))); });
  w16::registerThisProgram();
  // On a screen the run keeps real time; headless runs stay on the virtual clock.
  if (w16::qt::installQtView()) w16::setClock(std::make_unique<w16::RealClock>());
  scrx16::SystemHost host;
  scrx16::Interpreter interpreter(host);
  scrx16::InstallActions(interpreter);
  // The framework learns that the initialisation "failed" either way; the exit status tells a
  // caller whether the script ran to its end.
  return interpreter.RunScript(w16::commandLineFromArguments(argc, argv)) == scrx16::kOk ? 0 : 1;
}
