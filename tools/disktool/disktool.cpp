/*
 * Picks a command from a constant table, parses the remaining arguments against the options that
 * command accepts, and calls its function. The same table drives the overview, the per-command
 * help and the option check, so an entry's texts and its option list have to agree. Parsing
 * finishes before the command runs, so an option error stops it before it has done anything.
 * Errors go to the error stream, and help that was asked for goes to the output stream.
 */
#include "tools/disktool/disktool.h"

#include <ostream>
#include <span>
#include <string_view>

namespace disktool {

namespace {

// The strings and option lists are views, so they must refer to storage that outlives the table,
// such as the literals and constant arrays used here.
struct Command {
  std::string_view name;
  std::string_view usage;                     // the synopsis after "disktool "
  std::string_view summary;                   // the help text below it
  // Names are written without dashes, because the parser strips those before it compares.
  std::span<const std::string_view> options;  // options taking a value
  int (*run)(const Arguments&, Io);
};

constexpr std::string_view kNameOption[] = {"name"};
constexpr std::string_view kProgramOption[] = {"program"};

// Every command is one entry here, with its function in a file of its own.
constexpr Command kCommands[] = {
    {"compress", "compress [--name NAME] INPUT [DIRECTORY]",
     "Writes INPUT compressed in the SZDD format into DIRECTORY (default: the folder of INPUT),\n"
     "named in the EX_ style (SETUP.EXE -> SETUP.EX_, the replaced character kept in the\n"
     "header) or NAME. The input is never overwritten; the output appears complete or not at\n"
     "all.\n",
     kNameOption, runCompress},
    {"expand", "expand [--name NAME] INPUT [DIRECTORY]",
     "Writes INPUT expanded into DIRECTORY (default: the folder of INPUT), named from the\n"
     "compressed name and the header's missing character (SETUP.EX_ -> SETUP.EXE) or NAME. A\n"
     "file that is not compressed is copied unchanged. A damaged file fails and writes nothing.\n",
     kNameOption, runExpand},
    {"info",
     "info FILE...",
     "Shows for each FILE its format, the SZDD header fields, the expanded size and the version\n"
     "resource of the (expanded) file, if any.\n",
     {},
     runInfo},
    {"encode",
     "encode INPUT OUTPUT",
     "Writes the setup script INPUT as an encoded script OUTPUT: the marker 0x00 0x40, then\n"
     "every line scrambled as the interpreter unscrambles it. A script that is already encoded,\n"
     "or holds a control character that would not decode back, is refused.\n",
     {},
     runEncode},
    {"decode",
     "decode INPUT OUTPUT",
     "Writes the encoded script INPUT back as plain text OUTPUT.\n",
     {},
     runDecode},
    {"disk", "disk [--program NAME=PATH]... MANIFEST OUTDIR",
     "Makes the distribution disk MANIFEST describes in the folder OUTDIR: each file copied,\n"
     "compressed in the SZDD format, or (a setup script) encoded and compressed, every one with\n"
     "the manifest's date. A source named @NAME is the program given with --program\n"
     "NAME=PATH. The folder appears complete or not at all; an existing OUTDIR is replaced\n"
     "only when it holds nothing but files of the manifest (docs/disktool.md).\n",
     kProgramOption, runDisk},
};

// Returns a pointer into the constant table, valid for the whole run, or null for an unknown name.
// The match is exact, letter case included.
const Command* findCommand(std::string_view name) {
  for (const Command& command : kCommands)
    if (command.name == name) return &command;
  return nullptr;
}

void printOverview(std::ostream& out) {
  out << "usage: disktool COMMAND [ARGUMENTS]\n\ncommands:\n";
  for (const Command& command : kCommands) out << "  disktool " << command.usage << "\n";
  out << "\n'disktool COMMAND --help' describes one command.\n";
}

void printCommandHelp(const Command& command, std::ostream& out) {
  out << "usage: disktool " << command.usage << "\n\n" << command.summary;
  out << "\nexit codes: 0 success, 1 failure, 2 wrong arguments\n";
}

// An option outside the command's list is an error in run(), so a new option must be added to its
// table entry before the command can see it.
bool takesValue(const Command& command, std::string_view option) {
  for (std::string_view known : command.options)
    if (known == option) return true;
  return false;
}

}  // namespace

// The last value wins: after "--name A --name B" the result is B. An option that was not given
// yields nullopt, which differs from one given an empty value.
std::optional<std::string> Arguments::value(const std::string& option) const {
  const auto found = values.find(option);
  if (found == values.end() || found->second.empty()) return std::nullopt;
  return found->second.back();
}

// An option that was not given yields an empty list, so callers can loop without a test.
std::vector<std::string> Arguments::all(const std::string& option) const {
  const auto found = values.find(option);
  return found == values.end() ? std::vector<std::string>() : found->second;
}

// The first argument must be the command or a request for help; options are recognized only after
// it. Calling with no arguments prints the same overview as help does, but on the error stream and
// with the usage exit code.
int run(const std::vector<std::string>& arguments, Io io) {
  if (arguments.empty()) {
    printOverview(io.err);
    return kExitUsage;
  }
  if (arguments[0] == "--help" || arguments[0] == "-h" || arguments[0] == "help") {
    printOverview(io.out);
    return kExitSuccess;
  }
  const Command* command = findCommand(arguments[0]);
  if (command == nullptr) {
    io.err << "disktool: unknown command '" << arguments[0] << "'\n";
    printOverview(io.err);
    return kExitUsage;
  }
  Arguments parsed;
  bool optionsEnded = false;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // A lone "-" and an empty argument are too short to be options and count as positional.
    if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
      parsed.positional.push_back(argument);
      continue;
    }
    // Everything after "--" is positional, which lets a file name start with a dash.
    if (argument == "--") {
      optionsEnded = true;
      continue;
    }
    // Help is only noted here, so an unknown option later on the line still ends in a usage error.
    if (argument == "--help" || argument == "-h") {
      parsed.help = true;
      continue;
    }
    // One dash or two make no difference: "-name" and "--name" both become "name".
    std::string option = argument.substr(argument[1] == '-' ? 2 : 1);
    std::optional<std::string> value;
    // Only the first "=" splits. "--program=SETUP=out/setup.exe" gives the option "program" and
    // the value "SETUP=out/setup.exe". "--name=" gives an empty value and does not take the next
    // argument.
    if (const std::size_t equals = option.find('='); equals != std::string::npos) {
      value = option.substr(equals + 1);
      option.resize(equals);
    }
    if (!takesValue(*command, option)) {
      io.err << "disktool " << command->name << ": unknown option '" << argument << "'\n";
      return kExitUsage;
    }
    if (!value) {
      if (i + 1 >= arguments.size()) {
        io.err << "disktool " << command->name << ": option '--" << option << "' needs a value\n";
        return kExitUsage;
      }
      // The next argument is taken whatever it looks like, so in "--name --help" the name is
      // "--help". Advancing the index keeps it from being parsed a second time.
      value = arguments[++i];
    }
    parsed.values[option].push_back(*value);
  }
  // Help comes before the command checks its positional arguments, so it works without any.
  if (parsed.help) {
    printCommandHelp(*command, io.out);
    return kExitSuccess;
  }
  return command->run(parsed, io);
}

}  // namespace disktool
