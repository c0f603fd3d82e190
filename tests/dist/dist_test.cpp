// The distribution disk the build made (build/<preset>/dist/disk), put in as drive A: of a fresh
// root that has a Program Manager, installed unattended from its answer file (dist/install.ui),
// used from its Program Manager group and removed again with UNSETUP, as a user does. The
// golden files under golden/<test>/ hold what each step leaves behind; W16_UPDATE_GOLDEN=1
// rewrites them.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <set>
#include <sstream>

#include "tests/scripts/drive_listing.h"
#include "tests/scripts/progman_runner.h"
#include "tests/setup/program_run.h"
#include "tests/support/temp_root.h"
#include "w16/core/dos_path.h"
#include "w16/core/files.h"
#include "w16/core/profile.h"
#include "w16/core/root.h"

namespace {

namespace fs = std::filesystem;
using installer::testing::ProgramRun;
using installer::testing::readText;
using ::testing::HasSubstr;

const fs::path kGolden = fs::path(W16_TEST_DIR) / "golden";
const fs::path kDist = DIST_SOURCE;
const fs::path kPrograms = DISK_PROGRAMS;

// What SETUP leaves on a machine however the installation ends: its work and program
// directories with the setup script, the interpreter and the de-installer, the stand-in of
// LZEXPAND.DLL, and the interpreter's DAO directory.
const std::set<std::string> kSetupsFiles = {
    "WINDOWS\\MSAPPS",  "WINDOWS\\MSAPPS\\DAO",         "WINDOWS\\SYSTEM\\LZEXPAND.DLL",
    "WINDOWS\\TAMBRIX", "WINDOWS\\TAMBRIX\\SCRX16.EXE", "WINDOWS\\TAMBRIX\\UNSETUP.EXE",
    "WINDOWS\\TEMP",    "WINDOWS\\TEMP\\SETUP.SCR"};

// After a removal also UNSETUP.INI (its other entries) and Program Manager's PROGMAN.INI.
std::set<std::string> keptAfterRemoval() {
  std::set<std::string> kept = kSetupsFiles;
  kept.insert({"WINDOWS\\PROGMAN.INI", "WINDOWS\\UNSETUP.INI"});
  return kept;
}

// The paths of a listing (the last column).
std::set<std::string> pathsOf(const std::string& listing) {
  constexpr std::size_t kPathColumn = 47;
  std::set<std::string> paths;
  std::istringstream lines(listing);
  for (std::string line; std::getline(lines, line);)
    if (line.size() > kPathColumn) paths.insert(line.substr(kPathColumn));
  return paths;
}

void copyWithDates(const fs::path& from, const fs::path& to) {
  fs::create_directories(to);
  for (const auto& entry : fs::directory_iterator(from)) {
    const fs::path target = to / entry.path().filename();
    fs::copy_file(entry.path(), target);
    fs::last_write_time(target, fs::last_write_time(entry.path()));
  }
}

class DistributionDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    runStart_ = std::time(nullptr) - 1;
    copyWithDates(DISTRIBUTION_DISK, root.path() / "disk");
    fs::create_directories(root.path() / "dosdevices");
    fs::create_directory_symlink(fs::path("..") / "disk", root.path() / "dosdevices" / "a:");
    ASSERT_TRUE(w16::ensureRoot());
    ASSERT_EQ(progman.start(""), "");
    fresh_ = listing();
  }

  // Drive C:, the programs of the disk by name.
  std::string listing() const {
    static const auto names =
        installer::testing::namesOfFiles({{"kvtx", kPrograms / "kvtx"},
                                          {"txsim", kPrograms / "txsim"},
                                          {"scrx16", kPrograms / "scrx16"},
                                          {"unsetup", kPrograms / "unsetup"}});
    return scrx16::testing::listDrive(root.driveC(), runStart_, {}, names);
  }

  ProgramRun install(const fs::path& answers) {
    return installer::testing::runOnRoot(root.path(), "A:\\SETUP.EXE", {{"SCRX16", answers}});
  }

  // The icon "Uninstall" of the group, as Program Manager starts it.
  ProgramRun uninstall() {
    return installer::testing::startAsItem(root.path(),
                                           "C:\\WINDOWS\\TAMBRIX\\UNSETUP.EXE KVTX WIN",
                                           {{"SCRX16", kDist / "uninstall.ui"}});
  }

  // The files of the installation's records, one after the other.
  std::string records() const {
    std::string text;
    for (const char* path : {"C:\\WINDOWS\\KVTX.INI", "C:\\WINDOWS\\UNSETUP.INI",
                             "C:\\WINDOWS\\TAMBRIX\\KVTXWIN.SCR"}) {
      const auto host = w16::resolveDosPath(path);
      text += std::string("==== ") + path + "\n" +
              (host && fs::exists(*host) ? readText(*host) : std::string("missing\n"));
    }
    return text;
  }

  void compareWithGolden(const std::string& name, const std::string& actual) {
    const fs::path golden =
        kGolden / ::testing::UnitTest::GetInstance()->current_test_info()->name() / name;
    if (std::getenv("W16_UPDATE_GOLDEN")) {
      fs::create_directories(golden.parent_path());
      std::ofstream(golden, std::ios::binary) << actual;
    }
    EXPECT_EQ(actual, readText(golden)) << "golden file " << golden;
  }

  // Everything the installation added is gone, but for what the installer keeps.
  void expectOnlyAdded(const std::set<std::string>& kept) {
    std::set<std::string> added;
    const std::set<std::string> before = pathsOf(fresh_);
    for (const std::string& path : pathsOf(listing()))
      if (!before.contains(path)) added.insert(path);
    EXPECT_EQ(added, kept);
  }

  w16::testing::TempRoot root;
  scrx16::testing::ProgmanRunner progman{kPrograms / "progman"};
  std::time_t runStart_ = 0;
  std::string fresh_;
};

