// The UI script format: every action with its arguments, and errors that name the line.

#include <gtest/gtest.h>

#include "tests/support/case_name.h"
#include "w16/ui/constants.h"
#include "w16/ui/ui_script.h"

namespace w16 {
namespace {

// Covers the accepted spellings in one script. Actions are checked by index, so a line inserted in
// the middle shifts the expectations after it.
TEST(UiScriptTest, ReadsEveryAction) {
  const auto script = parseUiScript(
      "# comment\n"
      "\n"
      "wait 500\r\n"
      "menu 32771\n"
      "  click 113/1  \n"
      "type 101 \"a \\\"b\\\" \\\\ c\\t\\r\\n\"\n"
      "focus 101\n"
      "scroll 124 SB_LINEUP\n"
      "scroll 123 SB_THUMBPOSITION 7\n"
      "select 250 2\n"
      "dblclick 250 \"[..]\"\n"
      "answer IDYES\n"
      "answer 12\n"
      "close\n"
      "close 116\n"
      "key Escape\n"
      "expect 143 \"Koniec\"\n"
      "await 1104\n"
      "end\n"
      "key Alt+B\n"
      "key Alt+Ł\n");
  ASSERT_TRUE(script) << script.error();
  const auto& actions = *script;
  // The script has 21 lines, but the comment and the blank line yield no action. The count is
  // asserted before the indexing below, which would otherwise run past the end of a short list.
  ASSERT_EQ(actions.size(), 19u);
  EXPECT_EQ(actions[0].verb, ScriptVerb::Wait);
  // This line ends in \r\n; the carriage return must not become part of the argument.
  EXPECT_EQ(actions[0].number, 500);
  EXPECT_EQ(actions[0].line, 3);
  EXPECT_EQ(actions[1].number, 32771);
  // A target splits at the slash into a window name, kept as text, and a numeric control id.
  EXPECT_EQ(actions[2].target.window, "113");
  EXPECT_EQ(actions[2].target.id, 1);
  // The source keeps the line as written, without the spaces around it.
  EXPECT_EQ(actions[2].source, "click 113/1");
  // The C++ literal is unescaped once by the compiler and once by the script parser, which turns
  // \", \\, \t, \r and \n into single characters.
  EXPECT_EQ(actions[3].text, "a \"b\" \\ c\t\r\n");
  // Without a slash the window name stays empty and the number is the control id.
  EXPECT_EQ(actions[3].target.window, "");
  EXPECT_EQ(actions[5].number, SB_LINEUP);
  EXPECT_EQ(actions[6].number, SB_THUMBPOSITION);
  EXPECT_EQ(actions[6].position, 7);
  // An unquoted argument selects by index, held in number; a quoted one selects by item text and
  // sets byText.
  EXPECT_FALSE(actions[7].byText);
  EXPECT_EQ(actions[7].number, 2);
  EXPECT_TRUE(actions[8].byText);
  EXPECT_EQ(actions[8].text, "[..]");
  // A button may be given by name or by number; both end up in number.
  EXPECT_EQ(actions[9].number, IDYES);
  EXPECT_EQ(actions[10].number, 12);
  // A close without an argument leaves the text empty, while "close 116" stores its window there.
  EXPECT_EQ(actions[11].text, "");
  EXPECT_EQ(actions[12].text, "116");
  EXPECT_EQ(actions[13].text, "Escape");
  EXPECT_EQ(actions[14].verb, ScriptVerb::Expect);
  EXPECT_EQ(actions[15].verb, ScriptVerb::Await);
  EXPECT_EQ(actions[15].text, "1104");
  EXPECT_EQ(actions[16].verb, ScriptVerb::End);
  EXPECT_EQ(actions[17].text, "Alt+B");
  // Ł takes two bytes in UTF-8 yet counts as one letter, so the check cannot go by byte length;
  // "Alt+BC" is refused below.
  EXPECT_EQ(actions[18].text, "Alt+Ł");
}

TEST(UiScriptTest, ReadsMouseMoveAndSize) {
  const auto script = parseUiScript(
      "mouse 124 left 40 30\n"
      "mouse main/59648 right up 5 6\n"
      "move 134 100 -20\n"
      "size 134 600 400\n");
  ASSERT_TRUE(script) << script.error();
  const auto& actions = *script;
  ASSERT_EQ(actions.size(), 4u);
  EXPECT_EQ(actions[0].verb, ScriptVerb::Mouse);
  EXPECT_EQ(actions[0].text, "124");
  // The button is stored as a number, 0 for left and 1 for right, and the optional down or up goes
  // into position.
  EXPECT_EQ(actions[0].number, 0) << "left";
  // With neither down nor up given, the action stands for a full click.
  EXPECT_EQ(actions[0].position, kMouseDownAndUp);
  EXPECT_EQ(actions[0].x, 40);
  EXPECT_EQ(actions[0].y, 30);
  // Unlike a click target, the window path of a mouse action stays whole in text.
  EXPECT_EQ(actions[1].text, "main/59648");
  EXPECT_EQ(actions[1].number, 1) << "right";
  EXPECT_EQ(actions[1].position, kMouseUp);
  EXPECT_EQ(actions[2].verb, ScriptVerb::Move);
  // Negative coordinates are accepted for move, whereas size refuses a negative width.
  EXPECT_EQ(actions[2].y, -20) << "a window may go off the top of the screen";
  EXPECT_EQ(actions[3].verb, ScriptVerb::Size);
  EXPECT_EQ(actions[3].x, 600);
  EXPECT_EQ(actions[3].y, 400);
}

struct BadLine {
  const char* script;
  const char* error;
};

class BadScriptTest : public ::testing::TestWithParam<BadLine> {};

// The whole message is compared, so any change of wording in the parser must be repeated in the
// table. One bad line fails the entire script, even after valid ones.
TEST_P(BadScriptTest, NamesTheLine) {
  const auto script = parseUiScript(GetParam().script);
  ASSERT_FALSE(script);
  EXPECT_EQ(script.error(), GetParam().error);
}

// The large numbers guard against overflow: 2147483648 is one more than a 32-bit int holds, and
// 4294967297 is 2^32 + 1, which would wrap to control 1 if cut to 32 bits.
INSTANTIATE_TEST_SUITE_P(
    Lines, BadScriptTest,
    ::testing::Values(
        BadLine{"wait 10\nclik 1\n", "line 2: unknown action 'clik'"},
        BadLine{"wait\n", "line 1: expected: wait <ms>"},
        BadLine{"wait -5\n", "line 1: expected: wait <ms>"},
        BadLine{"wait 2147483648\n", "line 1: expected: wait <ms>"},
        BadLine{"click 4294967297\n", "line 1: expected: click <control>"},
        BadLine{"click x\n", "line 1: expected: click <control>"},
        BadLine{"type 101 abc\n", "line 1: expected: type <control> \"<text>\""},
        BadLine{"type 101 \"abc\n", "line 1: unterminated quoted text"},
        BadLine{"answer IDMAYBE\n", "line 1: unknown button 'IDMAYBE'"},
        BadLine{"scroll 5 SB_SIDEWAYS\n", "line 1: expected: scroll <control> <code> [<position>]"},
        BadLine{"key Space\n",
                "line 1: expected: key Enter | Escape | Tab | Shift+Tab | F1 | Shift+F1 | "
                "Alt+<letter>"},
        BadLine{"key Alt+BC\n",
                "line 1: expected: key Enter | Escape | Tab | Shift+Tab | F1 | Shift+F1 | "
                "Alt+<letter>"},
        BadLine{"key Alt+\n",
                "line 1: expected: key Enter | Escape | Tab | Shift+Tab | F1 | Shift+F1 | "
                "Alt+<letter>"},
        BadLine{"\n\nend now\n", "line 3: expected: end"},
        BadLine{"mouse 124 thumb 1 2\n",
                "line 1: expected: mouse <window> left|right|middle [down|up] "
                "<x> <y>"},
        BadLine{"mouse 124 left sideways 1 2\n",
                "line 1: expected: mouse <window> left|right|middle [down|up] "
                "<x> <y>"},
        BadLine{"mouse 124 left 1\n",
                "line 1: expected: mouse <window> left|right|middle [down|up] "
                "<x> <y>"},
        BadLine{"size 134 -1 10\n", "line 1: expected: size <window> <width> <height>"},
        BadLine{"move 134 a 10\n", "line 1: expected: move <window> <x> <y>"},
        // An escape it does not know is refused, not typed without its backslash.
        BadLine{"type 1536/1152 \"C:\\KVTX\\A.PRG\"\n",
                "line 1: unknown escape \\K in quoted text (a backslash is "
                "written \\\\)"},
        BadLine{"wait 1\nexpect 143 \"a\\x41\"\n",
                "line 2: unknown escape \\x in quoted text (a backslash is "
                "written \\\\)"}),
    [](const auto& info) {
      // Test names must be unique, and "type 101 abc" differs from its unterminated twin by just a
      // quote, so quotes are spelled out as a word before the name is built.
      std::string script = info.param.script;
      // Searching again from the same position terminates because the replacement holds no quote
      // character itself.
      for (auto at = script.find('"'); at != std::string::npos; at = script.find('"', at))
        script.replace(at, 1, " quote ");
      return w16::testing::caseName(script);
    });

}  // namespace
}  // namespace w16
