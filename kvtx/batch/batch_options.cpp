/*
 * Turns the words of a batch command line into a BatchOptions, or into an error text for the first
 * word that does not fit. The command word is settled first, because some options are valid for
 * only one of the two commands, and the rest is then walked once from left to right. Line options
 * that are not given stay empty, which lets prepareBatchLink tell "not given" from a chosen value
 * and fall back to its own source. Numbers and rates go through small helpers that return nothing
 * on bad input, so each option words its own range message.
 */
#include "kvtx/batch/batch_options.h"

#include <charconv>

#include "w16/core/root_ports.h"

namespace kvtx {

namespace {

// The whole text must be a decimal number: "12a", "+5" and an empty text give nothing, as does a
// value too large for long. "-1" does parse, so callers have to check the range themselves.
std::optional<long> number(std::string_view text) {
  long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Looks the rate up among the supported ones and returns its position, so 9600 gives 2. A rate
// must match exactly; 9601 gives nothing and is not rounded to a neighbour.
std::optional<int> baudIndexOfRate(long rate) {
  for (int index = 0; index < kBaudIndexCount; ++index)
    if (static_cast<long>(baudRate(index)) == rate) return index;
  return std::nullopt;
}

}  // namespace

// Only the first word counts and it must match exactly, so a line that begins with an option is
// not a batch command even if "read" follows.
bool isBatchCommand(const std::vector<std::string_view>& arguments) {
  return !arguments.empty() && (arguments[0] == "read" || arguments[0] == "program");
}

w16::Result<BatchOptions> parseBatchOptions(const std::vector<std::string_view>& arguments) {
  BatchOptions options;
  if (!isBatchCommand(arguments)) return w16::Error{"a batch command is read or program"};
  // Set before the loop because the branches for --out, --json and the bare document name test it.
  options.command = arguments[0] == "read" ? BatchCommand::Read : BatchCommand::Program;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    // Takes the next word as the option's value and moves i past it, so the loop does not see it
    // as an option. The word is not examined: "--out --json" makes "--json" the file name. At the
    // end of the line it returns nothing and i stays put.
    auto value = [&]() -> std::optional<std::string_view> {
      if (i + 1 >= arguments.size()) return std::nullopt;
      return arguments[++i];
    };
    // Still names the option itself, since argument was fixed before value() could move i.
    auto missing = [&] { return w16::Error{std::string(argument) + " needs a value"}; };
    if (argument == "--port") {
      const auto name = value();
      if (!name) return missing();
      const int port = w16::commPortNumber(*name);
      if (port < 1 || port > kPortCount)
        return w16::Error{"--port takes COM1 ... COM12, not " + std::string(*name)};
      // Ports count from 1 on the command line and from 0 in the settings: port 3 is stored as 2.
      options.portIndex = port - 1;
    } else if (argument == "--rs485") {
      // --rs485 and --hart write the same field, so the last one given wins.
      options.mode = LinkMode::Rs485;
    } else if (argument == "--drop-echo") {
      options.echo = true;
    } else if (argument == "--hart") {
      options.mode = LinkMode::Hart;
    } else if (argument == "--address") {
      const auto text = value();
      if (!text) return missing();
      const auto address = number(*text);
      if (!address || *address < 0 || *address > 127)
        return w16::Error{"--address takes 0 ... 127, not " + std::string(*text)};
      options.address = static_cast<int>(*address);
    } else if (argument == "--baud") {
      const auto text = value();
      if (!text) return missing();
      const auto rate = number(*text);
      // A text that is no number and a rate that is not supported both end up as an empty index
      // and share one message.
      const auto index = rate ? baudIndexOfRate(*rate) : std::nullopt;
      if (!index)
        return w16::Error{"--baud takes 1200, 4800, 9600, 19200 or 38400, not " +
                          std::string(*text)};
      options.baudIndex = *index;
    } else if (argument == "--parity") {
      const auto text = value();
      if (!text) return missing();
      if (*text == "odd")
        options.parity = ParityChoice::Odd;
      else if (*text == "none")
        options.parity = ParityChoice::None;
      else
        return w16::Error{"--parity takes odd or none, not " + std::string(*text)};
    } else if (argument == "--out" && options.command == BatchCommand::Read) {
      const auto file = value();
      if (!file) return missing();
      options.out = std::string(*file);
    } else if (argument == "--json" && options.command == BatchCommand::Read) {
      options.json = true;
    } else if (argument == "--pcap") {
      const auto file = value();
      if (!file) return missing();
      options.pcap = std::string(*file);
    } else if (argument == "--timeout") {
      const auto text = value();
      if (!text) return missing();
      const auto seconds = number(*text);
      // Whole seconds only: "1.5" is refused by number() before the range is looked at.
      if (!seconds || *seconds < 1 || *seconds > 3600)
        return w16::Error{"--timeout takes 1 ... 3600 seconds, not " + std::string(*text)};
      options.timeoutSeconds = static_cast<double>(*seconds);
    } else if (argument == "--root") {
      const auto folder = value();
      if (!folder) return missing();
      options.root = std::string(*folder);
    } else if (options.command == BatchCommand::Program && !argument.starts_with("-") &&
               options.document.empty()) {
      // The first bare word of a program command is the document, wherever it stands among the
      // options. A second one finds the field filled and falls through to the unknown option
      // error, as does any bare word after read.
      options.document = std::string(argument);
    } else {
      return w16::Error{"unknown option " + std::string(argument) + " (see --help)"};
    }
  }
  // Can be checked only after the loop, because the document may be the last word.
  if (options.command == BatchCommand::Program && options.document.empty())
    return w16::Error{"program needs the document to write (kvtx program FILE.prg ...)"};
  return options;
}

// Written by hand, so a change to an option, a range or the default timeout in the parser or
// BatchOptions has to be repeated here.
std::string batchHelp() {
  return "\n"
         "Batch commands (no window; exit status 0 only on success):\n"
         "  kvtx read [LINE] [--json] [--out FILE.prg]\n"
         "      runs the initialization read-out and prints the configuration: the dialog's\n"
         "      lines, or JSON (--json); --out writes it as a document\n"
         "  kvtx program FILE.prg [LINE]\n"
         "      writes the document's configuration with the programming sequence and its\n"
         "      verification; status 1 when a block did not verify\n"
         "  LINE: --port COMn  --rs485 | --hart  --address N  --baud 1200...38400\n"
         "        --parity odd|none  --drop-echo (the adapter echoes each request)\n"
         "        (what is left out comes from KVTX.INI)\n"
         "  --pcap FILE: the frames of the run as a capture file for Wireshark and tshark\n"
         "  --timeout S (default 60), --root FOLDER; with --demo the simulator answers\n";
}

}  // namespace kvtx
