#pragma once
// The Program Manager command language as clients send it in DDE execute strings: commands in
// square brackets, one after another, each a name with an optional argument list in
// parentheses. Arguments are separated by commas; a part in double quotes may hold blanks,
// commas and brackets, and its quotes are dropped ("C:\MY APP\RUN.EXE" /X is the argument
// C:\MY APP\RUN.EXE /X). Blanks around commands, names and arguments are ignored, as are NUL
// bytes at the end (a CF_TEXT execute carries its terminating zero).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace progman {

struct Command {
  std::string name;                    // as written
  std::vector<std::string> arguments;  // "Reload()" has none, Reload("") has one empty one
};

// The commands of the string in order, or nothing when it is not well formed (text outside
// brackets, a missing bracket or parenthesis, an open quote, a name that is not a word).
std::optional<std::vector<Command>> parseExecuteString(std::string_view text);

}  // namespace progman
