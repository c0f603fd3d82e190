/*
 * Checks how the program's arguments are read and when it refuses to start for want of a display.
 * Parsing gives either the filled fields or an error; the display check gives a message only when
 * it refuses, and takes its environment through a lookup function, so no real variable is touched.
 */
#include "kvtx/shell/command_line.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace kvtx {
namespace {

TEST(CommandLine, RootAndDocument) {
  auto line = parseCommandLine({"--root", "machine", "a.prg"});
  ASSERT_TRUE(line.ok()) << line.error();
  EXPECT_EQ(line->root, "machine");
  EXPECT_EQ(line->document, "a.prg");
  EXPECT_FALSE(line->help);
  EXPECT_TRUE(parseCommandLine({"-h"})->help);
}

// An option without its value, an unknown option and a second document are each an error.
TEST(CommandLine, MistakesAreReportedNotGuessed) {
  EXPECT_FALSE(parseCommandLine({"--root"}).ok());
  EXPECT_FALSE(parseCommandLine({"--demo"}).ok()) << "the demo's options are taken out before";
  EXPECT_FALSE(parseCommandLine({"a.prg", "b.prg"}).ok());
}

// Which environments can show the window; the others get the message with the ways to run.
TEST(CommandLine, WithoutADisplayTheProgramSaysHowToRunIt) {
  struct Case {
    std::map<std::string, std::string> environment;
    bool refused;
  };
  // A variable set to an empty text counts as no display, and choosing qt alone does not help.
  // Headless and offscreen need no display, so they pass without one.
  const Case cases[] = {
      {{}, true},
      {{{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}, true},
      {{{"W16_UI", "qt"}}, true},
      {{{"DISPLAY", ":0"}}, false},
      {{{"WAYLAND_DISPLAY", "wayland-0"}}, false},
      {{{"W16_UI", "headless"}}, false},
      {{{"QT_QPA_PLATFORM", "offscreen"}}, false},
  };
  for (const Case& test : cases) {
    // Behaves like getenv: null for a variable that is not set, but an empty string for one that
    // is set and empty.
    const auto lookup = [&](const char* name) -> const char* {
      const auto found = test.environment.find(name);
      return found == test.environment.end() ? nullptr : found->second.c_str();
    };
    const auto message = noDisplayMessage("build/default/kvtx/kvtx", lookup);
    ASSERT_EQ(message.has_value(), test.refused) << testing::PrintToString(test.environment);
    if (message) {
      EXPECT_NE(message->find(
                    "W16_UI=headless W16_TRANSCRIPT=/dev/stdout build/default/kvtx/kvtx --demo"),
                std::string::npos)
          << *message;
      EXPECT_NE(message->find("QT_QPA_PLATFORM=vnc:port=5900 build/default/kvtx/kvtx --demo"),
                std::string::npos);
    }
  }
}

}  // namespace
}  // namespace kvtx
