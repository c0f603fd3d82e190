/*
 * Turns the command line into a ProgramOptions, or into an error text for the user. parseOptions
 * walks the words and offers each one to parseSimulatorOption first, then tries the options that
 * concern only the program, such as links and logging. Both read values through OptionReader,
 * which moves the shared index past what it consumes. Settings that depend on each other are only
 * recorded during the walk; finishOptions settles them at the end, so the order of such options
 * does not matter.
 */
#include "tools/txsim/options.h"

#include <charconv>
#include <cstdlib>

namespace txsim {

namespace {

// Ranges, defaults and model names are typed in by hand here. Nothing ties them to the branches
// below, so a changed limit or a new option has to be changed in both places.
constexpr std::string_view kHelp =
    "Usage: txsim [options]\n"
    "A KVTX / RQNS transmitter on a pseudo-terminal: answers HART short frames, MODBUS RTU\n"
    "and the memory read-out letters R, S, E, F as the configurator expects, and logs every\n"
    "frame it hears and sends. It prints \"txsim: serving <pty>\" when ready and runs until\n"
    "it receives SIGINT or SIGTERM.\n"
    "\n"
    "Line:\n"
    "  --mode hart|rs485       hart: 1200 bit/s, odd parity (default); rs485: --baud, --parity\n"
    "  --baud N                1200, 4800, 9600, 19200 or 38400 (rs485 mode; default 1200)\n"
    "  --parity odd|none       rs485 mode (default odd)\n"
    "  --no-pace               answer at once instead of after the modelled line time\n"
    "  --com N                 link the pty as dosdevices/comN of the machine root\n"
    "  --root PATH             the machine root for --com (default $W16_ROOT, else ~/.w16)\n"
    "  --link PATH             link the pty at PATH\n"
    "  --echo                  echo every byte heard before answering, as a two-wire RS485\n"
    "                          adapter does\n"
    "\n"
    "Transmitter:\n"
    "  --model NAME            KVTX-22 (default), RQNS-22, HDRS-01, KVTX-21-R, RQNS-21-R,\n"
    "                          KVTX-21-U, RQNS-21-U\n"
    "  --software-revision N   override the identity's software revision byte\n"
    "  --hardware-revision N   override the hardware revision byte (bit 3 set: older layout)\n"
    "  --address N             polling / slave address 0-127 (default 0)\n"
    "  --serial N              device serial number 0-16777215 (default 2800)\n"
    "  --sensor CODE           sensor code 0-15 (default 1 Pt 100; 4 TC K on -U models)\n"
    "  --output KIND           RQNS output: 0-20mA, 4-20mA (default), 0-5mA or 0-10V\n"
    "  --pv VALUE              primary value (default by unit: 25 °C, 100 Ohm, 12.5 mV)\n"
    "  --temperature VALUE     internal temperature (default 23.5)\n"
    "  --drift AMPLITUDE       let the primary value swing by up to AMPLITUDE around --pv, a\n"
    "                          sine with a period of 60 s of the line's clock (default 0: still)\n"
    "  --text TEXT             text memo (default KVTX)\n"
    "  --sensor-break          report a sensor break in the device status\n"
    "  --preamble N            preamble bytes before each HART answer, 5-8 (default 5)\n"
    "  --turnaround MS         the transmitter's own delay before answering (default 20)\n"
    "  --other-master MS       another master on the line polls the primary value every MS\n"
    "                          milliseconds (HART command 1, or MODBUS function 3): traffic\n"
    "                          for a line monitor to hear (default: nobody else)\n"
    "\n"
    "Faults:\n"
    "  --silent                never answer\n"
    "  --answer-after K        leave the first K requests unanswered\n"
    "  --lose-every N          lose every N-th answer\n"
    "  --ignore-command C      never answer HART command C (repeatable)\n"
    "  --ignore-function F     never answer MODBUS function F (repeatable)\n"
    "  --wrong-length N        add N bytes to every answer (negative: cut N bytes)\n"
    "  --late MS               answer MS milliseconds later than the turnaround\n"
    "  --comm-errors FLAGS     CE_ flags reported with every answer (in-process virtual line\n"
    "                          only: a pseudo-terminal cannot carry line errors)\n"
    "  --bad-checksum N        every N-th answer with a wrong HART checksum / MODBUS CRC\n"
    "  --bit-errors N          each answer byte gets one flipped bit with probability 1/N\n"
    "  --altered-echo C        answer HART command C with its last data byte changed (valid\n"
    "                          checksum), as a transmitter that kept another value (repeatable)\n"
    "  --seed N                the seed of the bit errors (default 1): a run can be repeated\n"
    "\n"
    "Output:\n"
    "  --log FILE              write the frame log to FILE (default standard error)\n"
    "  --quiet                 no frame log\n"
    "  --help                  this text\n";

// Accepts decimal, or hexadecimal after 0x: "0x1F" gives 31 and "-5" gives -5. A leading plus sign
// or blank is refused, because from_chars does not skip them.
bool toInteger(std::string_view text, long& value) {
  int base = 10;
  if (text.starts_with("0x") || text.starts_with("0X")) {
    base = 16;
    text.remove_prefix(2);
  }
  // "0x" alone has nothing left after the prefix is removed and is refused here.
  if (text.empty()) return false;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  // Two checks are needed: the error code catches a number too large for long, the end pointer
  // catches trailing characters, as in "12a", where from_chars succeeds after "12".
  return error == std::errc() && end == text.data() + text.size();
}

bool toFloat(std::string_view text, float& value) {
  // strtof needs a closing null, which a string_view does not promise, hence the copy.
  std::string copy(text);
  char* end = nullptr;
  value = std::strtof(copy.c_str(), &end);
  // For an empty text the end pointer equals the start and so also the end of the string; without
  // the separate test it would pass as 0.
  return !copy.empty() && end == copy.c_str() + copy.size();
}

}  // namespace

std::string_view helpText() { return kHelp; }

namespace {

// Reads the value of the option at arguments[i], moving i to it.
class OptionReader {
 public:
  // Precondition: i is inside arguments. The index is held by reference, so reading a value also
  // moves the caller's loop on.
  OptionReader(std::span<const std::string_view> arguments, std::size_t& i)
      : arguments_(arguments), i_(i), name_(arguments[i]) {}
  std::string_view name() const { return name_; }
  // Takes the next word whatever it looks like. That lets "--wrong-length -3" work, and it also
  // means "--text --quiet" sets the text to "--quiet". At the end of the arguments the index stays
  // where it is.
  std::optional<std::string_view> value() {
    if (i_ + 1 >= arguments_.size()) return std::nullopt;
    return arguments_[++i_];
  }
  // Both bounds are allowed values. A missing word, a malformed number and one out of range all
  // come back as nothing, and the callers answer each with bad().
  std::optional<long> integer(long lowest, long highest) {
    auto text = value();
    long number = 0;
    if (!text || !toInteger(*text, number) || number < lowest || number > highest)
      return std::nullopt;
    return number;
  }
  // Uses the name saved at construction, because the index may already point at the value by now.
  w16::Error bad() const {
    return w16::Error{"txsim: bad or missing value for " + std::string(name_)};
  }

