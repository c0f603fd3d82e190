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
  bool rs485 = false;
  unsigned baud = 1200;
  bool oddParity = true;
  std::optional<std::uint8_t> softwareRevision;  // over the model's
  std::optional<std::uint8_t> hardwareRevision;
  bool pace = true;                           // answer after the modelled line time
  std::optional<std::filesystem::path> root;  // W16_ROOT for --com
  int comPort = 0;                            // link as dosdevices/comN
  std::optional<std::filesystem::path> link;
  std::optional<std::filesystem::path> logFile;
  bool quiet = false;
  bool help = false;
};

w16::Result<ProgramOptions> parseOptions(std::span<const std::string_view> arguments);

// One option of the transmitter, its line or its faults at arguments[i] (those the
// configurator's demo mode passes on): applied to `options`, with i moved past its value.
// False when arguments[i] is none of them; an error for a bad or missing value.
w16::Result<bool> parseSimulatorOption(std::span<const std::string_view> arguments, std::size_t& i,
                                       ProgramOptions& options);
// After the last option: the revision overrides applied, and HART's line (1200 bit/s, odd
// parity) unless the mode is RS485.
void finishOptions(ProgramOptions& options);
std::string_view helpText();

}  // namespace txsim
