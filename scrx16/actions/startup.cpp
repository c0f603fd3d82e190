// The start-up of the installation actions: the main window, made before the command line is
// read and destroyed near the end of the tidy-up.

#include <memory>

#include "scrx16/actions/actions.h"
#include "scrx16/actions/main_window.h"
#include "w16/ui/ui.h"

namespace scrx16 {

void InstallStartup(Interpreter& run) {
  run.setStartupHook(StartupStep::MainWindow, [&run]() -> Code {
    auto& slot = run.state<MainWindowSlot>();
    slot.window = std::make_unique<BackdropWindow>(run);
    // CAPTION is not set yet: the caption is whatever the environment gives it, normally none.
    slot.window->create(run.GetVariable("CAPTION"));
    w16::ui::setMainWindow(slot.window.get());
    return kOk;
  });
  run.setTidyHook(TidyStep::MainWindow, [&run] {
    auto& slot = run.state<MainWindowSlot>();
    if (!slot.window) return;
    if (w16::ui::mainWindow() == slot.window.get()) w16::ui::setMainWindow(nullptr);
    slot.window->destroy();
    slot.window.reset();
  });
}

}  // namespace scrx16