 private:
  std::span<const std::string_view> arguments_;
  // The caller's own loop variable, not a copy.
  std::size_t& i_;
  std::string_view name_;
};

}  // namespace

// There are three results: true when the option was handled, false when it is not one of these,
// and an error when its value is unusable. After true the index is on the last word consumed, so
// the caller's loop increment reaches the next option. After false neither the index nor the
// options have changed.
w16::Result<bool> parseSimulatorOption(std::span<const std::string_view> arguments, std::size_t& i,
                                       ProgramOptions& options) {
  OptionReader option(arguments, i);
  const std::string_view name = option.name();
  auto& transmitter = options.simulator.transmitter;
  auto& faults = options.simulator.faults;
  if (name == "--mode") {
    auto text = option.value();
    if (!text || (*text != "hart" && *text != "rs485")) return option.bad();
    // Only noted here; what the mode means for speed and parity is settled in finishOptions, so
    // --baud may come before --mode.
    options.rs485 = *text == "rs485";
  } else if (name == "--baud") {
    auto number = option.integer(1200, 38400);
    // The range alone would let 2400 through, so the permitted speeds are listed one by one.
    if (!number || (*number != 1200 && *number != 4800 && *number != 9600 && *number != 19200 &&
                    *number != 38400))
      return option.bad();
    options.baud = static_cast<unsigned>(*number);
  } else if (name == "--parity") {
    auto text = option.value();
    if (!text || (*text != "odd" && *text != "none")) return option.bad();
    options.oddParity = *text == "odd";
  } else if (name == "--model") {
    auto text = option.value();
    if (!text) return option.bad();
    // The lookup ignores case, so "kvtx-22" finds KVTX-22.
    auto model = findModel(*text);
    if (!model) return w16::Error{"txsim: unknown model " + std::string(*text)};
    // Copies the whole identity, including both revision bytes. An override written straight into
    // the model would be lost if --model came later.
    transmitter.model = *model;
  } else if (name == "--software-revision" || name == "--hardware-revision") {
    // The overrides are kept apart from the model until finishOptions. "--hardware-revision 8
    // --model RQNS-21-R" therefore ends with 8, not with the model's own 0x11.
    auto number = option.integer(0, 255);
    if (!number) return option.bad();
    (name == "--software-revision" ? options.softwareRevision : options.hardwareRevision) =
        static_cast<std::uint8_t>(*number);
  } else if (name == "--address") {
    auto number = option.integer(0, 127);
    if (!number) return option.bad();
    transmitter.pollingAddress = static_cast<std::uint8_t>(*number);
  } else if (name == "--serial") {
    // The largest value that fits in three bytes.
    auto number = option.integer(0, 0xFFFFFF);
    if (!number) return option.bad();
    transmitter.serialNumber = static_cast<std::uint32_t>(*number);
  } else if (name == "--sensor") {
    auto number = option.integer(0, 15);
    if (!number) return option.bad();
    transmitter.sensorCode = static_cast<std::int32_t>(*number);
  } else if (name == "--output") {
    const auto kind = option.value();
    // A missing value and an unknown kind both become nothing here, so one test covers them.
    const auto bits = kind ? outputKindBits(*kind) : std::nullopt;
    if (!bits) return option.bad();
    transmitter.outputKind = *bits;
  } else if (name == "--pv" || name == "--temperature") {
    auto text = option.value();
    // Parsed into a local first, so a bad number leaves the transmitter's value as it was.
    float number = 0;
    if (!text || !toFloat(*text, number)) return option.bad();
    if (name == "--pv")
      transmitter.primaryValue = number;
    else
      transmitter.internalTemperature = number;
  } else if (name == "--drift") {
    auto text = option.value();
    float number = 0;
    if (!text || !toFloat(*text, number)) return option.bad();
    options.simulator.drift.amplitude = number;
  } else if (name == "--text") {
    auto text = option.value();
    if (!text) return option.bad();
    transmitter.text = std::string(*text);
  } else if (name == "--sensor-break") {
    transmitter.sensorBreak = true;
  } else if (name == "--preamble") {
    auto number = option.integer(5, 8);
    if (!number) return option.bad();
    transmitter.preambleLength = static_cast<int>(*number);
  } else if (name == "--turnaround") {
    auto number = option.integer(0, 10000);
    if (!number) return option.bad();
    options.simulator.turnaround = *number;
  } else if (name == "--echo") {
    options.simulator.echo = true;
  } else if (name == "--other-master") {
    auto number = option.integer(100, 3600000);
    if (!number) return option.bad();
    options.simulator.otherMaster.period = *number;
  } else if (name == "--silent") {
    faults.silent = true;
  } else if (name == "--answer-after") {
    auto number = option.integer(0, 1000000);
    if (!number) return option.bad();
    faults.answerAfter = static_cast<int>(*number);
  } else if (name == "--lose-every") {
    // Counting intervals start at 1, which stands for every answer; 0 is refused.
    auto number = option.integer(1, 1000000);
    if (!number) return option.bad();
    faults.loseEvery = static_cast<int>(*number);
  } else if (name == "--ignore-command" || name == "--ignore-function" ||
             name == "--altered-echo") {
    // The three options share one check and differ only in the collection that receives the
    // number. Each use adds to it, which is what makes them repeatable.
    auto number = option.integer(0, 255);
    if (!number) return option.bad();
    (name == "--ignore-command"    ? faults.ignoredCommands
     : name == "--ignore-function" ? faults.ignoredFunctions
                                   : faults.alteredEchoes)
        .insert(static_cast<int>(*number));
  } else if (name == "--wrong-length") {
    // The sign is meaningful: -2 cuts two bytes from an answer, 2 adds two.
    auto number = option.integer(-300, 300);
    if (!number) return option.bad();
    faults.lengthChange = static_cast<int>(*number);
  } else if (name == "--late") {
    auto number = option.integer(0, 60000);
    if (!number) return option.bad();
    faults.late = *number;
  } else if (name == "--comm-errors") {
    auto number = option.integer(0, 0xFFFF);
    if (!number) return option.bad();
    faults.commErrors = static_cast<std::uint16_t>(*number);
  } else if (name == "--bad-checksum") {
    auto number = option.integer(1, 1000000);
    if (!number) return option.bad();
    faults.badChecksumEvery = static_cast<int>(*number);
  } else if (name == "--bit-errors") {
    auto number = option.integer(1, 1000000000);
    if (!number) return option.bad();
    faults.bitErrorsOneIn = static_cast<int>(*number);
  } else if (name == "--seed") {
    // The upper bound is the full 32-bit range, which needs a long of 64 bits, as on 64-bit Linux.
    auto number = option.integer(0, 0xFFFFFFFF);
    if (!number) return option.bad();
    faults.seed = static_cast<std::uint32_t>(*number);
  } else {
    // The reader has not been asked for a value on this path, so the index still points at the
    // unknown name and parseOptions can examine the same word.
    return false;
  }
  return true;
}

// Has to run after the last option has been read. A caller that uses parseSimulatorOption by
// itself needs this step too, or the revision overrides and the HART line settings never take
// effect.
void finishOptions(ProgramOptions& options) {
  auto& model = options.simulator.transmitter.model;
  // Replaces the byte of the chosen model only when an override was given; 0 is a valid override,
  // which is why an optional is tested and not the number.
  if (options.softwareRevision) model.softwareRevision = *options.softwareRevision;
  // The other master speaks the protocol of the line, so it follows the mode and has no option of
  // its own.
  options.simulator.otherMaster.modbus = options.rs485;
  if (options.hardwareRevision) model.hardwareRevision = *options.hardwareRevision;
  // HART runs at 1200 bit/s with odd parity, whatever else was asked.
  if (!options.rs485) {
    options.baud = 1200;
    options.oddParity = true;
  }
}

w16::Result<ProgramOptions> parseOptions(std::span<const std::string_view> arguments) {
  ProgramOptions options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    auto simulator = parseSimulatorOption(arguments, i, options);
    // The error is wrapped again because the two functions return different result types.
    if (!simulator) return w16::Error{simulator.error()};
    if (*simulator) continue;
    // Built afresh at the same index, which the refused attempt above did not move.
    OptionReader option(arguments, i);
    const std::string_view name = option.name();
    if (name == "--help" || name == "-h") {
      // Parsing goes on after this, so a bad option further along still gives an error instead of
      // the help text.
      options.help = true;
    } else if (name == "--no-pace") {
      options.pace = false;
    } else if (name == "--com") {
      // Port 0 is refused, as main takes any number above 0 to mean that a port link was asked
      // for.
      auto number = option.integer(1, 99);
      if (!number) return option.bad();
      options.comPort = static_cast<int>(*number);
    } else if (name == "--root" || name == "--link" || name == "--log") {
      // The paths are stored unchecked; main finds out whether they can be used when it opens the
      // log or makes the links.
      auto text = option.value();
      if (!text) return option.bad();
      (name == "--root"   ? options.root
       : name == "--link" ? options.link
                          : options.logFile) = std::filesystem::path(*text);
    } else if (name == "--quiet") {
      options.quiet = true;
    } else {
      // A stray word that is no option at all ends here too, since the program takes no plain
      // arguments.
      return w16::Error{"txsim: unknown option " + std::string(name) + " (see --help)"};
    }
  }
  finishOptions(options);
  return options;
}

}  // namespace txsim
