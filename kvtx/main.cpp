// kvtx: the configurator of HART and MODBUS RTU temperature transmitters.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include <cstdlib>

#include "kvtx/demo/demo_mode.h"
#include "kvtx/operations/operation_commands.h"
#include "kvtx/shell/command_line.h"
#include "kvtx/shell/kvtx_app.h"
#include "w16/core/clock.h"
#include "w16/core/dos_path.h"
#include "w16/core/root.h"
#include "w16/ui/qt/qt_view.h"

int main(int argc, char** argv) {
  std::vector<std::string_view> arguments(argv + 1, argv + argc);
  // The demo mode's options first: the rest are the program's own.
  const auto demoOptions = kvtx::takeDemoOptions(arguments);
  if (!demoOptions) {
    std::fprintf(stderr, "kvtx: %s\n", demoOptions.error().c_str());
    return 2;
  }
  const auto line = kvtx::parseCommandLine(arguments);
  if (!line) {
    std::fprintf(stderr, "kvtx: %s\n", line.error().c_str());
    return 2;
  }
  if (line->help) {
    std::fputs((kvtx::commandLineHelp() + kvtx::demoHelp()).c_str(), stdout);
    return 0;
  }
  // A window nobody can see would leave the user with a program that never ends.
  if (const auto message = kvtx::noDisplayMessage(argc > 0 ? argv[0] : "kvtx")) {
    std::fputs(message->c_str(), stderr);
    return 1;
  }
  if (!line->root.empty()) ::setenv("W16_ROOT", line->root.c_str(), 1);
  auto demo = kvtx::DemoMode::start(*demoOptions, line->root);
  if (!demo) {
    std::fprintf(stderr, "kvtx: %s\n", demo.error().c_str());
    return 1;
  }
  if (auto root = w16::ensureRoot(); !root) {
    std::fprintf(stderr, "kvtx: %s\n", root.error().c_str());
    return 1;
  }
  // On screen the program runs on real time; headless runs keep the clock W16_CLOCK chooses.
  if (w16::qt::installQtView()) w16::setClock(std::make_unique<w16::RealClock>());
  kvtx::registerOperationCommands();
  kvtx::CKvtxApp app;
  if (!app.initInstance()) return 1;
  // A document named on the command line opens once the start-up read-out is done.
  if (!line->document.empty())
    app.mainFrame()->openDocument(w16::toDosPath(std::filesystem::absolute(line->document)));
  return app.run();
}
