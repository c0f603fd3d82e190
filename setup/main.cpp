// SETUP: started from the distribution disk, it copies the de-installer, the interpreter, the
// setup script and the support files from its own directory to the hard disk and starts the
// interpreter on the script. Any text given to it is passed on to the interpreter. The exit
// status is 0 once the interpreter closed SETUP's window, else the result of the failed step
// (its message id less 200).

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "resources/setup/setup_resources.h"
#include "setup/bootstrap_dialog.h"
#include "setup/bootstrap_installer.h"
#include "setup/bootstrap_paths.h"
#include "setupsupport/message_box.h"
#include "setupsupport/string_table.h"
#include "setupsupport/text.h"
#include "w16/core/clock.h"
#include "w16/core/process.h"
#include "w16/ui/constants.h"
#include "w16/ui/display.h"
#include "w16/ui/qt/qt_view.h"
#include "w16/ui/resources.h"

namespace {

constexpr const char* kNoDisplay =
    "setup: there is no display here (neither DISPLAY nor WAYLAND_DISPLAY is set), so the\n"
    "installation's windows cannot be shown. Start it on a desktop, or run it headless with\n"
    "the answers to the installation's dialogs:\n"
    "\n"
    "  W16_UI=headless W16_UI_SCRIPT_SCRX16=answers.ui A:/SETUP.EXE\n"
    "      (docs/headless.md, docs/distribution-disk.md)\n";

// The message of a failed run: 210 with the command line and WinExec's value, any other
// result its own message with the file it was about.
void report(const setup::BootstrapOutcome& outcome) {
  const unsigned id = static_cast<unsigned>(setup::resources::kFirstMessage + outcome.result);
  const std::string text =
      outcome.result == setup::kInterpreterNotStarted
          ? setupsupport::LoadMessage(id, outcome.currentFile, std::to_string(outcome.execResult))
          : setupsupport::LoadMessage(id, outcome.currentFile);
  setupsupport::FrameworkMessageBox(text, w16::MB_OK);
}

}  // namespace

int main(int argc, char** argv) {
  if (w16::displayMissing()) {
    std::fputs(kNoDisplay, stderr);
    return 1;
  }
  setup::resources::RegisterResources();
  setupsupport::SetStringTable([](unsigned id) { return w16::loadString(static_cast<int>(id)); });
  w16::registerThisProgram();
  if (w16::qt::installQtView()) w16::setClock(std::make_unique<w16::RealClock>());

  setup::BootstrapInstaller installer(setup::PrepareBootstrapPaths(),
                                      w16::commandLineFromArguments(argc, argv));
  setup::BootstrapDialog dialog(installer);
  const int result = dialog.runModal();
  if (result > 0) report(dialog.outcome());
  return result < 0 ? 1 : result;
}
