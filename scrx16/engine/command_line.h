#pragma once
// The command line of the interpreter: script [directory] [/DEBUG[:file]] [parameters].

#include <functional>
#include <string>
#include <string_view>

namespace scrx16 {

struct CommandLine {
  std::string script = "SETUP.SCR";
  std::string directory;     // empty: stay where we are
  std::string debuggerFile;  // empty: no debugger
  std::string parameters;
};

// Splits at single spaces into at most four words (the fourth keeps the rest of the line).
// The second word is the start directory when it begins with "/DIR:", or, whole, when a
// top-level window titled "Setup" exists (`setupWindowExists` is asked only then).
CommandLine SplitCommandLine(std::string_view text, const std::function<bool()>& setupWindowExists);

}  // namespace scrx16
