// The demo mode's options: taken out of the command line, the simulator's own applied.
#include "kvtx/demo/demo_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/txsim/options.h"

namespace kvtx {
namespace {

// Checks how the demo's options are split off a command line: takeDemoOptions erases what belongs
// to the demo or its simulator from the caller's vector and leaves the rest in order. An option
// leaves together with its value, while a flag takes none, so a.prg after --silent stays. The
// result names the line the demo runs on and carries the parsed simulator options. The last test
// runs the names in the simulator's help through its own parser and looks for them in the demo's
// help.
TEST(DemoOptions, TheSimulatorsOptionsAreTakenOutOfTheCommandLine) {
  std::vector<std::string_view> arguments = {
      "--demo",   "--rs485", "--address", "1",     "--baud",  "9600",    "--root",       "machine",
      "--parity", "odd",     "--silent",  "a.prg", "--model", "RQNS-22", "--bit-errors", "200"};
  const auto options = takeDemoOptions(arguments);
  ASSERT_TRUE(options) << options.error();
  EXPECT_EQ(arguments, (std::vector<std::string_view>{"--root", "machine", "a.prg"}));
  EXPECT_EQ(options->line, DemoLine::Virtual);
  const txsim::ProgramOptions& simulator = options->simulator;
  EXPECT_TRUE(simulator.rs485);
  EXPECT_EQ(simulator.baud, 9600u);
  EXPECT_TRUE(simulator.oddParity);
  EXPECT_EQ(simulator.simulator.transmitter.pollingAddress, 1);
  EXPECT_EQ(simulator.simulator.transmitter.model.name, "RQNS-22");
  EXPECT_TRUE(simulator.simulator.faults.silent);
  EXPECT_EQ(simulator.simulator.faults.bitErrorsOneIn, 200);
}

TEST(DemoOptions, DefaultsAndMistakes) {
  // The line can be named after an equals sign; a plain --demo gives the virtual line, and no
  // --demo at all is still a success, with DemoLine::None.
  std::vector<std::string_view> plain = {"--demo=pty"};
  const auto pty = takeDemoOptions(plain);
  ASSERT_TRUE(pty);
  EXPECT_EQ(pty->line, DemoLine::Pty);
  EXPECT_EQ(pty->simulator.simulator.transmitter.model.name, "KVTX-21-U");
  EXPECT_EQ(pty->simulator.baud, 1200u) << "HART";
  std::vector<std::string_view> rs485 = {"--demo", "--mode", "rs485"};
  EXPECT_EQ(takeDemoOptions(rs485)->simulator.baud, 19200u) << "the demo's RS485 default";
  std::vector<std::string_view> none = {"a.prg"};
  EXPECT_EQ(takeDemoOptions(none)->line, DemoLine::None);
  // Refused in turn: a simulator option without --demo, an address out of range, an option whose
  // value is missing, an unknown line and an unknown model.
  for (std::vector<std::string_view> bad : {std::vector<std::string_view>{"--silent"},
                                            {"--demo", "--address", "128"},
                                            {"--demo", "--baud"},
                                            {"--demo=serial"},
                                            {"--demo", "--model", "ZB-22"}}) {
    EXPECT_FALSE(takeDemoOptions(bad)) << bad.back();
  }
}

// kvtx --help names every option of txsim --help that the demo passes on to its simulator.
TEST(DemoOptions, TheHelpNamesEverySimulatorOption) {
  const std::string_view simulatorHelp = txsim::helpText();
  const std::string help = demoHelp();
  // After the first hit the search asks for a line break before the two spaces, so an option
  // mentioned inside a description is not taken for an entry.
  for (std::size_t at = simulatorHelp.find("  --"); at != std::string_view::npos;
       at = simulatorHelp.find("\n  --", at + 1)) {
    const std::size_t start = simulatorHelp.find("--", at);
    const std::size_t end = simulatorHelp.find_first_of(" \n", start);
    const std::string_view name = simulatorHelp.substr(start, end - start);
    // A value that every option with one accepts.
    const std::vector<std::string_view> arguments = {name, name == "--output" ? "4-20mA" : "1"};
    std::size_t i = 0;
    txsim::ProgramOptions options;
    const auto taken = txsim::parseSimulatorOption(arguments, i, options);
    // An option that fails to parse or is not the simulator's is passed over silently, so a new
    // one that rejects "1" needs its own value above to be checked.
    if (taken && *taken) {
      EXPECT_NE(help.find(name), std::string::npos) << name;
    }
  }
}

}  // namespace
}  // namespace kvtx
