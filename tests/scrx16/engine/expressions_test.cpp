// Conditions and SET, each case a small script: the value it leaves in R, or the error that
// ends it (with the parameter named in the message).

#include <gtest/gtest.h>

#include "tests/scrx16/engine/engine_fixture.h"

namespace scrx16::testing {
namespace {

struct Case {
  const char* name;
  std::vector<std::string> lines;
  // An empty string also stands for an R that was never set.
  const char* result;  // value of R after the run
  Code code;
  int paramNo;
};

class ScriptCase : public EngineTest, public ::testing::WithParamInterface<Case> {};

TEST_P(ScriptCase, LeavesResult) {
  const Case& c = GetParam();
  std::string script;
  for (const auto& line : c.lines) script += line + "\r\n";
  EXPECT_EQ(run(script), c.code) << script;
  // R is compared after failures too, since some errors come only after a first value has been
  // stored.
  EXPECT_EQ(variable("R"), c.result) << script;
  if (c.code != kOk) {
    // The parameter number has a meaning only for an error, so it is not compared after a
    // successful run.
    EXPECT_EQ(interpreter->context.paramNo, c.paramNo) << script;
  }
}

// IF ... SET %R% = 1 leaves R at 1 when the condition holds.
Case condition(const char* name, const char* test, bool holds) {
  // M is stored as 4294967295, the unsigned form of minus one. That makes M < 0 a check that
  // comparisons read numbers as signed. R stays empty when the condition fails, because the SET on
  // the IF line is skipped.
  return {name,
          {"SET %A% = 5", "SET %M% = 0 - 1", std::string("IF ") + test + " SET %R% = \"yes\""},
          holds ? "yes" : "",
          kOk,
          0};
}

// An operation before the comparison is worked out first: 5 AND 4 gives 4, while 5 AND 2 gives 0
// and so differs from 2. The first operand decides the kind of comparison, so "5" == %A% compares
// text, but %A% == "x" wants numbers and fails on its second parameter. Text order ignores case at
// first, hence "a" < "B", yet "abc" and "ABC" are not equal. When the condition is false the rest
// of the line is not examined, so a missing command is an error only after a true one.
INSTANTIATE_TEST_SUITE_P(
    Conditions, ScriptCase,
    ::testing::Values(
        condition("Equal", "%A% == 5", true), condition("NotEqual", "%A% != 5", false),
        condition("GreaterEqual", "%A% >= 5", true), condition("LessEqual", "4 <= %A%", true),
        condition("Greater", "%A% > 5", false), condition("Less", "%A% < 6", true),
        condition("AndTestsBit", "%A% AND 4 == 4", true),
        condition("AndMissingBit", "%A% AND 2 == 2", false),
        condition("XorTrue", "6 XOR 3 == 5", true), condition("OrTrue", "8 OR 1 == 9", true),
        condition("SignedCompare", "%M% < 0", true),
        condition("ConstantOperand", "IDYES == 6", true),
        condition("TextEqual", "\"abc\" == \"abc\"", true),
        condition("TextCaseSensitive", "\"abc\" == \"ABC\"", false),
        condition("TextOrderIgnoresCaseFirst", "\"a\" < \"B\"", true),
        condition("TextWithVariable", "\"5\" == %A%", true),
        Case{"VariableThenTextIsNumeric",
             {"IF %A% == \"x\" SET %R% = 1"},
             "",
             kErrInvalidNumericParameter,
             2},
        Case{"SingleEqualIsNoOperator",
             {"IF 1 = 1 SET %R% = 1"},
             "",
             kErrInvalidComparisonOperator,
             2},
        Case{"LessGreaterPair", {"IF 1 < > 2 SET %R% = 1"}, "", kErrInvalidNumericParameter, 2},
        Case{"TextAgainstNumber", {"IF \"a\" == 1 SET %R% = 1"}, "", kErrInvalidStringParameter, 2},
        Case{"BadFirstOperand", {"IF == 1 SET %R% = 1"}, "", kErrInvalidComparisonValue, 1},
        Case{"TrueWithNothingAfter", {"IF 1 == 1"}, "", kErrInvalidCommand, 2},
        Case{"FalseWithNothingAfter", {"IF 1 == 2", "SET %R% = \"ran on\""}, "ran on", kOk, 0},
        Case{"GotoAfterIf",
             {"SET %A% = 1", "IF %A% == 1 GOTO :DONE", "SET %R% = \"no\"", ":DONE"},
             "",
             kOk,
             0},
        Case{"NumberWithSpaces",
             {"SET %A% = \"1 000\"", "IF %A% == 1000 SET %R% = \"yes\""},
             "yes",
             kOk,
             0},
        Case{"MinusFollowedByLetters",
             {"SET %A% = \"-x\"", "IF %A% == 0 SET %R% = 1"},
             "",
             kErrInvalidNumericParameter,
             1}),
    [](const auto& info) { return std::string(info.param.name); });

// S holds ABCABC in each of these scripts, for the text functions to work on. Only the failing
// cases need to give a code and a parameter number.
Case set(const char* name, const char* rightHandSide, const char* result, Code code = kOk,
         int paramNo = 0) {
  return {name,
          {"SET %S% = \"ABCABC\"", std::string("SET %R% = ") + rightHandSide},
          result,
          code,
          paramNo};
}

// Results are stored as unsigned 32-bit numbers: -7 / 2 truncates to -3 and reads 4294967293, and
// 65536 * 65536 wraps to 0. One arithmetic step is taken and the rest ignored, so 7 + 3 + 5 gives
// 10, but a logical step may come before it: 12 OR 3 is 15, plus 1 is 16. The first value is
// stored before the arithmetic, which is why 5 / 0 fails with 5 in R. In 7-3 the minus belongs to
// the second number, so no operator is found. INSTR counts from the start of the text even when it
// searches from position 4.
INSTANTIATE_TEST_SUITE_P(
    Assignments, ScriptCase,
    ::testing::Values(
        set("Number", "42", "42"), set("Text", "\"Hi #S#\"", "Hi #S#"),
        set("Copy", "%S%", "ABCABC"), set("OneArithmeticStep", "7 + 3", "10"),
        set("OnlyOneStep", "7 + 3 + 5", "10"),
        set("TwoNumbersNoOperator", "7-3", "7", kErrInvalidArithmeticOperator, 4),
        set("Multiply", "6 * 7", "42"), set("DivideTruncates", "-7 / 2", "4294967293"),
        set("MinusOneUnsigned", "0 - 1", "4294967295"), set("MultiplyWraps", "65536 * 65536", "0"),
        set("DivisionByZero", "5 / 0", "5", kErrDivisionByZero, 4),
        set("BadOperator", "5 ; 2", "5", kErrInvalidArithmeticOperator, 4),
        set("LogicalAnd", "12 AND 10", "8"), set("LogicalThenArithmetic", "12 OR 3 + 1", "16"),
        set("Left", "LEFT(%S%, 2)", "AB"), set("LeftLonger", "LEFT(\"AB\", 254)", "AB"),
        set("Left255", "LEFT(\"AB\", 255)", "", kErrSubscriptOutOfRange, 3),
        set("Right", "RIGHT(%S%, 4)", "CABC"), set("Mid", "MID(\"ABCDEF\", 2, 3)", "BCD"),
        set("MidBeyondEnd", "MID(\"ABC\", 5, 1)", ""),
        set("MidStartZeroReadsAsOne", "MID(\"ABC\", 0, 2)", "AB"),
        set("Ucase", "UCASE(\"ab\xE9\")", "AB\xC9"), set("Lcase", "LCASE(%S%)", "abcabc"),
        set("InstrFirst", "INSTR(1, %S%, \"C\")", "3"),
        set("InstrFrom4", "INSTR(4, %S%, \"C\")", "6"),
        set("InstrMissing", "INSTR(1, %S%, \"Z\")", "0"),
        set("InstrBeyondEnd", "INSTR(9, %S%, \"C\")", "0"),
        set("InstrStartZero", "INSTR(0, %S%, \"C\")", "", kErrSubscriptOutOfRange, 2),
        set("LenPlusOne", "LEN(\"ABCDE\") + 1", "6"),
        set("LeftPlusOneNotNumeric", "LEFT(\"ABCDE\", 2) + 1", "AB", kErrInvalidNumericParameter,
            4),
        set("NotFive", "NOT 5", "0"), set("NotZero", "NOT 0", "1"),
        set("FunctionNumberArgument", "LEFT(5, 1)", "", kErrInvalidStringParameter, 2),
        set("InvalidRightHandSide", "THEN", "", kErrInvalidParameters, 2),
        Case{"MissingVariable", {"SET R = 1"}, "", kErrMissingVariableName, 1},
        Case{"ReadsBackSigned", {"SET %M% = 0 - 1", "SET %R% = %M% + 2"}, "1", kOk, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace scrx16::testing
