#pragma once
// disktool: writes and reads the files of a distribution disk. Each command is one entry of
// the command table in disktool.cpp with a function of its own file.

#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace disktool {

// Exit codes of every command.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure =
    1;  // an input that cannot be read, an output that cannot be written
inline constexpr int kExitUsage = 2;  // wrong arguments

struct Io {
  std::ostream& out;
  std::ostream& err;
};

// A command's arguments: options with values (`--name X` or `--name=X`, an option given again
// adds a value), switches and the remaining positional arguments in order.
struct Arguments {
  std::map<std::string, std::vector<std::string>> values;
  bool help = false;
  std::vector<std::string> positional;

  // The last value given for the option.
  std::optional<std::string> value(const std::string& option) const;
  // Every value given for it, in order.
  std::vector<std::string> all(const std::string& option) const;
};

// Runs `disktool <arguments...>` (the program name not included) and returns the exit code.
int run(const std::vector<std::string>& arguments, Io io);

// The commands.
int runCompress(const Arguments& arguments, Io io);
int runExpand(const Arguments& arguments, Io io);
int runInfo(const Arguments& arguments, Io io);
int runEncode(const Arguments& arguments, Io io);
int runDecode(const Arguments& arguments, Io io);
int runDisk(const Arguments& arguments, Io io);

}  // namespace disktool
