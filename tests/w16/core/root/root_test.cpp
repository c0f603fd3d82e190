/*
 * Checks how a machine root is set up by calling w16::ensureRoot, or w16::process::runtimeFolder,
 * against a temporary root and then reading the files and links left on disk. The tests cover a
 * fresh root, a root that already holds settings and links, one with a dead process's leftover,
 * and one raced by forked processes. Each test, and each round of the race, constructs its
 * TempRoot before the first call, so the calls work on that folder and state does not carry over.
 */
#include "w16/core/root.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/temp_root.h"
#include "w16/core/process_registry.h"

namespace fs = std::filesystem;

TEST(Root, FirstUseCreatesTheLayout) {
  w16::testing::TempRoot temp;
  auto root = w16::ensureRoot();
  ASSERT_TRUE(root) << root.error();
  EXPECT_EQ(*root, temp.path());
  EXPECT_TRUE(fs::is_directory(temp.path() / "drive_c/WINDOWS/SYSTEM"));
  // read_symlink gives the stored text, not the resolved path. The link for C is relative to
  // dosdevices, so it still leads to drive_c if the whole root is moved.
  EXPECT_EQ(fs::read_symlink(temp.path() / "dosdevices/c:"), "../drive_c");
  EXPECT_EQ(fs::read_symlink(temp.path() / "dosdevices/z:"), "/");
  std::ifstream settings(temp.path() / "w16.ini", std::ios::binary);
  std::stringstream text;
  text << settings.rdbuf();
  // The settings have CRLF line ends and come to 86 bytes, the size the later tests compare
  // instead of the text.
  EXPECT_EQ(text.str(),
            "[Machine]\r\nWindowsVersion=3.10\r\nNT=0\r\nScreenWidth=1024\r\nScreenHeight=768\r\n"
            "Country=44\r\n");
}

TEST(Root, ExistingSettingsAndLinksAreKept) {
  w16::testing::TempRoot temp;
  fs::create_directories(temp.path() / "dosdevices");
  fs::create_directory_symlink("/tmp", temp.path() / "dosdevices/c:");
  // The temporary stream is closed at the end of this statement, so the text is on disk before
  // ensureRoot looks for it.
  std::ofstream(temp.path() / "w16.ini") << "[Machine]\nWindowsVersion=3.11\n";
  ASSERT_TRUE(w16::ensureRoot());
  EXPECT_EQ(fs::read_symlink(temp.path() / "dosdevices/c:"), "/tmp");
  std::ifstream settings(temp.path() / "w16.ini");
  std::string first, second;
  std::getline(settings, first);
  std::getline(settings, second);
  // The getline call would keep a carriage return, so this also fails if the file was rewritten
  // with CRLF ends.
  EXPECT_EQ(second, "WindowsVersion=3.11");
}

// A program killed while it made the machine settings leaves its temporary file; the next
// program that makes them removes it.
TEST(Root, WhatAKilledFirstStartLeftIsRemoved) {
  w16::testing::TempRoot temp;
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // _exit skips the exit handlers and stdio buffers copied from the test process, which would
  // otherwise run or print twice.
  if (child == 0) ::_exit(0);
  // Reaping the child matters: until then it stays a zombie whose process number still counts as
  // existing, and the leftover file named after it would not belong to a dead program.
  ASSERT_EQ(::waitpid(child, nullptr, 0), child);
  fs::create_directories(temp.path());
  const fs::path left = temp.path() / (".w16.ini." + std::to_string(child) + ".0.new");
  std::ofstream(left) << "[Mach";
  ASSERT_TRUE(w16::ensureRoot());
  EXPECT_FALSE(fs::exists(left));
  EXPECT_EQ(fs::file_size(temp.path() / "w16.ini"), 86u);
}

// Sixteen programs starting on one fresh root at the same moment all find it ready, and leave
// nothing but the root behind; many rounds, since a race shows only now and then.
TEST(Root, SixteenProgramsStartingAtOnceOnAFreshRootAllSucceed) {
  constexpr int kPrograms = 16;
  constexpr int kRounds = 40;
  int failures = 0;
  std::string firstFailure;
  for (int round = 0; round < kRounds; ++round) {
    w16::testing::TempRoot temp;
    // The gate holds the children back: their reads return only when no write end is open any
    // more, so each child closes its own copy and the parent closes the last one after all the
    // forks.
    int gate[2];
    int reports[2];
    ASSERT_EQ(::pipe(gate), 0);
    ASSERT_EQ(::pipe(reports), 0);
    std::vector<pid_t> children;
    for (int i = 0; i < kPrograms; ++i) {
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        ::close(gate[1]);
        char go = 0;
        (void)::read(gate[0], &go, 1);  // returns when the parent closes the gate
        // What every program does first: the root, then its runtime folder.
        const auto root = w16::process::runtimeFolder();
        if (!root) {
          const std::string line = root.error() + "\n";
          (void)::write(reports[1], line.data(), line.size());
        }
        ::_exit(root ? 0 : 1);
      }
      children.push_back(child);
    }
    ::close(gate[0]);
    ::close(gate[1]);
    ::close(reports[1]);
    // Waiting for the children first means that no write end of the report pipe is left, so the
    // read below returns 0 instead of blocking when nobody reported a failure.
    for (pid_t child : children) {
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failures;
    }
    char text[512];
    const ssize_t count = ::read(reports[0], text, sizeof text);
    if (count > 0 && firstFailure.empty())
      firstFailure.assign(text, static_cast<std::size_t>(count));
    ::close(reports[0]);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(temp.path()))
      names.push_back(entry.path().filename().string());
    // Directory iteration has no fixed order, so the names are sorted before the exact comparison,
    // in which a stray temporary file would show as an extra name.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"dosdevices", "drive_c", "run", "w16.ini"}))
        << "round " << round;
    EXPECT_EQ(fs::file_size(temp.path() / "w16.ini"), 86u) << "round " << round;
  }
  EXPECT_EQ(failures, 0) << "of " << kPrograms * kRounds
                         << " starts; the first said: " << firstFailure;
}
