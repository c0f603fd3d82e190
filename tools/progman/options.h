#pragma once
// The progman command line.

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "w16/core/result.h"

namespace progman {

enum class Mode {
  Window,      // the Program Manager with its window (the default)
  Headless,    // --headless (or W16_UI=headless): the service without a window
  Background,  // --background: headless, in the background once it serves
  List,        // --list
  Execute,     // --execute TEXT
  Exit,        // --exit
  Start,       // --start GROUP ITEM
  Help,
};

struct Options {
  Mode mode = Mode::Window;
  std::string text;  // --execute: the execute string; --start: the group
  std::string item;  // --start: the item
  // --desktop-entries[=FOLDER]: where the desktop entries of the groups go.
  std::optional<std::filesystem::path> desktopEntries;
};

w16::Result<Options> parseOptions(std::span<const std::string_view> arguments);
std::string_view helpText();

// The folder desktop entries go to without one named: $XDG_DATA_HOME/applications, or
// ~/.local/share/applications.
std::filesystem::path defaultDesktopEntryFolder();

}  // namespace progman
