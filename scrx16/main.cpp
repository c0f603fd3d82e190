// SCRX16: runs a setup script. The command line is the script name, an optional start
// directory (or /DIR:directory), an optional /DEBUG[:file] and the script's parameters.

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "resources/scrx16/string_table.h"
#include "scrx16/actions/actions.h"
#include "scrx16/engine/interpreter.h"
#include "scrx16/engine/system_host.h"
#include "setupsupport/language.h"
#include "setupsupport/string_table.h"
#include "w16/core/clock.h"
#include "w16/core/process.h"
#include "w16/ui/commondialog_texts.h"
#include "w16/ui/display.h"
#include "w16/ui/qt/qt_view.h"

namespace {

constexpr const char* kUsage =
    "Usage: scrx16 [script [directory | /DIR:directory] [/DEBUG[:file]] [parameters]]\n"
    "\n"
    "Runs a setup script (default SETUP.SCR in the current directory) on the machine root\n"
    "$W16_ROOT (default ~/.w16). /DEBUG runs it in the script debugger (file SETUP.DDB unless\n"
    "named); the words after the script and its options are the script's PARAMETERS.\n"
    "\n"
    "Environment: W16_UI=headless runs without a window, W16_UI_SCRIPT names a script of user\n"
    "actions (the answers to the script's message boxes and dialogs), W16_TRANSCRIPT receives\n"
    "the transcript of the run (docs/headless.md, docs/scripts.md).\n";

// A window nobody can see would leave the interpreter waiting for an answer that never comes.
constexpr const char* kNoDisplay =
    "scrx16: there is no display here (neither DISPLAY nor WAYLAND_DISPLAY is set), so the\n"
    "script's windows cannot be shown. Start it on a desktop, or run it headless:\n"
    "\n"
    "  W16_UI=headless W16_UI_SCRIPT=answers.ui W16_TRANSCRIPT=/dev/stdout scrx16 SETUP.SCR\n"
    "      runs the script without a window on a virtual clock; W16_UI_SCRIPT names the\n"
    "      answers to its boxes and dialogs, W16_TRANSCRIPT receives every visible effect\n"
    "      (docs/headless.md)\n";

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "/?")) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (w16::displayMissing()) {
    std::fputs(kNoDisplay, stderr);
    return 1;
  }
  setupsupport::SetStringTable(
      [](unsigned id) { return std::string(scrx16::resources::LoadString(static_cast<int>(id))); });
  w16::registerThisProgram();
  // The common dialogs speak the language the script chose (SETLANGUAGE), as the built-in ones.
  w16::setCommonDialogLanguage([] {
    constexpr w16::DialogLanguage kByIndex[] = {
        w16::DialogLanguage::English, w16::DialogLanguage::English, w16::DialogLanguage::French,
        w16::DialogLanguage::German,  w16::DialogLanguage::Italian, w16::DialogLanguage::Spanish,
        w16::DialogLanguage::Dutch};
    const int index = setupsupport::CurrentLanguage();
    return index >= 0 && index < setupsupport::kLanguageCount ? kByIndex[index]
                                                              : w16::DialogLanguage::English;
  });
  // On a screen the run keeps real time; headless runs stay on the virtual clock.
  if (w16::qt::installQtView()) w16::setClock(std::make_unique<w16::RealClock>());
  scrx16::SystemHost host;
  scrx16::Interpreter interpreter(host);
  scrx16::InstallActions(interpreter);
  // The framework learns that the initialisation "failed" either way; the exit status tells a
  // caller whether the script ran to its end.
  return interpreter.RunScript(w16::commandLineFromArguments(argc, argv)) == scrx16::kOk ? 0 : 1;
}
