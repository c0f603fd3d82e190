/*
 * Checks what a program learns about its machine: directories, version, flags, screen, country,
 * environment variables and its own module name. The values come from built-in defaults, the
 * w16.ini of a temporary root, the host's environment and calls made by the program, and the tests
 * lay these over one another to see which one wins. Host variables belong to the whole process, so
 * the tests remove theirs after use.
 */
#include "w16/core/environment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "tests/support/temp_root.h"
#include "w16/core/dos_path.h"
#include "w16/core/root.h"

namespace fs = std::filesystem;

namespace {

class EnvironmentTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(w16::ensureRoot()); }
  // Replaces the whole w16.ini, so nothing from an earlier call stays in it.
  void settings(const std::string& text) {
    std::ofstream(temp_.path() / "w16.ini", std::ios::binary) << text;
  }

  w16::testing::TempRoot temp_;
};

TEST_F(EnvironmentTest, MachineDefaults) {
  EXPECT_EQ(w16::GetWindowsDirectory(), "C:\\WINDOWS");
  EXPECT_EQ(w16::GetSystemDirectory(), "C:\\WINDOWS\\SYSTEM");
  // The low word holds the Windows version with the major number in its low byte, so 3.10 is
  // 0x0A03. The high word holds the DOS version the other way round, so 5.0 is 0x0500.
  EXPECT_EQ(w16::GetVersion(), 0x05000A03u);
  EXPECT_EQ(w16::GetWinFlags(),
            w16::WF_PMODE | w16::WF_CPU486 | w16::WF_ENHANCED | w16::WF_80x87 | w16::WF_PAGING);
  EXPECT_EQ(w16::screenSize().width, 1024);
  EXPECT_EQ(w16::screenSize().height, 768);
  EXPECT_EQ(w16::machineCountry(), 44);
  // The directories named are the ones the root has.
  EXPECT_TRUE(fs::is_directory(*w16::resolveDosPath(w16::GetSystemDirectory())));
}

TEST_F(EnvironmentTest, VersionAndFlagsFromTheSettings) {
  // The minor version counts as two digits: 3.1 means 3.10 and gives 0x0A, while 3.95 gives 0x5F.
  // Text that is no version falls back to 3.10, and the NT value x counts as off.
  const struct {
    const char* windowsVersion;
    const char* nt;
    std::uint32_t version;
    bool winNT;
  } cases[] = {
      {"3.10", "0", 0x05000A03, false}, {"3.1", "0", 0x05000A03, false},
      {"3.11", "1", 0x05000B03, true},  {"3.95", "0", 0x05005F03, false},
      {"4.0", "0", 0x05000004, false},  {"junk", "x", 0x05000A03, false},
  };
  for (const auto& c : cases) {
    settings(std::string("[Machine]\r\nWindowsVersion=") + c.windowsVersion + "\r\nNT=" + c.nt +
             "\r\n");
    EXPECT_EQ(w16::GetVersion(), c.version) << c.windowsVersion;
    EXPECT_EQ((w16::GetWinFlags() & w16::WF_WINNT) != 0, c.winNT) << c.nt;
  }
  // Section and key names are found in any case. DOS 6.22 gives the bytes 6 and 22, that is
  // 0x0616.
  settings("[machine]\r\nscreenwidth=640\r\nScreenHeight=480\r\nDosVersion=6.22\r\nCountry=49\r\n");
  EXPECT_EQ(w16::screenSize().width, 640);
  EXPECT_EQ(w16::screenSize().height, 480);
  EXPECT_EQ(w16::GetVersion() >> 16, 0x0616u);
  EXPECT_EQ(w16::machineCountry(), 49);
}

TEST_F(EnvironmentTest, VariablesLayerProgramSettingsAndHost) {
  ::setenv("W16_TEST_HOST", "from host", 1);
  EXPECT_EQ(w16::getEnvironmentVariable("PATH"),
            "C:\\WINDOWS;C:\\WINDOWS\\SYSTEM");  // never the host's
  EXPECT_EQ(w16::getEnvironmentVariable("w16_test_host"), "from host");
  EXPECT_FALSE(w16::getEnvironmentVariable("W16_TEST_NOT_SET"));

  settings("[Environment]\r\nPath=C:\\BIN;C:\\WINDOWS\r\nW16_TEST_HOST=from settings\r\n");
  EXPECT_EQ(w16::getEnvironmentVariable("path"), "C:\\BIN;C:\\WINDOWS");
  EXPECT_EQ(w16::getEnvironmentVariable("W16_TEST_HOST"), "from settings");

  w16::setEnvironmentVariable("w16_test_host", "from program");
  EXPECT_EQ(w16::getEnvironmentVariable("W16_TEST_HOST"), "from program");
  w16::setEnvironmentVariable("W16_TEST_HOST", std::nullopt);
  EXPECT_FALSE(w16::getEnvironmentVariable("W16_TEST_HOST"));  // removed hides every layer
  ::unsetenv("W16_TEST_HOST");
}

TEST_F(EnvironmentTest, ModuleFileNameAndProgramProfile) {
  ::unsetenv("W16_MODULE");
  const std::string own = w16::GetModuleFileName();
  EXPECT_EQ(own, w16::toDosPath(fs::read_symlink("/proc/self/exe")));
  // The name of the built test program in capitals; renaming the program breaks this check and the
  // next.
  EXPECT_EQ(w16::moduleName(), "W16_ENVIRONMENT_TEST");
  EXPECT_EQ(w16::programProfileName(), "C:\\WINDOWS\\W16_ENVIRONMENT_TEST.INI");

  ::setenv("W16_MODULE", "A:\\SETUP.EXE", 1);
  EXPECT_EQ(w16::GetModuleFileName(), "A:\\SETUP.EXE");
  EXPECT_EQ(w16::programProfileName(), "C:\\WINDOWS\\SETUP.INI");
  ::unsetenv("W16_MODULE");

  w16::setModuleFileName("C:\\WINDOWS\\TAMBRIX\\scrx16.exe");
  EXPECT_EQ(w16::GetModuleFileName(), "C:\\WINDOWS\\TAMBRIX\\scrx16.exe");
  EXPECT_EQ(w16::moduleName(), "SCRX16");
  EXPECT_EQ(w16::programProfileName(), "C:\\WINDOWS\\SCRX16.INI");

  // A runtime setting named for the program comes before the plain one.
  ::setenv("W16_TRANSCRIPT", "all.out", 1);
  EXPECT_EQ(w16::runtimeSetting("W16_TRANSCRIPT").value_or("-"), "all.out");
  ::setenv("W16_TRANSCRIPT_SCRX16", "scrx16.out", 1);
  ::setenv("W16_TRANSCRIPT_SETUP", "setup.out", 1);
  // The SETUP value is passed over because the module is now SCRX16.
  EXPECT_EQ(w16::runtimeSetting("W16_TRANSCRIPT").value_or("-"), "scrx16.out");
  ::unsetenv("W16_TRANSCRIPT");
  ::unsetenv("W16_TRANSCRIPT_SCRX16");
  ::unsetenv("W16_TRANSCRIPT_SETUP");
  EXPECT_FALSE(w16::runtimeSetting("W16_TRANSCRIPT"));
}

}  // namespace
