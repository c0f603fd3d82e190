// The interpreter as a program a user starts from a shell: --help, and a machine without a
// display, where it says how to run headless instead of waiting for a window nobody sees.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <string>

#include "tests/support/temp_root.h"

namespace {

struct ProgramRun {
  int status = -1;
  std::string output;  // standard output and standard error
};

// Runs the interpreter with only the environment given, standard input closed.
ProgramRun run(const std::string& environment, const std::string& arguments) {
  const std::string command =
      "env -i " + environment + " timeout 10 " SCRX16_PROGRAM " " + arguments + " </dev/null 2>&1";
  ProgramRun result;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return result;
  std::array<char, 4096> buffer;
  std::size_t read = 0;
  while ((read = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
    result.output.append(buffer.data(), read);
  const int status = ::pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

TEST(Scrx16Program, HelpPrintsTheUsage) {
  for (const char* option : {"--help", "'/?'"}) {
    const ProgramRun help = run("", option);
    EXPECT_EQ(help.status, 0) << option;
    EXPECT_NE(help.output.find("Usage: scrx16 [script"), std::string::npos) << help.output;
    EXPECT_NE(help.output.find("W16_UI=headless"), std::string::npos) << help.output;
  }
}

TEST(Scrx16Program, WithoutADisplayItSaysHowToRunHeadlessAndEnds) {
  w16::testing::TempRoot root;
  const auto start = std::chrono::steady_clock::now();
  const ProgramRun ended = run("W16_ROOT=" + root.path().string(), "SETUP.SCR");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_EQ(ended.status, 1);
  for (const char* variable : {"W16_UI=headless", "W16_UI_SCRIPT", "W16_TRANSCRIPT"})
    EXPECT_NE(ended.output.find(variable), std::string::npos) << ended.output;
}

}  // namespace
