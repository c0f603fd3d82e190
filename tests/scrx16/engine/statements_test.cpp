// Control flow, run as scripts: the trail of T variables shows which lines ran, and errors
// are checked with the line the error box names.

#include <gtest/gtest.h>

#include "tests/scrx16/engine/engine_fixture.h"

namespace scrx16::testing {
namespace {

std::string lines(std::initializer_list<std::string_view> text) { return scriptText(text); }

// "Error NN in line L of c:\s\main.scr" of the last box.
std::string errorHead(const TestHost& host) {
  if (host.boxes.empty()) return "";
  const std::string& box = host.boxes.back();
  // The recorded box starts with its title and a number, as in "Setup|48|Error 21", and these are
  // left out.
  const std::size_t start = box.find("Error");
  // The 6 passes over " of " and the drive "c:", whose colon would otherwise end the text too
  // early. The file name then ends at a colon, or at a comma when ", parameter 3" follows.
  const std::size_t end = box.find_first_of(":,", box.find(" of ") + 6);
  return box.substr(start, end - start);
}

class Statements : public EngineTest {};

// The search for the outer ELSE has to count the nested IF, or it would stop at the inner ELSE and
// T would start with "inner else". ADDCHAR on a variable not set yet starts from an empty text.
TEST_F(Statements, NestedIfWithElseResumesAfterOuterElse) {
  EXPECT_EQ(
      run(lines({"SET %A% = 0", "SET %B% = 1", "IF %A% == 1 THEN", "  IF %B% == 1 THEN",
                 "    SET %T% = \"inner\"", "  ELSE", "    SET %T% = \"inner else\"", "  ENDIF",
                 "ELSE", "  ADDCHAR(%T%, \"outer else\")", "ENDIF", "ADDCHAR(%T%, \"/after\")"})),
      kOk);
  EXPECT_EQ(variable("T"), "outer else/after");
  EXPECT_TRUE(host->log.find("IF Unsuccessful (0)\r\nBlock IF..THEN\r\nSearching for ELSE\r\n") !=
              std::string::npos);
}

// The skipped ELSE part holds a complete IF and ENDIF. If the skip ended at the inner ENDIF, the
// outer one would be met with no IF open and give error 75 instead of kOk.
TEST_F(Statements, TakenBranchSkipsItsElse) {
  EXPECT_EQ(run(lines({"IF 1 == 1 THEN SET %X% = 1", "  SET %T% = \"then\"", "ELSE",
                       "  SET %T% = \"else\"", "  IF 1 == 1 THEN", "  ENDIF", "ENDIF",
                       "ADDCHAR(%T%, \"!\")"})),
            kOk);
  EXPECT_EQ(variable("T"), "then!");
  EXPECT_EQ(variable("X"), "");  // nothing after THEN runs
  // No script is left open once the run is over.
  EXPECT_EQ(interpreter->scripts.current(), -1);
}

TEST_F(Statements, WhileOnLineOneLoops) {
  EXPECT_EQ(run(lines({"WHILE %N% < 3", "  SET %T% = \"x%T%\"", "  SET %N% = LEN(%T%)", "WEND"})),
            kOk);
  EXPECT_EQ(variable("T"), "xxx");
  EXPECT_EQ(host->log.find("WEND going to line: 0\r\n") != std::string::npos, true);
}

// While skipping, the nested WHILE raises the count to 1 and its WEND brings it back to 0. The
// next WEND, met at 0, belongs to the outer loop and ends the skip.
TEST_F(Statements, FalseWhileSkipsNestedLoops) {
  EXPECT_EQ(run(lines({"WHILE 1 == 2", "  WHILE 1 == 1", "    SET %T% = \"inner\"", "  WEND",
                       "WEND", "SET %T% = \"after\""})),
            kOk);
  EXPECT_EQ(variable("T"), "after");
  EXPECT_TRUE(host->log.find("WhileCount3: 1\r\nWhileCount4: 0\r\nWhileCount2: 0\r\n") !=
              std::string::npos);
}

TEST_F(Statements, NinthWhileLevelFails) {
  std::string script;
  for (int i = 0; i < 9; ++i) script += "WHILE 1 == 1\r\n";
  EXPECT_EQ(run(script), kErrTooManyWhileLevels);
  EXPECT_EQ(errorHead(*host), "Error 80 in line 9 of c:\\s\\main.scr");
}

TEST_F(Statements, LeavingLoopsWithGotoKeepsTheirLevels) {
  EXPECT_EQ(run(lines({"SET %N% = 0", ":AGAIN", "SET %N% = %N% + 1", "IF %N% == 9 GOTO :LAST",
                       "WHILE 1 == 1", "GOTO :AGAIN", ":LAST", "WHILE 1 == 1"})),
            kErrTooManyWhileLevels);
  EXPECT_EQ(errorHead(*host), "Error 80 in line 8 of c:\\s\\main.scr");
}

// One script that must fail, with its result code and the start of its error box as errorHead()
// cuts it out.
struct UnclosedCase {
  const char* name;
  std::string script;
  Code code;
  const char* head;
};

class UnclosedBlock : public EngineTest, public ::testing::WithParamInterface<UnclosedCase> {};

TEST_P(UnclosedBlock, IsReportedForTheOpeningLine) {
  EXPECT_EQ(run(GetParam().script), GetParam().code);
  EXPECT_EQ(errorHead(*host), GetParam().head);
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, UnclosedBlock,
    ::testing::Values(
        UnclosedCase{"IfWithoutEndif", lines({"SET %A% = 1", "IF 1 == 2 THEN", "SET %A% = 2"}),
                     kErrIfWithoutElse, "Error 76 in line 2 of c:\\s\\main.scr"},
        // The IF level the search has reached when the file ends names the line.
        UnclosedCase{"NestedIfWithoutEndif",
                     lines({"IF 1 == 2 THEN", "  IF 1 == 1 THEN", "  SET %A% = 1"}),
                     kErrIfWithoutElse, "Error 76 in line 2 of c:\\s\\main.scr"},
        UnclosedCase{"SyntaxErrorInSkippedIf",
                     lines({"IF 1 == 2 THEN", "SET %A% = \"open", "ENDIF"}), kErrIfWithoutElse,
                     "Error 76 in line 1 of c:\\s\\main.scr"},
        UnclosedCase{"ElseWithoutEndif", lines({"IF 1 == 1 THEN", "ELSE", "SET %A% = 1"}),
                     kErrElseWithoutEndif, "Error 78 in line 2 of c:\\s\\main.scr"},
        UnclosedCase{"WhileWithoutWend", lines({"SET %A% = 1", "WHILE 1 == 0", "SET %B% = %C"}),
                     kErrWhileWithoutWend, "Error 81 in line 2 of c:\\s\\main.scr"},
        UnclosedCase{"ElseAtLevelZero", lines({"SET %A% = 1", "ELSE"}), kErrElseWithoutIf,
                     "Error 77 in line 2 of c:\\s\\main.scr"},
        UnclosedCase{"EndifAtLevelZero", lines({"ENDIF"}), kErrEndifWithoutIf,
                     "Error 75 in line 1 of c:\\s\\main.scr"},
        UnclosedCase{"WendAtLevelZero", lines({"WEND"}), kErrWendWithoutWhile,
                     "Error 82 in line 1 of c:\\s\\main.scr"},
        UnclosedCase{"NinthIf",
                     lines({"IF 1 == 1 THEN", "IF 1 == 1 THEN", "IF 1 == 1 THEN", "IF 1 == 1 THEN",
                            "IF 1 == 1 THEN", "IF 1 == 1 THEN", "IF 1 == 1 THEN", "IF 1 == 1 THEN",
                            "IF 1 == 1 THEN"}),
                     kErrTooManyIfLevels, "Error 79 in line 9 of c:\\s\\main.scr"},
        UnclosedCase{"GotoMissingLabel", lines({"GOTO :NOWHERE"}), kErrLabelNotFound,
                     "Error 05 in line 1 of c:\\s\\main.scr"},
        UnclosedCase{"GotoWithoutLabel", lines({"GOTO 5"}), kErrInvalidLabel,
                     "Error 12 in line 1 of c:\\s\\main.scr"},
        UnclosedCase{"LineStartingWithNumber", lines({"5"}), kErrInvalidCommand,
                     "Error 01 in line 1 of c:\\s\\main.scr"},
        UnclosedCase{"CommandOutsideObject", lines({"SETFOCUS(1)"}), kErrOutsideObjectCreation,
                     "Error 65 in line 1 of c:\\s\\main.scr"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Statements, ErrorBoxShowsTextAndLine) {
  EXPECT_EQ(run(lines({"SET %A% = 1", "", "MESSAGEBOX(\"t\", \"c\", %A%, 0)"})),
            kErrInvalidNumericParameter);
  ASSERT_EQ(host->boxes.size(), 1u);
  EXPECT_EQ(host->boxes[0],
            "Setup|48|Error 21 in line 3 of c:\\s\\main.scr, parameter 3:\n\nInvalid numeric "
            "parameter\n\n"
            "MESSAGEBOX(\"t\", \"c\", %A%, 0)");
}

// The keyword is shown with its bracket, as it stands in the keyword table. The run ends there, so
// A is never set.
TEST_F(Statements, LaterCommandsStopTheRunNamingTheKeyword) {
  EXPECT_EQ(run(lines({"COPYFILE(\"A\", \"B\")", "SET %A% = 1"})), kErrCommandUnavailable);
  ASSERT_EQ(host->boxes.size(), 1u);
  EXPECT_NE(host->boxes[0].find("The command COPYFILE( is not available"), std::string::npos)
      << host->boxes[0];
  EXPECT_EQ(variable("A"), "");
}

// A handler that asks the interpreter to go on at :EXIT. It returns kOk because the jump is not an
// error, and it leaves its parameter unread.
Code CancelToExit(Interpreter& run) {
  run.InjectGotoExit();
  return kOk;
}

// The line after UPDATEGAUGE must not run, which T shows, and the run must go on behind :EXIT,
// which R shows.
TEST_F(Statements, InstalledHandlerCanContinueAtExit) {
  interpreter->installHandler(kw::UPDATEGAUGE, CancelToExit);
  EXPECT_EQ(
      run(lines({"UPDATEGAUGE(50)", "SET %T% = \"skipped\"", ":EXIT", "SET %R% = \"at exit\""})),
      kOk);
  EXPECT_EQ(variable("T"), "");
  EXPECT_EQ(variable("R"), "at exit");
}

TEST_F(Statements, TrapErrorRunsOnSilentlyWithErrorAndErrorText) {
  EXPECT_EQ(run(lines({"TRAPERROR(1, 0)", "GOTO :MISSING", "SET %AFTER% = %ERROR%",
                       "TRAPERROR(0, 1)", "GOTO :MISSING"})),
            kErrLabelNotFound);
  EXPECT_EQ(variable("AFTER"), "5");
  EXPECT_EQ(variable("ERRORTEXT"),
            "Error 05 in line 2 of c:\\s\\main.scr:\n\nLabel not found\n\nGOTO :MISSING");
  ASSERT_EQ(host->boxes.size(), 1u);  // only the untrapped one
  EXPECT_EQ(errorHead(*host), "Error 05 in line 5 of c:\\s\\main.scr");
}

// A trapped error of a block whose end is missing never runs the lines the block skips: the
// file goes on at its end (in a called script, the caller goes on after its CALL line).
TEST_F(Statements, TrappedUnclosedBlocksRunNoneOfTheirLines) {
  // BODY would be 1 if a line of the block ran and 2 if the line after it ran; it must stay empty.
  // AFTER is set by the caller and shows both that the caller went on and which error it saw.
  const struct {
    const char* name;
    std::vector<std::string> block;
    const char* error;
  } cases[] = {
      {"IfWithoutEndif", {"IF 1 == 2 THEN", "SET %BODY% = 1"}, "76"},
      {"ElseWithoutEndif", {"IF 1 == 1 THEN", "ELSE", "SET %BODY% = 1"}, "78"},
      {"WhileWithoutWend", {"WHILE 1 == 2", "SET %BODY% = 1"}, "81"},
      {"BadLineInABlock", {"IF 1 == 2 THEN", "SET %A% = \"open", "ENDIF", "SET %BODY% = 1"}, "76"},
  };
  for (const auto& c : cases) {
    std::string sub = "TRAPERROR(1, 0)\r\n";
    for (const auto& line : c.block) sub += line + "\r\n";
    sub += "SET %BODY% = 2\r\n";
    writeFile("S/SUB.SCR", sub);
    // A new interpreter for each case keeps BODY and AFTER of the case before from being taken for
    // this one's. The host stays, so its list of boxes has to remain empty through all the cases.
    interpreter = std::make_unique<Interpreter>(*host);
    EXPECT_EQ(run(lines({"CALL \"C:\\S\\SUB\"", "SET %AFTER% = %ERROR%"})), kOk) << c.name;
    EXPECT_EQ(variable("BODY"), "") << c.name;
    EXPECT_EQ(variable("AFTER"), c.error) << c.name;
    EXPECT_TRUE(host->boxes.empty()) << c.name;
  }
}

// An unclosed string in a line that is to run cannot be trapped. The same text inside a skipped
// block can, because there it is reported as error 76 for the block.
TEST_F(Statements, TokenizerErrorsEndTheRunEvenWhenTrapped) {
  EXPECT_EQ(run(lines({"TRAPERROR(1, 0)", "SET %A% = \"open", "SET %B% = 1"})), kErrInvalidString);
  EXPECT_EQ(host->boxes.size(), 1u);
  EXPECT_EQ(variable("B"), "");
}

TEST_F(Statements, SkipPassesOverLinesWithoutReadingThem) {
  EXPECT_EQ(run(lines({"SKIP(2)", "ENDIF", "SET %A% = \"open", "SKIP(0)", "SKIP(-3)", "SET %T% = 1",
                       "SKIP(10)"})),
            kOk);
  EXPECT_EQ(variable("T"), "1");
}

TEST_F(Statements, CallNestsSixFilesAndTheSeventhFails) {
  for (int i = 1; i <= 6; ++i)
    writeFile("S/C" + std::to_string(i) + ".SCR",
              lines({"ADDCHAR(%T%, \"" + std::to_string(i) + "\")",
                     "CALL \"C:\\S\\C" + std::to_string(i + 1) + "\"",
                     "ADDCHAR(%T%, \"<" + std::to_string(i) + "\")"}));
  EXPECT_EQ(run(lines({"CALL \"C:\\S\\C1\""})), kErrTooManyScripts);
  EXPECT_EQ(variable("T"), "12345");
  EXPECT_EQ(errorHead(*host), "Error 30 in line 2 of c:\\s\\c5.scr");
}

// EXIT leaves the called script with its IF still open, and the caller goes on undisturbed. "SUB"
// and "SUB.SCR" reach the same file, and STOP keeps the last line from resetting T.
TEST_F(Statements, CallReturnsAfterTheCallLine) {
  writeFile("S/SUB.SCR", lines({"ADDCHAR(%T%, \"sub \")", "IF 1 == 1 THEN", "EXIT",
                                "ADDCHAR(%T%, \"never \")"}));
  EXPECT_EQ(run(lines({"CALL \"SUB\"", "ADDCHAR(%T%, %SCRIPTFILE%)", "CALL \"SUB.SCR\"", "STOP",
                       "SET %T% = 0"}),
                "C:\\S\\MAIN.SCR /DIR:C:\\S"),
            kOk);
  EXPECT_EQ(variable("T"), "sub C:\\S\\MAIN.SCRsub ");  // EXIT names the caller again
}

// The error belongs to the CALL line of the caller, since no line of the missing script was read.
TEST_F(Statements, CallOfMissingScriptFails) {
  EXPECT_EQ(run(lines({"CALL \"C:\\S\\NONE\""})), kErrCannotOpenScript);
  EXPECT_EQ(errorHead(*host), "Error 29 in line 1 of c:\\s\\main.scr");
}

// No line is being run yet, so the box names the file and gives no line number.
TEST_F(Statements, MissingStartScriptShowsError52) {
  EXPECT_EQ(interpreter->RunScript("C:\\S\\NOTHERE.SCR"), kErrStartScriptNotFound);
  ASSERT_EQ(host->boxes.size(), 1u);
  EXPECT_EQ(host->boxes[0],
            "Setup|0|Error 52: Unable to find or open script file:\n\nC:\\S\\NOTHERE.SCR");
}

}  // namespace
}  // namespace scrx16::testing
