/*
 * Checks how a script line is cut into token codes and two queues, one of texts and one of
 * numbers. Tokenize fills a TokenizedLine, and describe() walks its codes and queues side by side
 * to render them as one string, so that a table row can state the expected result as text. Tokens
 * found before an error stay in the line and are compared as well. The last tests check the limits
 * of the queues and of the line.
 */
#include "scrx16/engine/tokenizer.h"

#include <gtest/gtest.h>

#include "scrx16/engine/variable_table.h"

namespace scrx16 {
namespace {

// Renders tokens with their queue values: [KEYWORD] %VAR% "text" #n :LABEL 'c'.
std::string describe(const TokenizedLine& line) {
  std::string out;
  // Variables, strings and labels share the text queue, so one index serves all three; numbers
  // have their own. Both must advance in token order, or later values would be shown with the
  // wrong token.
  std::size_t strings = 0;
  std::size_t numbers = 0;
  // Relies on TK_END standing after the last token even when Tokenize failed, because the failing
  // cases are rendered too.
  for (std::size_t i = 0; line.tokens[i] != TK_END; ++i) {
    if (!out.empty()) out += ' ';
    const TokenCode code = line.tokens[i];
    if (code == TK_VARIABLE)
      out += "%" + line.strings.at(strings++) + "%";
    else if (code == TK_STRING)
      out += "\"" + line.strings.at(strings++) + "\"";
    else if (code == TK_LABEL)
      out += ":" + line.strings.at(strings++);
    else if (code == TK_NUMBER)
      out += "#" + std::to_string(line.numbers.at(numbers++));
    else if (isKeywordCode(code))
      out += "[" + std::string(keywordText(code)) + "]";
    else
      out += "'" + std::string(1, static_cast<char>(code)) + "'";
  }
  return out;
}

struct Case {
  const char* name;
  std::string input;
  Code code;
  std::string tokens;
};

class TokenizeCase : public ::testing::TestWithParam<Case> {};

// The function given to the table plays the environment and knows only PATH. #WINVER# gives the
// 395 passed here.
TEST_P(TokenizeCase, GivesTokensAndQueues) {
  VariableTable variables([](std::string_view name) {
    return name == "PATH" ? std::string("C:\\DOS") : std::string();
  });
  ASSERT_EQ(variables.SetVariable("v", "val"), kOk);
  // One character short of the limit of 300: "%L%x" just fits, "%L%xy" is too long by its last
  // character, and "ab%L%" is too long as soon as the value is added to the 2 characters before
  // it.
  ASSERT_EQ(variables.SetVariable("L", std::string(299, 'x')), kOk);
  TokenizedLine line;
  const Case& c = GetParam();
  EXPECT_EQ(Tokenize(c.input, line, variables, WindowsFacts{395, false}), c.code) << c.input;
  EXPECT_EQ(describe(line), c.tokens) << c.input;
}

const std::string k300(300, 'x');

// Longer words must be tried first, or READWRITE would be read as READ and EXITWINDOWS as EXIT.
// The keyword "SET " includes its blank, so with a tab the letters come out one by one. A minus
// directly before a digit belongs to the number, which turns 5-3 into two numbers with no
// operator. A caret takes at most three digits: "^0659" is character 65 and then a 9. 4294967297
// is 2^32 + 1 and wraps to 1.
INSTANTIATE_TEST_SUITE_P(
    Lines, TokenizeCase,
    ::testing::Values(
        Case{"KeywordsInAnyCase", "set %a% = \"Keep Case\"", kOk, "[SET ] %A% '=' \"Keep Case\""},
        Case{"MinusBeforeDigitIsASign", "SET %A% = 5-3", kOk, "[SET ] %A% '=' #5 #-3"},
        Case{"MinusWithSpaceIsOperator", "SET %A% = 5 - 3", kOk, "[SET ] %A% '=' #5 '-' #3"},
        Case{"PlusSign", "SKIP(+7)", kOk, "[SKIP(] #7 ')'"},
        Case{"LoneSlashIsCharacter", "SET %A% = 8 / 2", kOk, "[SET ] %A% '=' #8 '/' #2"},
        Case{"DoubleSlashIsComment", "STOP // the end", kOk, "[STOP]"},
        Case{"DoubleSlashInsideString", "CALL \"A//B\"", kOk, "[CALL ] \"A//B\""},
        Case{"ReadwriteBeforeRead", "OPEN(\"F\", 1, READWRITE)", kOk,
             "[OPEN(] \"F\" ',' #1 ',' #2 ')'"},
        Case{"ReadConstant", "OPEN(\"F\", 1, READ)", kOk, "[OPEN(] \"F\" ',' #1 ',' #0 ')'"},
        Case{"DiskSpaceK", "GETDISKSPACEK(", kOk, "[GETDISKSPACEK(]"},
        Case{"ExitWindowsBeforeExit", "EXITWINDOWS(0)", kOk, "[EXITWINDOWS(] #0 ')'"},
        Case{"ExitAlone", "EXIT", kOk, "[EXIT]"},
        Case{"TabDoesNotEndKeyword", "SET\t%A%", kOk, "'S' 'E' 'T' %A%"},
        Case{"ConstantsFolded", "IF %ERROR% == IDYES", kOk, "[IF ] %ERROR% [==] #6"},
        Case{"SpaceInsideVariableName", "SET %a b% = 1", kOk, "[SET ] %A B% '=' #1"},
        Case{"Label", "GOTO :done", kOk, "[GOTO ] :DONE"},
        Case{"LabelStopsAtBrace", ":A{B", kOk, ":A '{' 'B'"},
        Case{"Label19Characters", ":" + std::string(19, 'L'), kOk, ":" + std::string(19, 'L')},
        Case{"Label20Characters", ":" + std::string(20, 'L'), kErrLabelTooLong, ""},
        Case{"Variable19Characters", "%" + std::string(19, 'V') + "%", kOk,
             "%" + std::string(19, 'V') + "%"},
        Case{"Variable20Characters", "%" + std::string(20, 'V') + "%", kErrVariableNameTooLong, ""},
        Case{"VariableNotClosed", "SET %A = 1", kErrVariableNameTooLong, "[SET ]"},
        Case{"CaretCode", "\"^65\"", kOk, "\"A\""},
        Case{"CaretThreeDigits", "\"^0659\"", kOk, "\"A9\""},
        Case{"CaretZeroAddsNothing", "\"a^000b\"", kOk, "\"ab\""},
        Case{"CaretCaret", "\"a^^b^c\"", kOk, "\"a^b^c\""},
        Case{"BarIsLineFeed", "\"a|b\"", kOk, "\"a\nb\""},
        Case{"PercentPercent", "\"100%%\"", kOk, "\"100%\""},
        Case{"VariableInString", "\"<%v%><%path%>\"", kOk, "\"<val><C:\\DOS>\""},
        Case{"VariableInStringNotClosed", "\"%abc\"", kErrInvalidVariableName, ""},
        Case{"StringNotClosed", "\"abc", kErrInvalidString, ""},
        Case{"String300", "\"%L%x\"", kOk, "\"" + k300 + "\""},
        Case{"String301", "\"%L%xy\"", kErrTextTooLong, ""},
        Case{"ConcatTooLong", "\"ab%L%\"", kErrConcatTooLong, ""},
        Case{"WinverOutsideQuotes", "SET %A% = #winver#", kOk, "[SET ] %A% '=' #395"},
        Case{"WinverLowerInsideQuotes", "\"#winver# #WINVER#\"", kOk, "\"#winver# 395\""},
        Case{"Win95Flags", "\"#WIN31##WIN95##WINNT##INSTVER#\"", kOk, "\"010SCRX16\""},
        Case{"HighCharacterRefused", "SET %A% = \xE9", kErrInvalidCommand, "[SET ] %A% '='"},
        Case{"HighCharacterInString", "\"\xE9t\xE9\"", kOk, "\"\xE9t\xE9\""},
        Case{"NumberWrapsAround", "SKIP(4294967297)", kOk, "[SKIP(] #1 ')'"}),
    [](const auto& info) { return std::string(info.param.name); });

// Both queues hold 25 entries. The 26th is refused and the 25 tokens before it remain.
TEST(Tokenize, TwentySixthQueueEntryFails) {
  VariableTable variables;
  TokenizedLine line;
  std::string strings, numbers;
  for (int i = 0; i < 26; ++i) {
    strings += "\"s\" ";
    numbers += "1 ";
  }
  EXPECT_EQ(Tokenize(strings, line, variables, {}), kErrQueueFull);
  EXPECT_EQ(line.count, 25u);
  EXPECT_EQ(Tokenize(numbers, line, variables, {}), kErrQueueFull);
  EXPECT_EQ(line.count, 25u);
  // The same line is used again after a failure and has to start empty. For %B% the queue gets the
  // variable's name, not its value.
  EXPECT_EQ(Tokenize("\"a\" %B% :C 4", line, variables, {}), kOk);
  EXPECT_EQ(line.strings.take(), "a");
  EXPECT_EQ(line.strings.take(), "B");
  EXPECT_EQ(line.strings.take(), "C");
  EXPECT_EQ(line.strings.take(), "");  // an empty queue gives ""
  EXPECT_EQ(line.numbers.take(), 4);
  EXPECT_EQ(line.numbers.take(), 0);
}

// Tokens beyond kMaxLineLength are dropped without an error. The length 8 carries the NUL and the
// SET behind it into the string; the tokenizer stops at the NUL, so SET gives no token.
TEST(Tokenize, LongLinesAndNulBytesStayInBounds) {
  VariableTable variables;
  TokenizedLine line;
  EXPECT_EQ(Tokenize(std::string(5000, ','), line, variables, {}), kOk);
  EXPECT_EQ(line.count, kMaxLineLength);
  EXPECT_EQ(Tokenize(std::string("STOP\0SET", 8), line, variables, {}), kOk);
  EXPECT_EQ(describe(line), "[STOP]");
}

}  // namespace
}  // namespace scrx16
