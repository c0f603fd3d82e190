/*
 * Runs SplitCommandLine over a table of command lines and compares the four parts it returns. Each
 * row holds the text, the answer to the question about the Setup window and the expected parts,
 * where an empty string means that the part was not given. One test body serves the whole table,
 * and the rows are named after their text.
 */
#include "scrx16/engine/command_line.h"
#include "tests/support/case_name.h"

#include <gtest/gtest.h>

namespace scrx16 {
namespace {

struct Case {
  const char* text;
  bool setupWindow;
  const char* script;
  const char* directory;
  const char* debugger;
  const char* parameters;
};

class SplitCase : public ::testing::TestWithParam<Case> {};

TEST_P(SplitCase, Splits) {
  const Case& c = GetParam();
  const CommandLine line = SplitCommandLine(c.text, [&] { return c.setupWindow; });
  EXPECT_EQ(line.script, c.script) << c.text;
  EXPECT_EQ(line.directory, c.directory) << c.text;
  EXPECT_EQ(line.debuggerFile, c.debugger) << c.text;
  EXPECT_EQ(line.parameters, c.parameters) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, SplitCase,
    ::testing::Values(
        Case{"", false, "SETUP.SCR", "", "", ""},
        Case{"SETUP.SCR /DIR:A:\\ FOO BAR", false, "SETUP.SCR", "A:\\", "", "FOO BAR"},
        Case{"MY.SCR /DEBUG X Y", false, "MY.SCR", "", "SETUP.DDB", "X Y"},
        Case{"MY.SCR /DEBUG:TEST.DDB X", false, "MY.SCR", "", "TEST.DDB", "X"},
        Case{"MY.SCR /DEBUG: X", false, "MY.SCR", "", "SETUP.DDB", "X"},
        Case{"MY.SCR A:\\ P", true, "MY.SCR", "A:\\", "", "P"},
        Case{"MY.SCR A:\\ P", false, "MY.SCR", "", "", "A:\\ P"},
        Case{"MY.SCR P1 /DEBUG P3", false, "MY.SCR", "", "SETUP.DDB", "/DEBUG P3"},
        Case{"MY.SCR  A:\\", true, "MY.SCR", "", "", "A:\\"},
        Case{"S.SCR /DIR:C:\\ ONE TWO  THREE ", false, "S.SCR", "C:\\", "", "ONE TWO  THREE"}),
    [](const auto& info) {
      return w16::testing::caseName(std::string(info.param.text) +
                                    (info.param.setupWindow ? " with a Setup window" : ""));
    });

}  // namespace
}  // namespace scrx16
