#pragma once
// The txsim program's command line.

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "tools/txsim/simulator.h"
#include "w16/core/result.h"

namespace txsim {

struct ProgramOptions {
  SimulatorOptions simulator;
  unsigned baud = 1200;
  bool oddParity = true;
  bool pace = true;                           // answer after the modelled line time
  std::optional<std::filesystem::path> root;  // W16_ROOT for --com
  int comPort = 0;                            // link as dosdevices/comN
  std::optional<std::filesystem::path> link;
  std::optional<std::filesystem::path> logFile;
  bool quiet = false;
  bool help = false;
};

w16::Result<ProgramOptions> parseOptions(std::span<const std::string_view> arguments);
std::string_view helpText();

}  // namespace txsim
