// SCRX16 killed while it writes a file back (a multi-value profile edit, the de-install script
// at the end of the run): the file on disk is the old one, whole, and the next run writes the
// new one and removes what the killed one left. The interpreter stops itself halfway through
// the write (SCRX16_STOP_WHILE_WRITING names the file), and the test kills it there.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/temp_root.h"

namespace {

namespace fs = std::filesystem;

std::string readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeText(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

struct KilledWrite {
  const char* name;
  const char* file;    // below drive C:, written by the script
  const char* before;  // its contents before the run
  const char* script;
};

const KilledWrite kCases[] = {
    {"MultiProfile", "WINDOWS/SYSTEM.INI",
     "[boot]\r\nshell=progman.exe\r\n[386Enh]\r\ndevice=*vpicd\r\n[drivers]\r\ntimer=timer.drv\r\n",
     "WRITEMULTIPROFILESTRING(\"386Enh\", \"device\", \"VKVTX.386\", \"SYSTEM.INI\")\r\n"},
    {"DeinstallScript", "KVTX/UNSETUP.SCR",
     "// Script file for de-installing:\r\n// KVTX Win 1.0\r\n// Do NOT delete or modify.\r\n"
     "\r\n//$FILES$\r\nDELETE(\"C:\\KVTX\\KVTX.EXE\")\r\n",
     "OPENDEINSTALL(\"C:\\KVTX\\UNSETUP.SCR\")\r\n"
     "ADDDEINSTALL(\"$FILES$\", \"DELETE(^34C:\\KVTX\\KVTX.HLP^34)\")\r\n"},
};

class KilledWhileWriting : public ::testing::TestWithParam<KilledWrite> {
 protected:
  // Starts the interpreter on C:\SETUP\MAIN.SCR; returns its process id.
  pid_t start(bool stopWhileWriting) {
    const pid_t child = ::fork();
    if (child != 0) return child;
    const fs::path setup = root.driveC() / "SETUP";
    if (::chdir(setup.c_str()) != 0) ::_exit(126);
    ::setenv("W16_UI", "headless", 1);
    ::setenv("W16_CLOCK", "virtual", 1);
    ::setenv("W16_LOCALTIME", "1998-03-21 14:05:09", 1);
    if (stopWhileWriting)
      ::setenv("SCRX16_STOP_WHILE_WRITING", fs::path(GetParam().file).filename().c_str(), 1);
    ::execl(SCRX16_PROGRAM, SCRX16_PROGRAM, "MAIN.SCR", static_cast<char*>(nullptr));
    ::_exit(127);
  }

  // The temporary files beside the target.
  std::vector<fs::path> leftovers() const {
    std::vector<fs::path> found;
    const fs::path target = root.driveC() / GetParam().file;
    for (const auto& entry : fs::directory_iterator(target.parent_path()))
      if (entry.path().filename().string().starts_with("." + target.filename().string() + "."))
        found.push_back(entry.path());
    return found;
  }

  w16::testing::TempRoot root;
};

TEST_P(KilledWhileWriting, LeavesTheOldFileWhole) {
  const KilledWrite& c = GetParam();
  const fs::path target = root.driveC() / c.file;
  fs::create_directories(root.driveC() / "WINDOWS" / "SYSTEM");
  writeText(target, c.before);
  writeText(root.driveC() / "SETUP" / "MAIN.SCR", c.script);

  const pid_t stopped = start(true);
  ASSERT_GT(stopped, 0);
  int status = 0;
  ASSERT_EQ(::waitpid(stopped, &status, WUNTRACED), stopped);
  ASSERT_TRUE(WIFSTOPPED(status)) << "the interpreter ended without writing, status " << status;
  EXPECT_EQ(readText(target), c.before) << "halfway through the write";
  ASSERT_EQ(leftovers().size(), 1u);
  const std::string half = readText(leftovers().front());
  ::kill(stopped, SIGKILL);
  ASSERT_EQ(::waitpid(stopped, &status, 0), stopped);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  EXPECT_EQ(readText(target), c.before) << "after the kill";

  const pid_t whole = start(false);
  ASSERT_EQ(::waitpid(whole, &status, 0), whole);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  const std::string after = readText(target);
  EXPECT_NE(after, c.before);
  EXPECT_EQ(half, after.substr(0, after.size() / 2)) << "the killed run had written half of it";
  EXPECT_TRUE(leftovers().empty()) << "the next write removes the killed writer's file";
}

INSTANTIATE_TEST_SUITE_P(Files, KilledWhileWriting, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
