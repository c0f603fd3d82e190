// The command lines of kvtx read and kvtx program.
#include "kvtx/batch/batch_options.h"

#include <gtest/gtest.h>

namespace kvtx {
namespace {

// The vector copies only the views, not their characters. That is enough here because the words
// passed in are string literals, which outlive the call.
std::vector<std::string_view> words(std::initializer_list<std::string_view> list) { return list; }

TEST(BatchOptions, AReadWithEveryLineOption) {
  const auto options = parseBatchOptions(
      words({"read", "--port", "com3", "--rs485", "--address", "17", "--baud", "38400", "--parity",
             "none", "--json", "--out", "a.prg", "--timeout", "20", "--root", "r"}));
  ASSERT_TRUE(options) << options.error();
  EXPECT_EQ(options->command, BatchCommand::Read);
  // The index counts from zero and the name is taken in either case, so "com3" gives 2 and COM1
  // would give 0.
  EXPECT_EQ(options->portIndex, 2);
  EXPECT_EQ(options->mode, LinkMode::Rs485);
  EXPECT_EQ(options->address, 17);
  // This too is a position, not a rate: in the order 1200, 4800, 9600, 19200, 38400 the last one
  // is 4.
  EXPECT_EQ(options->baudIndex, 4);
  EXPECT_EQ(options->parity, ParityChoice::None);
  EXPECT_TRUE(options->json);
  EXPECT_EQ(options->out, "a.prg");
  EXPECT_EQ(options->timeoutSeconds, 20);
  EXPECT_EQ(options->root, "r");
}

TEST(BatchOptions, WhatIsLeftOutComesFromTheProfile) {
  const auto options = parseBatchOptions(words({"program", "tray.prg"}));
  ASSERT_TRUE(options) << options.error();
  EXPECT_EQ(options->command, BatchCommand::Program);
  EXPECT_EQ(options->document, "tray.prg");
  // Each of these four must test false when its option is missing, which leaves room for the
  // profile's value.
  EXPECT_FALSE(options->portIndex);
  EXPECT_FALSE(options->mode);
  EXPECT_FALSE(options->address);
  EXPECT_FALSE(options->baudIndex);
}

TEST(BatchOptions, BadLinesSayWhy) {
  // Most range cases sit just outside a limit: COM13 after COM12, 128 after 127, -1 before 0, a
  // timeout of 0 before 1. The last case shows that an option known to read is still unknown to
  // program.
  const std::pair<std::vector<std::string_view>, std::string> cases[] = {
      {{"read", "--port", "COM13"}, "--port takes COM1 ... COM12, not COM13"},
      {{"read", "--port", "LPT1"}, "--port takes COM1 ... COM12, not LPT1"},
      {{"read", "--address", "128"}, "--address takes 0 ... 127, not 128"},
      {{"read", "--address", "-1"}, "--address takes 0 ... 127, not -1"},
      {{"read", "--baud", "2400"}, "--baud takes 1200, 4800, 9600, 19200 or 38400, not 2400"},
      {{"read", "--parity", "even"}, "--parity takes odd or none, not even"},
      {{"read", "--timeout", "0"}, "--timeout takes 1 ... 3600 seconds, not 0"},
      {{"read", "--port"}, "--port needs a value"},
      {{"read", "tray.prg"}, "unknown option tray.prg (see --help)"},
      {{"program"}, "program needs the document to write (kvtx program FILE.prg ...)"},
      {{"program", "a.prg", "--json"}, "unknown option --json (see --help)"},
  };
  for (const auto& [arguments, message] : cases) {
    const auto options = parseBatchOptions(arguments);
    // An accepted line stops the test here, before error() is asked of a result that holds none.
    // The expected message tells which case it was.
    ASSERT_FALSE(options) << message;
    EXPECT_EQ(options.error(), message);
  }
}

TEST(BatchOptions, OnlyReadAndProgramAreBatchCommands) {
  EXPECT_TRUE(isBatchCommand(words({"read"})));
  EXPECT_TRUE(isBatchCommand(words({"program", "a.prg"})));
  // The command counts only as the first word and as a whole word, so neither a later "read" nor
  // "read.prg" will do. An empty line is answered with false.
  EXPECT_FALSE(isBatchCommand(words({"--demo", "read"})));
  EXPECT_FALSE(isBatchCommand(words({"read.prg"})));
  EXPECT_FALSE(isBatchCommand({}));
}

}  // namespace
}  // namespace kvtx
