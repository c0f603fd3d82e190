/*
 * Reads the command line in one pass from left to right into an Options value and stops at the
 * first error. The environment gives the starting mode, a mode option replaces it, and a second
 * mode option is refused. Whether a folder for desktop entries fits the mode is decided after the
 * last word, because the options may come in either order.
 */
#include "tools/progman/options.h"

#include <cstdlib>

namespace progman {

namespace {

constexpr std::string_view kDesktopEntries = "--desktop-entries";

}  // namespace

// The caller prints the view with fputs, which needs a terminating zero. A whole string literal
// has one; a view of a part of some string might not.
std::string_view helpText() {
  return "Usage: progman [--headless | --background] [--desktop-entries[=FOLDER]]\n"
         "       progman --list | --execute TEXT | --exit | --start GROUP ITEM\n"
         "\n"
         "The Program Manager of the machine root $W16_ROOT (default ~/.w16): serves the\n"
         "Program Manager command language over DDE (service and topic PROGMAN) and keeps the\n"
         "groups in PROGMAN.INI and the group files of C:\\WINDOWS. Its window shows the groups;\n"
         "a double click on an icon (or Enter) starts the item.\n"
         "\n"
         "  --headless            serve without a window until ExitProgman or WM_CLOSE\n"
         "                        (also when W16_UI=headless)\n"
         "  --background          the same, in the background: returns once it serves and\n"
         "                        prints its process id\n"
         "  --desktop-entries[=FOLDER]\n"
         "                        keep a desktop entry for every item in FOLDER (default\n"
         "                        $XDG_DATA_HOME/applications), so the desktop's menu starts it\n"
         "  --list                print the groups and their items\n"
         "  --execute TEXT        send an execute string to the running Program Manager\n"
         "  --exit                end the running Program Manager\n"
         "  --start GROUP ITEM    start an item of a group, as its icon does\n";
}

std::filesystem::path defaultDesktopEntryFolder() {
  // XDG_DATA_HOME counts when it is an absolute path; an empty or relative value falls through to
  // HOME.
  if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && *data == '/')
    return std::filesystem::path(data) / "applications";
  const char* home = std::getenv("HOME");
  // Without HOME the folder is relative to the current directory.
  return std::filesystem::path(home != nullptr ? home : ".") / ".local" / "share" / "applications";
}

w16::Result<Options> parseOptions(std::span<const std::string_view> arguments) {
  Options options;
  // Assigned directly and not through setMode, so a mode option may still replace it:
  // W16_UI=headless with --list lists the groups.
  if (const char* ui = std::getenv("W16_UI"); ui != nullptr && std::string_view(ui) == "headless")
    options.mode = Mode::Headless;
  bool modeGiven = false;
  // Gives false for a second mode option, even when it repeats the first.
  const auto setMode = [&](Mode mode) -> bool {
    if (modeGiven) return false;
    modeGiven = true;
    options.mode = mode;
    return true;
  };
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view word = arguments[i];
    // Takes the next word as a value by moving the loop's own index on, whatever the word looks
    // like: --execute --list sends the text "--list".
    const auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= arguments.size()) return std::nullopt;
      return std::string(arguments[++i]);
    };
    bool accepted = true;
    if (word == "--help" || word == "-h") {
      accepted = setMode(Mode::Help);
    } else if (word == "--headless") {
      accepted = setMode(Mode::Headless);
    } else if (word == "--background") {
      accepted = setMode(Mode::Background);
    } else if (word == "--list") {
      accepted = setMode(Mode::List);
    } else if (word == "--exit") {
      accepted = setMode(Mode::Exit);
    } else if (word == "--execute") {
      auto text = value();
      if (!text) return w16::Error{"--execute needs the execute string"};
      options.text = *text;
      accepted = setMode(Mode::Execute);
    } else if (word == "--start") {
      // The order of the two calls matters, as each one takes a word: the group comes first. With
      // one word left the item stays empty and the option is refused.
      auto group = value();
      auto item = value();
      if (!group || !item) return w16::Error{"--start needs a group and an item"};
      options.text = *group;
      options.item = *item;
      accepted = setMode(Mode::Start);
    } else if (word == kDesktopEntries) {
      options.desktopEntries = defaultDesktopEntryFolder();
    } else if (word.starts_with(std::string(kDesktopEntries) + "=")) {
      // The 1 steps over the equals sign.
      const std::string_view folder = word.substr(kDesktopEntries.size() + 1);
      if (folder.empty()) return w16::Error{"--desktop-entries= needs a folder"};
      options.desktopEntries = std::filesystem::absolute(folder);
    } else {
      return w16::Error{"unknown option " + std::string(word) + " (see progman --help)"};
    }
    if (!accepted) return w16::Error{"give one of the modes only (see progman --help)"};
  }
  // Looks at the final mode, so W16_UI=headless allows desktop entries, while --desktop-entries
  // together with --list is an error.
  const bool serving = options.mode == Mode::Window || options.mode == Mode::Headless ||
                       options.mode == Mode::Background;
  if (options.desktopEntries && !serving)
    return w16::Error{"--desktop-entries goes with a Program Manager that serves"};
  return options;
}

}  // namespace progman
