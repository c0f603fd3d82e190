/*
 * Checks how the script reader opens files, indexes labels, steps through lines and stacks open
 * scripts, first by direct calls and then through whole runs. The direct tests write a file, open
 * it by its DOS path and look at labels(), line() and lineNo() after ReadLine, GotoLabel or
 * GotoLine. Open scripts form a stack: OpenScript puts a file on top, and CloseCurrent makes the
 * one below current again. The last tests shorten a script on disk during its run and compare the
 * result code, the variables and the error box.
 */
#include "scrx16/engine/script_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "setupsupport/text.h"
#include "tests/scrx16/engine/engine_fixture.h"

namespace scrx16::testing {
namespace {

class ScriptFileTest : public EngineTest {
 protected:
  ScriptFile& scripts() { return interpreter->scripts; }
  // Reads from the current position up to the first result other than kOk. The end of the file and
  // a failure look the same here, so a test that cares calls ReadLine once more and checks the
  // code.
  std::vector<std::string> readAll() {
    std::vector<std::string> result;
    while (scripts().ReadLine() == kOk) result.push_back(scripts().line());
    return result;
  }
};

// The first line is 16 bytes with its CR LF and the tabbed one 10, which puts ":lower" at offset
// 26. Blanks may stand before a label but a tab may not, and a text ends at a blank, so "//c"
// glued to a label belongs to it. A repeated label is indexed twice.
TEST_F(ScriptFileTest, IndexesLabelsAsWritten) {
  writeFile(
      "S/L.SCR",
      "  :SPACED rest\r\n\t:TABBED\r\n:lower\r\n:TWICE\r\n:NOTE  // c\r\n:GLUED//c\r\n:TWICE\r\n");
  ASSERT_EQ(scripts().OpenScript("C:\\S\\L.SCR"), kOk);
  std::vector<std::string> texts;
  for (const auto& label : scripts().labels()) texts.push_back(label.text);
  EXPECT_EQ(texts, (std::vector<std::string>{":SPACED", ":lower", ":TWICE", ":NOTE", ":GLUED//c",
                                             ":TWICE"}));
  EXPECT_EQ(scripts().labels()[0].offset, 0);
  EXPECT_EQ(scripts().labels()[1].offset, 26);
  EXPECT_EQ(scripts().labels()[1].lineNo, 3);

  EXPECT_EQ(scripts().GotoLabel(":TWICE"), kOk);  // the first definition
  EXPECT_EQ(scripts().ReadLine(), kOk);
  EXPECT_EQ(scripts().lineNo(), 4);
  EXPECT_EQ(scripts().GotoLabel(":LOWER"), kErrLabelNotFound);  // case-sensitive
  EXPECT_EQ(scripts().GotoLabel(":TABBED"), kErrLabelNotFound);
  // LabEnd counts the bytes the six labels take: 39 characters of text plus 9 bytes for each
  // label, 39 + 54 = 93.
  EXPECT_NE(
      host->log.find("File 0  LineNo 0  LabEnd 93\n    1: Label ':SPACED'  LineNo 1  FilePos 0\n"),
      std::string::npos)
      << host->log;
}

// A lone line feed stays inside its line, an empty line counts as a line, and the last line is
// returned even though no CR LF follows it.
TEST_F(ScriptFileTest, LineEndsAreCrLfOnly) {
  writeFile("S/E.SCR", std::string("one\ntwo\r\n\r\nlast"));
  ASSERT_EQ(scripts().OpenScript("C:\\S\\E.SCR"), kOk);
  EXPECT_EQ(readAll(), (std::vector<std::string>{"one\ntwo", "", "last"}));
  EXPECT_EQ(scripts().ReadLine(), kErrEndOfFile);
}

// The 100 characters beyond the 300th are dropped; they must not come back as a line of their own,
// or the line numbers would shift.
TEST_F(ScriptFileTest, LongLinesAreCut) {
  writeFile("S/LONG.SCR", std::string(400, 'a') + "\r\nnext\r\n");
  ASSERT_EQ(scripts().OpenScript("C:\\S\\LONG.SCR"), kOk);
  EXPECT_EQ(readAll(), (std::vector<std::string>{std::string(300, 'a'), "next"}));
}

TEST_F(ScriptFileTest, EmptyFileOpensWithoutLabels) {
  writeFile("S/EMPTY.SCR", "");
  ASSERT_EQ(scripts().OpenScript("C:\\S\\EMPTY.SCR"), kOk);
  EXPECT_TRUE(scripts().labels().empty());
  EXPECT_EQ(scripts().ReadLine(), kErrEndOfFile);
}

// The label's offset is where its line begins in the file, not where the colon is: 2 leading
// bytes, 11 characters of the first line and its CR LF make 15. The sum holds because scrambling
// keeps a line's length and the CR LF pairs are added unscrambled.
TEST_F(ScriptFileTest, EncodedFileIsDecodedAndLabelOffsetsAreAbsolute) {
  std::string first = "SET %A% = 1", label = "  :HERE", last = "STOP";
  setupsupport::ScrambleLine(first);
  setupsupport::ScrambleLine(label);
  setupsupport::ScrambleLine(last);
  // The explicit length 2 is needed because the first byte is NUL, which would otherwise end the
  // literal at once.
  writeFile("S/ENC.SCR",
            std::string("\x00\x40", 2) + first + "\r\n" + label + "\r\n" + last + "\r\n");
  ASSERT_EQ(scripts().OpenScript("C:\\S\\ENC.SCR"), kOk);
  ASSERT_EQ(scripts().labels().size(), 1u);
  EXPECT_EQ(scripts().labels()[0].text, ":HERE");
  EXPECT_EQ(scripts().labels()[0].offset, 2 + 11 + 2);
  EXPECT_EQ(readAll(), (std::vector<std::string>{"SET %A% = 1", "  :HERE", "STOP"}));
  // Going back after the whole file was read must decode the line again, with the same result.
  scripts().GotoLine(2);
  EXPECT_EQ(scripts().line(), "  :HERE");
}

// A bare name gets the current directory, and a name without an extension gets .SCR. "C:A" counts
// as having a directory already, so nothing is put between the drive and the name; it is still
// found because the current directory of C: is C:\S.
TEST_F(ScriptFileTest, NamesGetDirectoryAndExtension) {
  writeFile("S/A.SCR", "");
  writeFile("S/B.TXT", "");
  ASSERT_TRUE(interpreter->host.changeDirectory("C:\\S"));
  struct {
    const char* name;
    const char* opened;
  } cases[] = {{"A", "C:\\S\\A.SCR"},
               {"C:A", "C:A.SCR"},
               {"B.TXT", "C:\\S\\B.TXT"},
               {"C:\\S\\A", "C:\\S\\A.SCR"}};
  for (const auto& c : cases) {
    ASSERT_EQ(scripts().OpenScript(c.name), kOk) << c.name;
    EXPECT_EQ(scripts().CurrentName(), c.opened);
    scripts().CloseCurrent();
  }
}

// Six scripts may be open, with indexes 0 to 5, and the same file may be among them several times.
// The limit is checked before the file is looked for: a missing file gives kErrTooManyScripts
// while the stack is full and kErrCannotOpenScript once it is empty.
TEST_F(ScriptFileTest, SeventhFileFailsAndLeavesTheOthersOpen) {
  writeFile("S/A.SCR", "x\r\n");
  for (int i = 0; i < 6; ++i) ASSERT_EQ(scripts().OpenScript("C:\\S\\A.SCR"), kOk);
  EXPECT_EQ(scripts().OpenScript("C:\\S\\A.SCR"), kErrTooManyScripts);
  EXPECT_EQ(scripts().current(), 5);
  EXPECT_EQ(scripts().OpenScript("C:\\S\\MISSING.SCR"), kErrTooManyScripts);
  scripts().CloseAll();
  EXPECT_EQ(scripts().OpenScript("C:\\S\\MISSING.SCR"), kErrCannotOpenScript);
  EXPECT_EQ(scripts().current(), -1);
}

// 2259 labels take 2259 * 29 = 65511 bytes; one more would need 65540, which is over the limit.
// The labels indexed before the failure stay readable.
TEST_F(ScriptFileTest, LabelBlockHolds65535Bytes) {
  // Label texts of 20 characters take 29 bytes each: 2259 of them fit, the 2260th does not.
  std::string text;
  for (int i = 0; i < 2260; ++i) {
    char label[32];
    std::snprintf(label, sizeof label, ":L%018d\r\n", i);
    text += label;
  }
  writeFile("S/MANY.SCR", text);
  EXPECT_EQ(scripts().OpenScript("C:\\S\\MANY.SCR"), kErrLabelStackFull);
  EXPECT_EQ(scripts().labels().size(), 2259u);
  // Each line is 20 characters plus CR LF, so cutting 22 bytes removes exactly the last label.
  writeFile("S/MANY.SCR", text.substr(0, text.size() - 22));
  scripts().CloseAll();
  EXPECT_EQ(scripts().OpenScript("C:\\S\\MANY.SCR"), kOk);
}

TEST_F(ScriptFileTest, GotoLineAndListLineWithTheLineIndexFile) {
  writeFile("S/A.SCR", "one\r\ntwo\r\nthree\r\n");
  writeFile("S/B.SCR", "bee\r\n");
  scripts().setLineIndexEnabled(true);
  ASSERT_EQ(scripts().OpenScript("C:\\S\\A.SCR"), kOk);
  ASSERT_EQ(scripts().OpenScript("C:\\S\\B.SCR"), kOk);
  EXPECT_EQ(scripts().ListLine(1), "0001  bee");
  scripts().CloseCurrent();
  EXPECT_EQ(scripts().ListLine(3), "0003  three");
  scripts().GotoLine(2);
  EXPECT_EQ(scripts().line(), "two");
  EXPECT_EQ(scripts().ReadLine(), kOk);
  EXPECT_EQ(scripts().line(), "three");
  scripts().GotoLine(0);
  EXPECT_EQ(scripts().lineNo(), 0);
  EXPECT_EQ(scripts().line(), "");
  scripts().GotoLine(9);  // beyond the end: the count goes on, nothing is read
  EXPECT_EQ(scripts().lineNo(), 9);
  EXPECT_EQ(scripts().ReadLine(), kErrEndOfFile);
  scripts().CloseAll();
  EXPECT_FALSE(host->fileExists("C:\\WINDOWS\\*.TMP"));  // the index file is gone
}

// A script cut while it runs (another program, or the script itself, rewrote it) ends with the
// read error for the line where it was cut, instead of ending as though it were complete. The
// script is longer than the reader's buffer, so the lines after the cut are read from the disk.
struct CutCase {
  const char* name;
  std::vector<std::string> lines;  // "PADDING" stands for 40 comment lines of 250 characters
  std::int32_t cutBeforeLine;      // the test cuts the file just before this line runs
  const char* cutAt;               // the cut is at the first occurrence of this text (null: none)
  int shift;                       // bytes after it
  Code result;
  const char* variables;  // A, B, C as the run left them
};

class CutScript : public EngineTest, public ::testing::WithParamInterface<CutCase> {};

// Builds the script, lets the debug hook cut the file at the chosen line and compares what the run
// left behind. Variables that were never set read as empty, so "1,2," means that C was not
// reached.
TEST_P(CutScript, EndsWithTheReadError) {
  const CutCase& c = GetParam();
  std::string script;
  for (const auto& line : c.lines) {
    if (line != "PADDING") {
      script += line + "\r\n";
      continue;
    }
    // Each comment line is 252 bytes with its CR LF, so one PADDING moves the lines after it 10080
    // bytes further into the file.
    for (int i = 0; i < 40; ++i) script += "// " + std::string(247, 'p') + "\r\n";
  }
  // The hook has to be set before run(). It uses an offset in the string as an offset in the file,
  // so MAIN.SCR must hold the same bytes as the string. Returning kRunLine lets the current line
  // run as usual.
  interpreter->debugHook = [&] {
    if (c.cutAt != nullptr && interpreter->scripts.lineNo() == c.cutBeforeLine)
      std::filesystem::resize_file(root.driveC() / "S" / "MAIN.SCR",
                                   script.find(c.cutAt) + static_cast<std::size_t>(c.shift));
    return Interpreter::kRunLine;
  };
  EXPECT_EQ(run(script), c.result);
  EXPECT_EQ(variable("A") + "," + variable("B") + "," + variable("C"), c.variables);
  if (c.result == kErrReadFailure) {
    ASSERT_EQ(host->boxes.size(), 1u);
    EXPECT_NE(host->boxes[0].find("Error 44 in line"), std::string::npos) << host->boxes[0];
    EXPECT_NE(host->boxes[0].find("Failure while reading file"), std::string::npos);
  } else {
    EXPECT_TRUE(host->boxes.empty());
  }
}

// "InsideALine" leaves "SET %" at the end of the file, and this rest must not run as a last line.
// In "InsideASkippedBlock" the search for the end of the IF meets the cut, and the read error must
// win over the error for a missing ENDIF. "ByTheScriptItself" has no cut text, so the hook does
// nothing and the script's own OPEN for writing causes the error.
INSTANTIATE_TEST_SUITE_P(
    Scripts, CutScript,
    ::testing::Values(
        CutCase{"NotCut",
                {"SET %A% = 1", "SET %B% = 2", "PADDING", "SET %C% = 3"},
                2,
                nullptr,
                0,
                kOk,
                "1,2,3"},
        CutCase{"AtALineStart",
                {"SET %A% = 1", "SET %B% = 2", "PADDING", "SET %C% = 3"},
                2,
                "SET %C%",
                0,
                kErrReadFailure,
                "1,2,"},
        CutCase{"InsideALine",
                {"SET %A% = 1", "SET %B% = 2", "PADDING", "SET %C% = 3"},
                2,
                "SET %C%",
                5,
                kErrReadFailure,
                "1,2,"},
        CutCase{"InsideASkippedBlock",
                {"SET %A% = 1", "IF 1 == 2 THEN", "PADDING", "SET %B% = 2", "ENDIF", "SET %C% = 3"},
                2,
                "SET %B%",
                0,
                kErrReadFailure,
                "1,,"},
        CutCase{"ByTheScriptItself",
                {"SET %A% = 1", "OPEN(\"C:\\S\\MAIN.SCR\", 1, WRITE)", "PADDING", "SET %C% = 3"},
                0,
                nullptr,
                0,
                kErrReadFailure,
                "1,,"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace scrx16::testing
