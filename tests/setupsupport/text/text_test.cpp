/*
 * Checks text helpers on byte strings: replacing, trimming, searching, upper-casing, scrambling a
 * line and filling message parameters. The trim and find cases are tables whose generators build
 * each test name from the fields, so two cases must differ in a field that reaches the name. Only
 * the message test changes shared state, the string table, and it puts an empty one back at the
 * end.
 */
#include "setupsupport/text.h"

#include <gtest/gtest.h>

#include "setupsupport/string_table.h"
#include "tests/support/case_name.h"

namespace {

using namespace setupsupport;

// The search resumes behind the inserted text, so each of the two %1 grows once to %1%1 instead of
// matching its own replacement without end. An empty pattern changes nothing, and case counts.
TEST(ReplaceAll, DoesNotSearchInsertedText) {
  std::string text = "a%1b%1";
  ReplaceAll(text, "%1", "%1%1");
  EXPECT_EQ(text, "a%1%1b%1%1");
  ReplaceAll(text, "", "x");
  EXPECT_EQ(text, "a%1%1b%1%1");
  std::string cased = "Abc abc";
  ReplaceAll(cased, "abc", "-");
  EXPECT_EQ(cased, "Abc -");
}

struct TrimCase {
  const char* text;
  char mode;
  const char* chars;
  const char* expected;
};

class TrimTextTest : public ::testing::TestWithParam<TrimCase> {};

TEST_P(TrimTextTest, Modes) {
  const auto& c = GetParam();
  EXPECT_EQ(TrimText(c.text, c.mode, c.chars), c.expected) << "'" << c.text << "' mode " << c.mode;
}

// B trims both ends, L the left, r the right, and a removes the characters everywhere; an unknown
// mode such as Q returns the text unchanged. The characters form a set, not a sequence: with xy,
// xyxAyx loses xyx in front and yx behind, leaving A.
INSTANTIATE_TEST_SUITE_P(
    Cases, TrimTextTest,
    ::testing::Values(TrimCase{"  a b  ", 'B', " ", "a b"}, TrimCase{"  a b  ", 'a', " ", "ab"},
                      TrimCase{"  a b  ", 'L', " ", "a b  "},
                      TrimCase{"  a b  ", 'r', " ", "  a b"}, TrimCase{"xyxAyx", 'B', "xy", "A"},
                      TrimCase{"   ", 'B', " ", ""}, TrimCase{" a ", 'Q', " ", " a "}),
    [](const auto& info) {
      const TrimCase& c = info.param;
      const std::string chars = c.chars;
      return w16::testing::caseName(std::string("mode ") + c.mode + " " + c.text +
                                    (chars == " " ? "" : " of " + chars));
    });

struct FindCase {
  const char* text;
  int start;
  const char* pattern;
  char direction;
  bool exact;
  int expected;
};

class FindTextTest : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindTextTest, Searches) {
  const auto& c = GetParam();
  EXPECT_EQ(FindText(c.text, c.start, c.pattern, c.direction, c.exact), c.expected)
      << "'" << c.text << "' from " << c.start << " '" << c.pattern << "' " << c.direction;
}

// Results count from the start of the text, not of the search: from 4, forward, abc is found at 6.
// Backward from 5, an exact abc skips ABC at 3 and gives 0, while an inexact one stops at 3. A
// start outside the text, 4 or -1 in abc, gives -1.
INSTANTIATE_TEST_SUITE_P(Cases, FindTextTest,
                         ::testing::Values(FindCase{"abcABCabc", 0, "ABC", 'F', true, 3},
                                           FindCase{"abcABCabc", 0, "ABC", 'F', false, 0},
                                           FindCase{"abcABCabc", 4, "abc", 'F', true, 6},
                                           FindCase{"abcABCabc", 8, "abc", 'R', true, 6},
                                           FindCase{"abcABCabc", 5, "abc", 'r', true, 0},
                                           FindCase{"abcABCabc", 5, "abc", 'R', false, 3},
                                           FindCase{"abc", 1, "abcd", 'F', true, -1},
                                           FindCase{"abc", 4, "c", 'F', true, -1},
                                           FindCase{"abc", -1, "a", 'R', true, -1}),
                         [](const auto& info) {
                           const FindCase& c = info.param;
                           return w16::testing::caseName(std::string(1, c.direction) + " " +
                                                         c.pattern + " from " +
                                                         std::to_string(c.start) + " in " + c.text +
                                                         (c.exact ? " exact" : ""));
                         });

TEST(UpperCase, AsciiOnly) { EXPECT_EQ(UpperCase("abz AZ 09 \xE9\xFC"), "ABZ AZ 09 \xE9\xFC"); }

TEST(Scrambling, EveryByteRoundTripsAndTextNeverEncodesToALineBreak) {
  for (int value = 0; value < 256; ++value) {
    std::string text(1, static_cast<char>(value));
    ScrambleLine(text);
    const auto encoded = static_cast<unsigned char>(text[0]);
    if (value >= 0x20) {  // printable text: its encoded form must not look like a separator
      EXPECT_TRUE(encoded != '\r' && encoded != '\n' && encoded != '\t')
          << "byte " << value << " encodes to " << int(encoded);
    }
    UnscrambleLine(text);
    const bool lossless = ScramblesLosslessly(std::string(1, static_cast<char>(value)));
    if (value >= 0x20 || value == '\r' || value == '\n' || value == '\t') {
      EXPECT_TRUE(lossless) << "byte " << value;
    }
    // Scrambling can turn a low control byte into a separator, which unscrambling then leaves
    // alone, so the round trip is demanded only of bytes reported as lossless.
    if (lossless) {
      EXPECT_EQ(static_cast<unsigned char>(text[0]), value);
    }
  }
}

TEST(Scrambling, KeepsSeparatorsAndUsesTheConstant) {
  std::string line = "IF X\t:L\r\n\xFC\xFF";
  ScrambleLine(line);
  EXPECT_EQ(line.substr(4), "\t\xD6\xC4\r\n\xFC\xFF");  // 0x10 - ':' = 0xD6, 0x10 - 'L' = 0xC4
  // Adding 256 wraps the negative difference into a byte: 0x10 - 0x49 is -0x39, stored as 0xC7.
  EXPECT_EQ(static_cast<unsigned char>(line[0]), 0x10 - 'I' + 256);
  UnscrambleLine(line);
  EXPECT_EQ(line, "IF X\t:L\r\n\xFC\xFF");
  EXPECT_FALSE(ScramblesLosslessly("A\x03"));  // would encode to CR
}

TEST(LoadMessage, FillsParametersWhenGiven) {
  SetStringTable([](unsigned id) -> std::string {
    if (id == 5006) return "!Error: WinExec('%1') failed with return code %2";
    return {};
  });
  EXPECT_EQ(LoadMessage(5006, "X.EXE", "2"), "!Error: WinExec('X.EXE') failed with return code 2");
  EXPECT_EQ(LoadMessage(5006), "!Error: WinExec('%1') failed with return code %2");
  EXPECT_EQ(LoadMessage(1), "");
  SetStringTable([](unsigned) { return std::string(300, 'x'); });
  EXPECT_EQ(LoadMessage(1).size(), 255u);
  SetStringTable({});
}

}  // namespace
