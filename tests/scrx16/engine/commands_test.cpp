// The text, file-stream, message and system commands, each through a small script.

#include <gtest/gtest.h>

#include "tests/scrx16/engine/engine_fixture.h"
#include "w16/core/clock.h"
#include "w16/core/transcript.h"

namespace scrx16::testing {
namespace {

std::string lines(std::initializer_list<std::string_view> text) { return scriptText(text); }

struct EditCase {
  const char* name;
  const char* start;
  const char* command;
  const char* result;
};

class EditCommand : public EngineTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(EditCommand, EditsTheVariable) {
  const EditCase& c = GetParam();
  // The start text passes through a quoted literal of SET, so it must not contain a quote. A
  // script that fails stops the test here, before P is compared.
  ASSERT_EQ(run(lines({std::string("SET %P% = \"") + c.start + "\"", c.command})), kOk)
      << c.command;
  EXPECT_EQ(variable("P"), c.result) << c.command;
}

INSTANTIATE_TEST_SUITE_P(
    Commands, EditCommand,
    ::testing::Values(
        EditCase{"AddBackslash", "C:\\APP", "ADDCHAR(%P%, \"\\\")", "C:\\APP\\"},
        EditCase{"AddBackslashOnce", "C:\\APP\\", "ADDCHAR(%P%, \"\\\")", "C:\\APP\\"},
        EditCase{"AddToEmpty", "", "ADDCHAR(%P%, \"x\")", "x"},
        EditCase{"StripDefaultRight", "  a  ", "STRIP(%P%, \" \")", "  a"},
        EditCase{"StripLeft", "ababX", "STRIP(%P%, \"ab\", \"L\")", "X"},
        EditCase{"StripBoth", "--a-b--", "STRIP(%P%, \"-\", \"B\")", "a-b"},
        EditCase{"StripAllLowerCaseMode", "-a-b-", "STRIP(%P%, \"-\", \"a\")", "ab"},
        EditCase{"StripWholePatternFromEnd", "a.txt.txt", "STRIP(%P%, \".txt\", \"R\")", "a"},
        EditCase{"StripUnknownMode", "-a-", "STRIP(%P%, \"-\", \"Q\")", "-a-"},
        EditCase{"StripEmptyPattern", "abc", "STRIP(%P%, \"\", \"A\")", "abc"},
        EditCase{"ReplaceEveryOccurrenceOnce", "a.b.c", "REPLACE(%P%, \".\", \"..\")", "a..b..c"},
        EditCase{"ReplaceEmptySought", "abc", "REPLACE(%P%, \"\", \"x\")", "abc"},
        EditCase{"ReplaceExpandsPlaceholders", "v", "REPLACE(%P%, \"v\", \"#CAPTION#\")", "Setup"}),
    [](const auto& info) { return std::string(info.param.name); });

class Streams : public EngineTest {};

TEST_F(Streams, ReadWriteAppendAndPositions) {
  writeFile("S/OLD.TXT", "old content\r\n");
  // WRITE discards the old content, and the stream must be closed before APPEND opens the same
  // file under another number. The position right after APPEND is the end of the file: "first
  // Setup" with its CR LF is 11 + 2 = 13 bytes. CLOSE() without a number closes what is still
  // open. The loop leaves when READLINE sets ERROR to EOF, and the same stream can still be
  // repositioned and read after that.
  EXPECT_EQ(run(lines({
                "OPEN(\"C:\\S\\MISSING.TXT\", 1, READ)",
                "SET %MISSING% = %ERROR%",
                "OPEN(\"C:\\S\\OLD.TXT\", 1, WRITE)",
                "WRITELINE(1, \"first #CAPTION#\")",
                "CLOSE(1)",
                "OPEN(\"C:\\S\\OLD.TXT\", 2, APPEND)",
                "GETFILEPOS(2, %SIZE%)",
                "WRITELINE(2, \"second\")",
                "CLOSE()",
                "OPEN(\"C:\\S\\NEW.TXT\", 3, READWRITE)",
                "SET %CREATED% = %ERROR%",
                "CLOSE(3)",
                "OPEN(\"C:\\S\\OLD.TXT\", 4, READ)",
                ":NEXT",
                "READLINE(4, %L%)",
                "IF %ERROR% == EOF GOTO :DONE",
                "ADDCHAR(%ALL%, %L%)",
                "ADDCHAR(%ALL%, \"|\")",
                "GOTO :NEXT",
                ":DONE",
                "SETFILEPOS(4, 6, 0)",
                "READLINE(4, %TAIL%)",
                "SETFILEPOS(4, -8, 2)",
                "GETFILEPOS(4, %BACK%)",
            })),
            kOk);
  EXPECT_EQ(variable("MISSING"), "1");
  EXPECT_EQ(variable("CREATED"), "0");
  EXPECT_EQ(variable("SIZE"), "13");
  EXPECT_EQ(readFile("S/OLD.TXT"), "first Setup\r\nsecond\r\n");
  // The "|" that the loop adds after each line arrives in the variable as a line feed.
  EXPECT_EQ(variable("ALL"), "first Setup\nsecond\n");
  // Offset 6 from the start skips "first " and leaves the rest of the first line.
  EXPECT_EQ(variable("TAIL"), "Setup");
  // The file is 21 bytes long, so 8 back from its end is 13, where the second line begins.
  EXPECT_EQ(variable("BACK"), "13");
  EXPECT_TRUE(std::filesystem::exists(root.driveC() / "S" / "NEW.TXT"));
}

// A line of 300 characters takes two reads, 255 and then 45, and the CR LF is not part of the
// second piece. The third read meets the end of the file and sets ERROR to 2.
TEST_F(Streams, LongLinesComeIn255CharacterPieces) {
  writeFile("S/LONG.TXT", std::string(300, 'a') + "\r\n");
  EXPECT_EQ(run(lines({"OPEN(\"C:\\S\\LONG.TXT\", 1, READ)", "READLINE(1, %A%)", "READLINE(1, %B%)",
                       "READLINE(1, %C%)", "SET %E% = %ERROR%"})),
            kOk);
  EXPECT_EQ(variable("A"), std::string(255, 'a'));
  EXPECT_EQ(variable("B"), std::string(45, 'a'));
  EXPECT_EQ(variable("E"), "2");
}

struct StreamError {
  const char* name;
  std::vector<std::string> lines;
  Code code;
};

class StreamErrors : public EngineTest, public ::testing::WithParamInterface<StreamError> {};

TEST_P(StreamErrors, Fail) {
  // The file exists for every case, so an OPEN of it cannot fail merely because it is missing.
  writeFile("S/F.TXT", "x\r\n");
  std::string script;
  for (const auto& line : GetParam().lines) script += line + "\r\n";
  EXPECT_EQ(run(script), GetParam().code) << script;
}

// The expected code is the one that ends the run, so the lines before the failing one must have
// passed. In the last case CLOSE(11) and CLOSE(0) are therefore silent, and READLINE fails because
// CLOSE() has closed stream 1. Drive Z: reaches the root of the host's file system, so Z:\DEV\FULL
// is the Linux device on which writes fail for lack of space.
INSTANTIATE_TEST_SUITE_P(
    Commands, StreamErrors,
    ::testing::Values(
        StreamError{"Stream11", {"OPEN(\"C:\\S\\F.TXT\", 11, READ)"}, kErrInvalidStream},
        StreamError{"StreamInUse",
                    {"OPEN(\"C:\\S\\F.TXT\", 1, READ)", "OPEN(\"C:\\S\\F.TXT\", 1, READ)"},
                    kErrStreamInUse},
        StreamError{"Mode3", {"OPEN(\"C:\\S\\F.TXT\", 1, 3)"}, kErrInvalidFileMode},
        StreamError{"NotOpen", {"READLINE(5, %A%)"}, kErrStreamNotOpen},
        StreamError{"WriteOnRead",
                    {"OPEN(\"C:\\S\\F.TXT\", 1, READ)", "WRITELINE(1, \"x\")"},
                    kErrStreamNotForWriting},
        StreamError{"ReadOnAppend",
                    {"OPEN(\"C:\\S\\F.TXT\", 1, APPEND)", "READLINE(1, %A%)"},
                    kErrStreamNotForReading},
        StreamError{"ReadLineIntoText",
                    {"OPEN(\"C:\\S\\F.TXT\", 1, READ)", "READLINE(1, \"A\")"},
                    kErrInvalidVariableName},
        // The values are taken before the stream is looked at.
        StreamError{"BadOffsetBeforeBadStream",
                    {"SET %X% = \"abc\"", "SETFILEPOS(11, %X%, 0)"},
                    kErrInvalidNumericParameter},
        // A failed write or position is an error of the command, not ERROR 0.
        StreamError{"WriteLineOnAFullDisk",
                    {"OPEN(\"Z:\\DEV\\FULL\", 1, READWRITE)", "WRITELINE(1, \"x\")"},
                    kErrWriteFailure},
        StreamError{"SetFilePosBeforeTheStart",
                    {"OPEN(\"C:\\S\\F.TXT\", 1, READ)", "SETFILEPOS(1, -5, 0)"},
                    kErrInvalidParameters},
        StreamError{"SetFilePosUnknownOrigin",
                    {"OPEN(\"C:\\S\\F.TXT\", 1, READ)", "SETFILEPOS(1, 0, 3)"},
                    kErrInvalidParameters},
        StreamError{"CloseOutOfRangeDoesNothing",
                    {"CLOSE(11)", "CLOSE(0)", "OPEN(\"C:\\S\\F.TXT\", 1, READ)", "CLOSE()",
                     "READLINE(1, %A%)"},
                    kErrStreamNotOpen}),
    [](const auto& info) { return std::string(info.param.name); });

class SystemCommands : public EngineTest {};

TEST_F(SystemCommands, MessageBoxStoresTheButton) {
  // The answers are IDYES and IDNO, handed out in order. The recorded style is the sum of both
  // flags: 4 for MB_YESNO and 32 for MB_ICONQUESTION give 36.
  host->answers = {6, 7};
  EXPECT_EQ(run(lines({"MESSAGEBOX(\"Go on?\", \"#CAPTION#\", MB_YESNO, MB_ICONQUESTION)",
                       "SET %FIRST% = %ERROR%",
                       "MESSAGEBOX(\"Sure?\", \"Q\", MB_YESNO, MB_ICONQUESTION)"})),
            kOk);
  EXPECT_EQ(variable("FIRST"), "6");
  EXPECT_EQ(variable("ERROR"), "7");
  EXPECT_EQ(host->boxes, (std::vector<std::string>{"Setup|36|Go on?", "Q|36|Sure?"}));
}

TEST_F(SystemCommands, CheckLabelAsksUntilTheDiskIsThere) {
  writeFile(".windows-label", "DISK.1\n");
  // The first check finds its label, ignoring case and the dot in the volume's label, and takes no
  // answer from the queue. The second can never match, so it uses both: 1 (OK) makes it look and
  // ask again, 2 (Cancel) ends it and becomes ERROR. Style 49 is OK and Cancel (1) with the
  // exclamation icon (48).
  host->answers = {1, 2};
  EXPECT_EQ(run(lines({"CHECKLABEL(\"c:\", \"disk1\", \"Insert disk 1\")", "SET %FOUND% = %ERROR%",
                       "CHECKLABEL(\"C\", \"DISK.1\", \"Insert it\")"})),
            kOk);
  EXPECT_EQ(variable("FOUND"), "1");
  EXPECT_EQ(variable("ERROR"), "2");  // a label with a dot never matches
  EXPECT_EQ(host->boxes, (std::vector<std::string>{"Setup|49|Insert it", "Setup|49|Insert it"}));
}

TEST_F(SystemCommands, ExitWindowsEndsTheRunAndAsksForTheRestart) {
  // Ending this way counts as success, and the SET after it is not reached.
  EXPECT_EQ(run(lines({"EXITWINDOWS(1)", "SET %A% = 1"})), kOk);
  EXPECT_EQ(variable("A"), "");
  EXPECT_EQ(interpreter->exitMode, 1);
}

TEST_F(SystemCommands, HideSetupClosesTheBootstrapWindow) {
  EXPECT_EQ(run(lines({"HIDESETUP()"})), kOk);
  EXPECT_TRUE(host->commands.empty());
  host->windows = {"Setup"};
  // The second run gets a new interpreter on the same host, which now reports a window titled
  // Setup.
  interpreter = std::make_unique<Interpreter>(*host);
  EXPECT_EQ(run(lines({"HIDESETUP()"})), kOk);
  EXPECT_EQ(host->commands.front(), "Setup:2");
}

TEST_F(SystemCommands, VersionScreenAndLanguage) {
  std::ofstream(root.path() / "w16.ini")
      << "[Machine]\nWindowsVersion=3.95\nScreenWidth=800\nScreenHeight=600\n";
  // The last command fails on purpose. What the earlier lines stored stays readable after the
  // error, and the language index remains that of French.
  EXPECT_EQ(run(lines({"GETWINVER(%V%)", "GETSCREENWIDTH(%W%)", "GETSCREENHEIGHT(%H%)",
                       "SETLANGUAGE(\"french\")", "SET %C% = \"#CANCEL#\"",
                       "MESSAGEBOX(\"#CANCEL# #BACK#\", \"\", 0, 0)", "SETLANGUAGE(\"Klingon\")"})),
            kErrUnsupportedLanguage);
  EXPECT_EQ(variable("V"), "395");
  EXPECT_EQ(variable("W"), "800");
  EXPECT_EQ(variable("H"), "600");
  EXPECT_EQ(host->languageIndex, 2);
  EXPECT_EQ(variable("C"), "#CANCEL#");  // SET takes literals as written
  // The literal is split after each E9 because a hex escape takes in all the hex digits that
  // follow, and the c and d of the word are such digits.
  EXPECT_EQ(host->boxes.front(),
            "|0|&Annuler &Pr\xE9"
            "c\xE9"
            "dent");
}

TEST_F(SystemCommands, WinExecOfMissingProgram) {
  // A program that cannot be started is reported in ERROR, here 2 for a file not found, and does
  // not end the script, whether or not it is told to wait.
  EXPECT_EQ(run(lines({"WINEXEC(\"C:\\NOPE.EXE\")", "SET %A% = %ERROR%",
                       "WINEXEC(\"C:\\NOPE.EXE\", 1, 1)"})),
            kOk);
  EXPECT_EQ(variable("A"), "2");
}

TEST_F(SystemCommands, WinExecWaitsForAProgramToEnd) {
  if (!std::filesystem::exists("/bin/true"))
    GTEST_SKIP() << "needs /bin/true, reached as Z:\\BIN\\TRUE";
  // By the convention of WinExec, results below 32 are errors.
  EXPECT_EQ(run(lines({"WINEXEC(\"Z:\\BIN\\TRUE\", 1, 1)", "IF %ERROR% >= 32 SET %STARTED% = 1"})),
            kOk);
  EXPECT_EQ(variable("STARTED"), "1");
}

TEST_F(SystemCommands, DelayPassesVirtualTime) {
  const auto before = w16::clock().now();
  // Started 300 ms into a second, the first DELAY ends at the second change, 1700 ms later. The
  // upper limit also shows that the zero and negative delays add nothing. ERROR is 1 at the end
  // because the wave file does not exist.
  EXPECT_EQ(run(lines({"DELAY(2, 1)", "DELAY(0, 0)", "DELAY(-1, 1)",
                       "PLAYWAVEFILE(\"C:\\NONE.WAV\", 0)"})),
            kOk);
  const auto waited = w16::clock().now() - before;  // two changes of the seconds: 1 to 2 s
  EXPECT_GT(waited, 1000);
  EXPECT_LE(waited, 2000);
  EXPECT_EQ(variable("ERROR"), "1");
}

TEST_F(SystemCommands, PlayWaveFilePlaysTheWaveOfTheNameAndStopsIt) {
  writeFile("S/DING.TXT", "x");
  writeFile("S/DING.WAV", "RIFF");
  std::vector<std::string> sounds;
  w16::transcript::setSink([&](std::string_view line) {
    // The first nine characters of a transcript line are skipped before the comparison. A shorter
    // line would make substr throw.
    if (line.substr(9).starts_with("sound")) sounds.emplace_back(line.substr(9));
  });
  // The extension is replaced by WAV for playing, so DING.TXT plays DING.WAV. The empty name stops
  // the sound. C:\S\DING plays nothing although DING.WAV lies beside it.
  EXPECT_EQ(run(lines({"PLAYWAVEFILE(\"C:\\S\\DING.TXT\", 1)", "SET %PLAYED% = %ERROR%",
                       "PLAYWAVEFILE(\"\", 0)", "PLAYWAVEFILE(\"C:\\S\\DING\", 0)",
                       "SET %MISSING% = %ERROR%", "PLAYWAVEFILE(\"C:\\S\\DING.WAV\", 1)"})),
            kOk);
  // The sink refers to the local vector, so it is taken away before the vector goes out of scope.
  w16::transcript::setSink({});
  EXPECT_EQ(variable("PLAYED"), "0");
  EXPECT_EQ(variable("MISSING"), "1");  // the name itself must exist
  // The sound still playing at the end is stopped by the tidy-up.
  EXPECT_EQ(sounds, (std::vector<std::string>{"sound play C:\\S\\DING.WAV async", "sound stop",
                                              "sound play C:\\S\\DING.WAV async", "sound stop"}));
}

TEST_F(SystemCommands, DumpVariablesListsTheBuiltInVariables) {
  EXPECT_EQ(run(lines({"DUMPVARIABLES()"}), "C:\\S\\MAIN.SCR /DIR:C:\\S ONE TWO"), kOk);
  // The log may hold other text before the dump, so the comparison starts at the heading and runs
  // to the end of the log.
  const std::size_t dump = host->log.find("\n*** Variables Dump ***\n\n");
  ASSERT_NE(dump, std::string::npos);
  // Directories are listed with a closing backslash, and /DIR: supplies the current one. The
  // program file is asked of the host because its path is not fixed by the test.
  EXPECT_EQ(
      host->log.substr(dump),
      "\n*** Variables Dump ***\n\nERROR=0\nCAPTION=Setup\nWINDOWSDIRECTORY=C:\\WINDOWS\\\n"
      "CURRENTDIRECTORY=C:\\S\\\nCURRENTDRIVE=C:\nSYSTEMDIRECTORY=C:\\WINDOWS\\SYSTEM\\\n"
      "SYSTEM32DIRECTORY=C:\\WINDOWS\\SYSTEM\\\nPROGRAMFILE=" +
          host->programFile() +
          "\nDAOPATH=C:\\WINDOWS\\MSAPPS\\DAO\\\nSCRIPTFILE=C:\\S\\MAIN.SCR\nPARAMETERS=ONE TWO\n");
  EXPECT_TRUE(std::filesystem::is_directory(root.driveC() / "WINDOWS" / "MSAPPS" / "DAO"));
}

}  // namespace
}  // namespace scrx16::testing
