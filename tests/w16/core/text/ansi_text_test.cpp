// The case rules of code page 1252 and the order of lstrcmp.
#include "w16/core/ansi_text.h"

#include <gtest/gtest.h>

namespace w16 {
namespace {

TEST(AnsiText, UpperAndLowerCaseOfTheWindowsCharacterSet) {
  // a, e with acute, s caron, oe, z caron, y diaeresis; the multiplication and division signs
  // and the digits are not letters.
  EXPECT_EQ(ansiUpper("a\xE9\x9A\x9C\x9E\xFF\xF7"
                      "1"),
            "A\xC9\x8A\x8C\x8E\x9F\xF7"
            "1");
  EXPECT_EQ(ansiLower("A\xC9\x8A\x8C\x8E\x9F\xD7"
                      "1"),
            "a\xE9\x9A\x9C\x9E\xFF\xD7"
            "1");
  EXPECT_EQ(asciiUpper("\xE9"), "\xE9") << "the DOS comparisons fold ASCII letters only";
}

TEST(AnsiText, LstrcmpOrdersByLetterFirstThenLowerCaseFirst) {
  struct Case {
    const char* left;
    const char* right;
    int sign;
  };
  for (const Case& c : {Case{"a", "B", -1}, Case{"B", "a", 1}, Case{"abc", "ABC", -1},
                        Case{"ABC", "abc", 1}, Case{"abc", "abc", 0}, Case{"ab", "abc", -1},
                        Case{"\xE9", "\xC9", -1}, Case{"z", "\xE9", -1}}) {
    const int result = lstrcmpAnsi(c.left, c.right);
    EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.left << " / " << c.right;
  }
}

}  // namespace
}  // namespace w16
