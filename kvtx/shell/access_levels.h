#pragma once
// Access levels and what they open: the nine toolbar buttons (AccessToolbarSet), the same nine
// commands in the menu, and the main window's placement.

#include <algorithm>
#include <array>
#include <cstdint>

#include "resources/kvtx/kvtx_menu.h"

namespace kvtx {

namespace command = resources::menu_id;

enum class ToolbarList { Full, Standard, Programming, Minimal };

using ToolbarCommands = std::array<int, 9>;

constexpr ToolbarCommands toolbarCommands(ToolbarList list) {
  using namespace command;
  switch (list) {
    case ToolbarList::Full:
      return {kDisplay, kProgramming,   kCalibration, kPasswords, kInitialization,
              kSensor,  kOutputCurrent, kRam0,        kEepromLow};
    case ToolbarList::Standard:
      return {kDisplay, kProgramming,   kCalibration, kPasswords, kInitialization,
              kSensor,  kOutputCurrent, kNoCommand,   kNoCommand};
    case ToolbarList::Programming:
      return {kDisplay, kProgramming,   kNoCommand, kNoCommand, kInitialization,
              kSensor,  kOutputCurrent, kNoCommand, kNoCommand};
    case ToolbarList::Minimal:
      break;
  }
  return {kDisplay, kNoCommand, kNoCommand, kNoCommand, kInitialization,
          kSensor,  kNoCommand, kNoCommand, kNoCommand};
}

// The nine commands whose availability follows the access level.
constexpr bool isToolbarCommand(int id) {
  const ToolbarCommands all = toolbarCommands(ToolbarList::Full);
  return std::find(all.begin(), all.end(), id) != all.end();
}

enum class AccessLevel {
  HandlingOff,    // password handling off: no dialog at start
  Serwis,         // "P1"
  Kalibracja,     // "P2"
  Programowanie,  // "P3"
  Service,        // the service code
  NoPassword,     // empty entry or no match
};

struct WindowPlacement {
  int x, y, width, height;
  bool operator==(const WindowPlacement&) const = default;
};

inline constexpr WindowPlacement kNormalPlacement{50, 100, 550, 130};
inline constexpr WindowPlacement kLargePlacement{10, 10, 750, 550};

// What the start-up decided; fixed for the run.
struct AccessDecision {
  bool passwordHandling = false;
  AccessLevel level = AccessLevel::HandlingOff;
  ToolbarList toolbar = ToolbarList::Standard;
  WindowPlacement placement = kNormalPlacement;
  bool serviceCode = false;  // the entered password equals the service code
  bool logCode = false;      // the entered password equals the log code

  // A toolbar command missing from the level's list is disabled in the menu too; every other
  // command, and everything while password handling is off, stays available.
  bool commandAvailable(int id) const {
    if (!passwordHandling || !isToolbarCommand(id)) return true;
    const ToolbarCommands commands = toolbarCommands(toolbar);
    return std::find(commands.begin(), commands.end(), id) != commands.end();
  }
};

}  // namespace kvtx
