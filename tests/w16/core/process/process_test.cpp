/*
 * Starts small shell scripts through WinExec in a temporary root and checks what the caller and
 * the started program see. The fixture writes the scripts into C:\WINDOWS under .EXE names. A
 * script leaves its results in a file beside itself, and a test reads that file only after ended()
 * has seen the usage count drop to 0, because WinExec returns while the program may still be
 * running. The last tests turn to the calling process itself: its module name and handle, and the
 * exit requests it records.
 */
#include "w16/core/process.h"
#include "tests/support/case_name.h"

#include <sys/stat.h>
#include <sys/types.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "tests/support/temp_root.h"
#include "w16/core/dos_path.h"
#include "w16/core/process_registry.h"
#include "w16/core/root.h"
#include "w16/core/transcript.h"
#include "w16/core/window_registry.h"

namespace {

namespace fs = std::filesystem;

class Processes : public ::testing::Test {
 protected:
  // The scripts are written into WINDOWS, which an ofstream does not create, so ensureRoot has to
  // come first.
  void SetUp() override {
    ASSERT_TRUE(w16::ensureRoot());
    windows = root.driveC() / "WINDOWS";
    // ARGS.EXE: a script that writes its arguments, one per line in brackets, to ARGS.OUT.
    write(windows / "ARGS.EXE",
          "#!/bin/sh\nout=\"$(dirname \"$0\")/ARGS.OUT\"\n: > \"$out\"\n"
          "for a in \"$@\"; do printf '[%s]\\n' \"$a\" >> \"$out\"; done\n",
          0755);
    write(windows / "PLAIN.EXE", "#!/bin/sh\nexit 0\n", 0644);  // lost its execute bit
    // This file has the same mode as PLAIN.EXE but is refused, and GARBAGE is refused despite its
    // execute bit, so the mode alone does not decide what starts.
    write(root.driveC() / "README.TXT", "text\n", 0644);
    write(root.driveC() / "GARBAGE", "not a program\n", 0755);
    fs::create_directories(root.driveC() / "TOOLS");
  }

  static void write(const fs::path& file, const std::string& text, mode_t mode) {
    // The temporary stream closes at the end of this statement. The system refuses to execute a
    // file that is still open for writing.
    std::ofstream(file, std::ios::binary) << text;
    ::chmod(file.c_str(), mode);
  }

  // Waits (real time, bounded) until the started instance has ended.
  static bool ended(unsigned instance) {
    // A program that hangs makes this return false once the clock passes 10000, so the caller's
    // check fails instead of the run blocking.
    w16::RealClock elapsed;
    while (w16::GetModuleUsage(instance) > 0) {
      if (elapsed.now() > 10000) return false;
      w16::windows::waitForActivity(20);
    }
    return true;
  }

