// The demo mode's options: taken out of the command line, the simulator's own applied.
#include "kvtx/demo/demo_options.h"

#include <gtest/gtest.h>

namespace kvtx {
namespace {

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
  for (std::vector<std::string_view> bad : {std::vector<std::string_view>{"--silent"},
                                            {"--demo", "--address", "128"},
                                            {"--demo", "--baud"},
                                            {"--demo=serial"},
                                            {"--demo", "--model", "ZB-22"}}) {
    EXPECT_FALSE(takeDemoOptions(bad)) << bad.back();
  }
}

}  // namespace
}  // namespace kvtx
