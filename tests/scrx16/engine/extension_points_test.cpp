// The engine's extension points for the installation commands: optional arguments in the
// argument check, start-up hooks, the run's state, and the GOTO :EXIT a window asks for.

#include <gtest/gtest.h>

#include "tests/scrx16/engine/engine_fixture.h"

namespace scrx16::testing {
namespace {

// The check of the test handler below, with its parameter number.
struct Check {
  Code code = kOk;
  int paramNo = 0;
  bool hasThird = false;
};
// The handler receives nothing but the interpreter, so the marks reach it and its findings come
// back through these two variables.
Check lastCheck;
const char* checkMarks = "";

// Returns kOk even when the check fails, so that the run goes on and the test judges the copied
// result rather than the code of the run.
Code CheckingHandler(Interpreter& run) {
  lastCheck.code = run.CheckArguments(checkMarks);
  lastCheck.paramNo = run.context.paramNo;
  // The index counts from zero, so 2 asks for the third argument, while parameter numbers count
  // from one.
  lastCheck.hasThird = run.HasArgument(2);
  return kOk;
}

struct OptionalCase {
  const char* name;
  const char* marks;
  const char* arguments;  // after the keyword
  Code code;
  int paramNo;  // of a failure
  bool hasThird;
};

class OptionalArguments : public EngineTest, public ::testing::WithParamInterface<OptionalCase> {};

TEST_P(OptionalArguments, AreAbsentOrOfTheirKind) {
  const OptionalCase& c = GetParam();
  checkMarks = c.marks;
  // Cleared for each case, so that a handler that did not run cannot leave the findings of the
  // case before.
  lastCheck = {};
  interpreter->installHandler(kw::COPYFILE, CheckingHandler);
  // The closing parenthesis comes from the case, which may leave it out or put text after it.
  ASSERT_EQ(run(scriptText({std::string("COPYFILE(") + c.arguments})), kOk);
  EXPECT_EQ(lastCheck.code, c.code) << c.arguments;
  if (c.code != kOk) {
    EXPECT_EQ(lastCheck.paramNo, c.paramNo) << c.arguments;
  }
  EXPECT_EQ(lastCheck.hasThird, c.hasThird) << c.arguments;
}

// Marks before the bar are required and those after it optional; s takes text and N a number. A
// missing optional argument is no error, but one that is given must be of its kind: "x" in third
// place fails as parameter 3. The 5 after the parenthesis is not taken for an argument.
INSTANTIATE_TEST_SUITE_P(
    Engine, OptionalArguments,
    ::testing::Values(
        OptionalCase{"AllAbsent", "ss|NNN", "\"a\", \"b\")", kOk, 0, false},
        OptionalCase{"OneGiven", "ss|NNN", "\"a\", \"b\", 0)", kOk, 0, true},
        OptionalCase{"AllGiven", "ss|NNN", "\"a\", \"b\", 0, 1, 1)", kOk, 0, true},
        OptionalCase{"WrongKind", "ss|NNN", "\"a\", \"b\", \"x\")", kErrInvalidNumericParameter, 3,
                     true},
        OptionalCase{"SecondOptionalWrong", "ss|NNN", "\"a\", \"b\", 1, %V%)",
                     kErrInvalidNumericParameter, 4, true},
        OptionalCase{"RequiredMissing", "ss|NNN", "\"a\")", kErrInvalidStringParameter, 2, false},
        OptionalCase{"AfterTheParenthesis", "ss|NNN", "\"a\", \"b\") 5", kOk, 0, false},
        OptionalCase{"LineEndsWithoutParenthesis", "ss|N", "\"a\", \"b\"", kOk, 0, false},
        OptionalCase{"FirstOptional", "|s", ")", kOk, 0, false},
        OptionalCase{"FirstOptionalGiven", "|s", "7)", kErrInvalidStringParameter, 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct Counter : RunState {
  int made = 0;
  // The count belongs to the object, so it reaches 1 in any Counter. That no second one is made
  // shows in the equal addresses.
  Counter() { ++made; }
};

class ExtensionPoints : public EngineTest {};

TEST_F(ExtensionPoints, StartupHooksRunInTheirOrderBeforeTheScript) {
  std::string order;
  // The hooks are set in the reverse of the order expected below, which shows that the step
  // decides and not the order of the calls.
  interpreter->setStartupHook(StartupStep::MainWindow, [&] {
    order += "window ";
    return kOk;
  });
  interpreter->setStartupHook(StartupStep::Dde, [&] {
    order += "dde ";
    return kOk;
  });
  EXPECT_EQ(run(scriptText({"SET %A% = 1"})), kOk);
  EXPECT_EQ(order, "dde window ");
  EXPECT_EQ(variable("A"), "1");
}

TEST_F(ExtensionPoints, AFailingStartupHookShowsItsTextAndEndsTheRun) {
  bool later = false;
  bool tidied = false;
  interpreter->setStartupHook(StartupStep::Dde, [] { return kErrDdeInit; });
  interpreter->setStartupHook(StartupStep::MainWindow, [&] {
    later = true;
    return kOk;
  });
  // The tidy hook of the main window runs even though its start-up hook was never reached, so such
  // a hook must cope with a window that was not made.
  interpreter->setTidyHook(TidyStep::MainWindow, [&] { tidied = true; });
  host->windows = {"Setup"};
  EXPECT_EQ(run(scriptText({"SET %A% = 1"})), kErrDdeInit);
  EXPECT_FALSE(later);
  EXPECT_TRUE(tidied);
  EXPECT_EQ(variable("A"), "");
  ASSERT_EQ(host->boxes.size(), 1u);
  EXPECT_EQ(host->boxes[0], "Setup|0|Error: Failed to initialise DDEML!");
  // The bootstrap window gets the same command here as from HIDESETUP, although no line of the
  // script has run.
  EXPECT_EQ(host->commands.front(), "Setup:2");
}

TEST_F(ExtensionPoints, RunStateIsMadeOnceAndKept) {
  Counter& first = interpreter->state<Counter>();
  Counter& second = interpreter->state<Counter>();
  EXPECT_EQ(&first, &second);
  EXPECT_EQ(first.made, 1);
}

// A handler that asks for GOTO :EXIT (as the copy window's Cancel does) finishes first; the
// rest of its line is not run, the tokens of GOTO :EXIT are.
Code AskingHandler(Interpreter& run) {
  // The request does not interrupt the handler: the variable set after it is still stored, and the
  // jump follows once the handler has returned.
  run.RequestGotoExit();
  return run.SetVariable("ASKED", "1");
}

TEST_F(ExtensionPoints, RequestedGotoExitRunsAfterTheHandler) {
  interpreter->installHandler(kw::UPDATEGAUGE, AskingHandler);
  // The jump starts from the middle of an IF line and lands on the label, passing over the SET of
  // SKIPPED.
  EXPECT_EQ(
      run(scriptText({"IF 1 == 1 UPDATEGAUGE(1)", "SET %SKIPPED% = 1", ":EXIT", "SET %DONE% = 1"})),
      kOk);
  EXPECT_EQ(variable("ASKED"), "1");
  EXPECT_EQ(variable("SKIPPED"), "");
  EXPECT_EQ(variable("DONE"), "1");
}

}  // namespace
}  // namespace scrx16::testing