  // An empty argument comes back as "[]", so it still counts. A missing file gives an empty list.
  std::vector<std::string> argsWritten() const {
    std::vector<std::string> lines;
    std::ifstream in(windows / "ARGS.OUT");
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  w16::testing::TempRoot root;
  fs::path windows;
};

struct ExecCase {
  const char* commandLine;
  bool started;
  unsigned error;  // when not started
};

// Processes already derives from testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class WinExecResults : public Processes, public ::testing::WithParamInterface<ExecCase> {};

TEST_P(WinExecResults, StartOrWindowsError) {
  const auto& c = GetParam();
  // One number carries both outcomes: from 32 up it is an instance to wait for, below that an
  // error code.
  const unsigned result = w16::WinExec(c.commandLine, w16::SW_SHOW);
  if (c.started) {
    EXPECT_GE(result, 32u) << c.commandLine;
    EXPECT_TRUE(ended(result)) << c.commandLine;
  } else {
    EXPECT_EQ(result, c.error) << c.commandLine;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WinExecResults,
    ::testing::Values(ExecCase{"C:\\NOPE.EXE", false, w16::kWinExecFileNotFound},
                      ExecCase{"NOPE", false, w16::kWinExecFileNotFound},
                      ExecCase{"", false, w16::kWinExecFileNotFound},
                      ExecCase{"C:\\TOOLS", false, w16::kWinExecFileNotFound},  // a folder
                      ExecCase{"C:\\README.TXT", false, w16::kWinExecNotExecutable},
                      ExecCase{"C:\\GARBAGE", false, w16::kWinExecNotExecutable},
                      ExecCase{"c:\\windows\\args.exe x", true, 0},  // case ignored
                      ExecCase{"ARGS", true, 0},        // .EXE added, Windows directory searched
                      ExecCase{"PLAIN.EXE", true, 0}),  // execute bit restored
    [](const auto& info) { return w16::testing::caseName(info.param.commandLine); });

TEST_F(Processes, ArgumentsAreSplitAtEveryBlank) {
  const unsigned instance = w16::WinExec("ARGS.EXE C:\\A.SCR /DIR:A:\\  two  ", w16::SW_SHOW);
  ASSERT_GE(instance, 32u);
  ASSERT_TRUE(ended(instance));
  const std::vector<std::string> expected = {"[C:\\A.SCR]", "[/DIR:A:\\]", "[]",
                                             "[two]",       "[]",          "[]"};
  EXPECT_EQ(argsWritten(), expected);
  // The count of 7 includes the program name, which is left out of the result. Joining the rest
  // with single blanks restores the double ones.
  const char* argv[] = {"prog", "C:\\A.SCR", "/DIR:A:\\", "", "two", "", ""};
  EXPECT_EQ(w16::commandLineFromArguments(7, argv), "C:\\A.SCR /DIR:A:\\  two  ");
}

// A program the machine has without a file on its drives is named in [Programs] of w16.ini;
// one on a drive wins over it.
TEST_F(Processes, ProgramsOfTheMachineComeFromItsSettings) {
  const fs::path host = root.path() / "host-args";
  fs::copy_file(windows / "ARGS.EXE", host);
  std::ofstream(root.path() / "w16.ini", std::ios::app)
      << "[Programs]\r\nREGSVR.EXE=" << host.string() << "\r\nARGS.EXE=/bin/false\r\n"
      << "RELATIVE.EXE=host-args\r\n";
  // The name is given without an extension but matches the REGSVR.EXE entry.
  const unsigned instance = w16::WinExec("REGSVR /s C:\\KVTX\\A.OCX", w16::SW_SHOW);
  ASSERT_GE(instance, 32u);
  ASSERT_TRUE(ended(instance));
  // The script writes beside itself, so the copy in the root leaves its output there and not in
  // WINDOWS.
  std::ifstream in(root.path() / "ARGS.OUT");
  std::string first, second;
  std::getline(in, first);
  std::getline(in, second);
  EXPECT_EQ(first + second, "[/s][C:\\KVTX\\A.OCX]");
  EXPECT_GE(w16::WinExec("ARGS.EXE", w16::SW_SHOW), 32u);
  EXPECT_EQ(w16::WinExec("RELATIVE", w16::SW_SHOW), w16::kWinExecFileNotFound)
      << "a host file is named by its whole path";
  EXPECT_EQ(w16::WinExec("C:\\REGSVR.EXE", w16::SW_SHOW), w16::kWinExecFileNotFound)
      << "a name with a directory is only that file";
}

TEST_F(Processes, TheProgramLearnsItsShowCommandModuleAndCurrentDirectory) {
  write(windows / "ENV.EXE",
        "#!/bin/sh\necho \"$W16_CMDSHOW $W16_MODULE $(basename \"$(pwd)\")\" > "
        "\"$(dirname \"$0\")/ENV.OUT\"\n",
        0755);
  // Both calls are needed: setting a drive's directory does not make that drive current.
  ASSERT_TRUE(w16::setCurrentDrive('C'));
  ASSERT_TRUE(w16::setCurrentDirectory("C:\\TOOLS"));
  const unsigned instance = w16::WinExec("env", w16::SW_HIDE);
  ASSERT_GE(instance, 32u);
  ASSERT_TRUE(ended(instance));
  std::ifstream in(windows / "ENV.OUT");
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line, "0 C:\\WINDOWS\\ENV.EXE TOOLS");
}

TEST_F(Processes, ModuleUsageFollowsTheStartedProgram) {
  // Opening a FIFO blocks until its other end is opened too, so the script cannot end before the
  // test writes to it. The usage count of 1 is therefore certain without any sleep.
  const fs::path fifo = root.path() / "gate";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  write(windows / "WAITER.EXE", "#!/bin/sh\nread line < \"$1\"\n", 0755);
  // The path is split at blanks like any argument, so the temporary root must not contain one.
  const unsigned instance = w16::WinExec("WAITER " + fifo.string(), w16::SW_SHOW);
  ASSERT_GE(instance, 32u);
  EXPECT_EQ(w16::GetModuleUsage(instance), 1);
  std::ofstream(fifo) << "go\n";
  EXPECT_TRUE(ended(instance));
  EXPECT_EQ(w16::GetModuleUsage(instance), 0);
  EXPECT_EQ(w16::GetModuleUsage(12345), 0) << "unknown handle";
}

TEST_F(Processes, ModuleHandlesOfProgramsOnTheRoot) {
  const std::string self = w16::process::thisModuleName();
  EXPECT_EQ(self, "W16_PROCESS_TEST");
  w16::registerThisProgram();
  // Only the base name counts: folder, extension and case all differ here.
  const unsigned handle = w16::GetModuleHandle("C:\\SOMEWHERE\\w16_process_test.ex_");
  ASSERT_NE(handle, 0u);
  EXPECT_EQ(w16::GetModuleHandle("W16_PROCESS_TEST"), handle);
  EXPECT_EQ(w16::GetModuleUsage(handle), 1);
  EXPECT_EQ(w16::GetModuleHandle("SCRX16"), 0u);

  // A file left by a process that no longer runs is removed when found.
  auto folder = w16::process::runtimeFolder();
  ASSERT_TRUE(folder);
  // The number lies above the largest process number Linux hands out, 4194304, so no running
  // process can match it.
  const fs::path stale = *folder / "99999999.proc";
  std::ofstream(stale) << "module SCRX16\nstart 1\n";
  EXPECT_EQ(w16::GetModuleHandle("SCRX16"), 0u);
  EXPECT_FALSE(fs::exists(stale));
}

TEST_F(Processes, ExitWindowsIsRecordedNeverDone) {
  std::vector<std::string> lines;
  w16::transcript::setSink([&](std::string_view line) { lines.emplace_back(line); });
  EXPECT_TRUE(w16::ExitWindows(w16::ExitRequest::RestartWindows));
  EXPECT_TRUE(w16::ExitWindows(w16::ExitRequest::RestartComputer));
  // The sink refers to the local vector, so it is removed before that goes out of scope. The
  // checks above are EXPECTs, so a failure still gets here.
  w16::transcript::setSink({});
  ASSERT_EQ(lines.size(), 2u);
  // The first nine characters are a prefix that is not compared.
  EXPECT_EQ(lines[0].substr(9), "ExitWindows: restart Windows");
  EXPECT_EQ(lines[1].substr(9), "ExitWindows: restart the computer");
  std::ifstream in(root.path() / "exitwindows.log");
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(),
            "W16_PROCESS_TEST: ExitWindows: restart Windows\n"
            "W16_PROCESS_TEST: ExitWindows: restart the computer\n");
}

}  // namespace