TEST_F(DistributionDisk, InstallsRunsAndRemovesThePackage) {
  const ProgramRun installed = install(kDist / "install.ui");
  EXPECT_EQ(installed.status, 0);
  ASSERT_TRUE(installed.finished);
  compareWithGolden("setup.transcript",
                    installer::testing::withoutTimes(installed.transcripts.at("SETUP")));
  compareWithGolden("install.transcript", installed.transcripts.at("SCRX16"));
  compareWithGolden("installed.listing", listing());
  compareWithGolden("installed.records", records());
  compareWithGolden("installed.progman", progman.list());

  // The demo icon: the installed configurator reads the simulated transmitter at its start.
  const ProgramRun demo = installer::testing::startAsItem(root.path(), "C:\\KVTX\\KVTX.EXE --demo");
  ASSERT_TRUE(demo.finished);
  const std::string& kvtx = demo.transcripts.at("KVTX");
  EXPECT_THAT(kvtx, HasSubstr("dialog 113 create \"Inicjalizacja\""));
  EXPECT_THAT(kvtx, HasSubstr("text 113/132 \"Typ przetwornika:       KVTX-21-U\""));
  EXPECT_THAT(kvtx, HasSubstr("text 113/143 \"Koniec\""));

  const ProgramRun removed = uninstall();
  ASSERT_TRUE(removed.finished);
  compareWithGolden("uninstall.transcript", removed.transcripts.at("SCRX16"));
  compareWithGolden("removed.listing", listing());
  compareWithGolden("removed.records", records());
  EXPECT_EQ(progman.list(), "");
  expectOnlyAdded(keptAfterRemoval());
}

TEST_F(DistributionDisk, ASecondInstallationKeepsNewerFilesAndSettings) {
  ASSERT_EQ(install(kDist / "install.ui").status, 0);
  // Since then: a newer simulator in the directory, and another port chosen.
  const fs::path simulator = root.driveC() / "KVTX" / "TXSIM.EXE";
  std::ofstream(simulator, std::ios::binary | std::ios::trunc) << "a newer simulator\r\n";
  const w16::HFILE file = w16::_lopen("C:\\KVTX\\TXSIM.EXE", w16::OF_READWRITE);
  ASSERT_NE(file, w16::HFILE_ERROR);
  w16::_dos_setftime(file, (45u << 9) | (1u << 5) | 2u, 12u << 11);  // 02/01/2025 12:00:00
  w16::_lclose(file);
  ASSERT_TRUE(w16::WritePrivateProfileString("COM", "COM", "2", "KVTX.INI"));

  const ProgramRun again = install(kDist / "install.ui");
  EXPECT_EQ(again.status, 0);
  ASSERT_TRUE(again.finished);
  compareWithGolden("install.transcript", again.transcripts.at("SCRX16"));
  compareWithGolden("installed.listing", listing());
  compareWithGolden("installed.records", records());
  EXPECT_EQ(readText(simulator), "a newer simulator\r\n");

  // One removal takes away what both installations added.
  ASSERT_TRUE(uninstall().finished);
  compareWithGolden("removed.listing", listing());
  expectOnlyAdded(keptAfterRemoval());
}

TEST_F(DistributionDisk, CancelDuringTheCopyLeavesTheMachineAsItWas) {
  const ProgramRun cancelled = install(W16_TEST_DIR "/cancel.ui");
  EXPECT_EQ(cancelled.status, 0);
  ASSERT_TRUE(cancelled.finished);
  compareWithGolden("install.transcript", cancelled.transcripts.at("SCRX16"));
  compareWithGolden("cancelled.listing", listing());
  EXPECT_EQ(progman.list(), "");
  // SETUP's directories stay as an installation leaves them; nothing else was added.
  expectOnlyAdded(kSetupsFiles);
}

}  // namespace
