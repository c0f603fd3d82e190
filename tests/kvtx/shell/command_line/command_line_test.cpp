#include "kvtx/shell/command_line.h"

#include <gtest/gtest.h>

namespace kvtx {
namespace {

TEST(CommandLine, DemoOptionsAndDocument) {
  auto line = parseCommandLine({"--demo=pty", "--model", "RQNS-22", "--rs485", "--root", "/tmp/r", "a.prg"});
  ASSERT_TRUE(line.ok()) << line.error();
  EXPECT_EQ(line->demo, DemoLine::Pty);
  EXPECT_EQ(line->demoModel, "RQNS-22");
  EXPECT_TRUE(line->demoRs485);
  EXPECT_EQ(line->root, "/tmp/r");
  EXPECT_EQ(line->document, "a.prg");
  EXPECT_EQ(parseCommandLine({"--demo"})->demo, DemoLine::Virtual);
  EXPECT_EQ(parseCommandLine({})->demo, DemoLine::None);
}

TEST(CommandLine, MistakesAreReportedNotGuessed) {
  EXPECT_FALSE(parseCommandLine({"--root"}).ok());
  EXPECT_FALSE(parseCommandLine({"--model"}).ok());
  EXPECT_FALSE(parseCommandLine({"--demo=serial"}).ok());
  EXPECT_FALSE(parseCommandLine({"a.prg", "b.prg"}).ok());
  EXPECT_NE(commandLineHelp().find("--demo"), std::string::npos);
}

}  // namespace
}  // namespace kvtx
