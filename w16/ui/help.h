#pragma once
// WinHelp: a program's help file, as the framework's help commands open it. A help file here
// is a help book, a folder of HTML pages with a map that gives each context number its page
// (map.txt: lines "<context> <page>", the context in decimal or 0x hexadecimal, and the lines
// "index <page>" and "helponhelp <page>"; '#' starts a comment). The book of "KVTX.HLP" is the
// folder "kvtx" of a folder of $W16_HELP_PATH (folders separated by ':'), else "kvtx/help" of
// the share folder beside the program's (<program>/../share). The model writes a transcript line
// for each call ("help KVTX.HLP context 0x20071 dialog-113.html") and hands the topic to the view,
// whose help browser shows the page (the Qt view), or does nothing (a headless run).

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "w16/ui/window.h"

namespace w16 {

inline constexpr unsigned HELP_CONTEXT = 0x0001;
inline constexpr unsigned HELP_QUIT = 0x0002;
inline constexpr unsigned HELP_INDEX = 0x0003;
inline constexpr unsigned HELP_CONTENTS = 0x0003;
inline constexpr unsigned HELP_HELPONHELP = 0x0004;

// The framework's context numbers: a command's (HID_BASE_COMMAND + id) and a dialog's or
// frame's resource (HID_BASE_RESOURCE + id).
inline constexpr unsigned long HID_BASE_COMMAND = 0x10000;
inline constexpr unsigned long HID_BASE_RESOURCE = 0x20000;

struct HelpTopic {
  std::string file;            // "KVTX.HLP"
  std::filesystem::path book;  // the folder
  std::filesystem::path page;  // the page's file, in the book
  std::string title;           // the page's <title>
};

// The book of a help file, or nothing when there is none.
std::optional<std::filesystem::path> findHelpBook(std::string_view file);

// The page a command shows: HELP_CONTEXT the page of `data` (the index when the map has none),
// HELP_INDEX the index, HELP_HELPONHELP the page on using help. Nothing for HELP_QUIT or when the
// book or the page is missing.
std::optional<HelpTopic> findHelpTopic(std::string_view file, unsigned command, unsigned long data);

// Shows the topic in the view's help browser; HELP_QUIT closes it. False when there is nothing
// to show (the transcript says why).
bool WinHelp(Window* owner, std::string_view file, unsigned command, unsigned long data);

}  // namespace w16
