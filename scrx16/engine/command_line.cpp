/*
 * Cuts the interpreter's command line into words and sorts them into the start script, the start
 * directory, the debugger file and the parameters left for the script. An empty line returns the
 * CommandLine defaults untouched.
 */
#include "scrx16/engine/command_line.h"

#include <vector>

namespace scrx16 {

CommandLine SplitCommandLine(std::string_view text,
                             const std::function<bool()>& setupWindowExists) {
  CommandLine result;
  if (text.empty()) return result;

  std::vector<std::string> words;
  while (words.size() < 3) {
    const std::size_t space = text.find(' ');
    if (space == std::string_view::npos) break;
    words.emplace_back(text.substr(0, space));
    text.remove_prefix(space + 1);
  }
  words.emplace_back(text);

  result.script = words[0];
  std::size_t parameterStart = 1;
  if (words.size() > 1) {
    if (words[1].starts_with("/DIR:")) {
      result.directory = words[1].substr(5);
      parameterStart = 2;
    } else if (setupWindowExists && setupWindowExists()) {
      result.directory = words[1];
      parameterStart = 2;
    }
  }
  // For "A.SCR /DIR:C:\X /DEBUG P Q" the start index goes from 1 to 2 for the directory and to 3
  // here, which leaves "P Q" as the parameters.
  for (std::size_t i = 0; i < words.size() && i < 3; ++i) {
    if (!words[i].starts_with("/DEBUG")) continue;
    // "/DEBUG:" has seven characters, so substr(7) is still valid and empty, and the default name
    // applies.
    result.debuggerFile = words[i].size() > 6 ? words[i].substr(7) : std::string();
    if (result.debuggerFile.empty()) result.debuggerFile = "SETUP.DDB";
    ++parameterStart;
  }
  for (std::size_t i = parameterStart; i < words.size(); ++i) {
    if (i > parameterStart) result.parameters += ' ';
    result.parameters += words[i];
  }
  while (!result.parameters.empty() && result.parameters.back() == ' ')
    result.parameters.pop_back();
  return result;
}

}  // namespace scrx16
