// kvtx: the configurator of HART and MODBUS RTU temperature transmitters.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include <cstdlib>

#include "kvtx/batch/batch_command.h"
#include "kvtx/batch/ports_command.h"
#include "kvtx/demo/demo_mode.h"
#include "kvtx/frames/line_monitor_frames.h"
#include "kvtx/operations/operation_commands.h"
#include "kvtx/shell/command_line.h"
#include "kvtx/shell/help_commands.h"
#include "kvtx/shell/kvtx_app.h"
#include "kvtx/shell/port_access_notice.h"
#include "kvtx/trend/trend_display.h"
#include "w16/core/clock.h"
#include "w16/core/dos_path.h"
#include "w16/core/root.h"
#include "w16/ui/qt/qt_view.h"

namespace {

bool demoAsked(const std::vector<std::string_view>& arguments) {
  for (const std::string_view argument : arguments)
    if (argument == "--demo" || argument.starts_with("--demo=")) return true;
  return false;
}

// kvtx read / kvtx program: no window; the real clock, or the virtual one with the simulator of
// --demo on a virtual line.
int runBatch(std::vector<std::string_view> arguments) {
  kvtx::DemoOptions demoOptions;
  if (demoAsked(arguments)) {
    auto taken = kvtx::takeDemoOptions(arguments);
    if (!taken) {
      std::fprintf(stderr, "kvtx: %s\n", taken.error().c_str());
      return kvtx::kBatchUsageError;
    }
    demoOptions = *taken;
  }
  auto options = kvtx::parseBatchOptions(arguments);
  if (!options) {
    std::fprintf(stderr, "kvtx: %s\n", options.error().c_str());
    return kvtx::kBatchUsageError;
  }
  // The demo's simulator answers on COM1.
  if (demoOptions.line != kvtx::DemoLine::None && !options->portIndex) options->portIndex = 0;
  if (!options->root.empty()) ::setenv("W16_ROOT", options->root.c_str(), 1);
  auto demo = kvtx::DemoMode::start(demoOptions, options->root);
  if (!demo) {
    std::fprintf(stderr, "kvtx: %s\n", demo.error().c_str());
    return kvtx::kBatchUsageError;
  }
  if (auto root = w16::ensureRoot(); !root) {
    std::fprintf(stderr, "kvtx: %s\n", root.error().c_str());
    return kvtx::kBatchUsageError;
  }
  if (demoOptions.line != kvtx::DemoLine::Virtual)
    w16::setClock(std::make_unique<w16::RealClock>());
  return kvtx::runBatchCommand(*options);
}

// kvtx --ports, kvtx --map COMn=DEVICE.
int runPorts(const kvtx::CommandLine& line) {
  if (auto root = w16::ensureRoot(); !root) {
    std::fprintf(stderr, "kvtx: %s\n", root.error().c_str());
    return 1;
  }
  int status = 0;
  for (const std::string& assignment : line.maps) {
    const auto mapped = kvtx::mapPort(assignment);
    if (mapped) {
      std::fputs(mapped->c_str(), stdout);
    } else {
      std::fprintf(stderr, "kvtx: %s\n", mapped.error().c_str());
      status = 1;
    }
  }
  if (line.ports)
    std::fputs(
        kvtx::portsReport(w16::hostSerialDevices(), w16::rootPorts(), w16::rootPath().string())
            .c_str(),
        stdout);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string_view> arguments(argv + 1, argv + argc);
  if (kvtx::isBatchCommand(arguments)) return runBatch(std::move(arguments));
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
    std::fputs((kvtx::commandLineHelp() + kvtx::batchHelp() + kvtx::demoHelp()).c_str(), stdout);
    return 0;
  }
  if (!line->root.empty()) ::setenv("W16_ROOT", line->root.c_str(), 1);
  if (line->ports || !line->maps.empty()) return runPorts(*line);
  // A window nobody can see would leave the user with a program that never ends.
  if (const auto message = kvtx::noDisplayMessage(argc > 0 ? argv[0] : "kvtx")) {
    std::fputs(message->c_str(), stderr);
    return 1;
  }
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
  kvtx::registerTrendDisplay();
  kvtx::registerLineMonitorFrames();
  kvtx::registerHelpCommands();
  kvtx::explainPortAccessProblems(kvtx::programLink());
  kvtx::CKvtxApp app;
  if (!app.initInstance()) return 1;
  // A document named on the command line opens once the start-up read-out is done.
  if (!line->document.empty())
    app.mainFrame()->openDocument(w16::toDosPath(std::filesystem::absolute(line->document)));
  return app.run();
}
