/*
 * Tests three things in turn: reading the command line, registering and unregistering files, and
 * installing the program on a root. The first needs no files. The other two each work in a
 * temporary root of their own, so nothing one of them registers or writes reaches the other.
 */
#include "tools/regsvr/self_registration.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/temp_root.h"
#include "w16/core/root.h"

namespace regsvr {
namespace {

TEST(Regsvr, ReadsItsCommandLine) {
  const std::vector<std::string_view> words = {"/u", "", "-S", "C:\\KVTX\\KVTX.OCX"};
  const auto request = parseCommandLine(words);
  ASSERT_TRUE(request);
  EXPECT_TRUE(request->unregister);
  EXPECT_TRUE(request->silent);
  EXPECT_EQ(request->file, "C:\\KVTX\\KVTX.OCX");
  EXPECT_FALSE(parseCommandLine(std::vector<std::string_view>{"/s"}));
  EXPECT_FALSE(parseCommandLine(std::vector<std::string_view>{"A.OCX", "B.OCX"}));
}

TEST(Regsvr, RegistersWindowsModulesOnly) {
  w16::testing::TempRoot root;
  ASSERT_TRUE(w16::ensureRoot());
  // The smallest module accepted here: a 64-byte MZ header whose field at 0x3C holds 64, the
  // offset at which the "NE" signature follows directly.
  std::string module(64, '\0');
  module[0] = 'M';
  module[1] = 'Z';
  module[0x3C] = 64;
  std::ofstream(root.driveC() / "NE.DLL", std::ios::binary)
      << module << "NE" << std::string(62, '\0');
  // Only 19 bytes long, so the file ends before the header field at 0x3C.
  std::ofstream(root.driveC() / "TEXT.OCX") << "MZ but nothing more";
  // The order matters: the lower-case request finds the registration the first step left, and the
  // last finds it already gone.
  const struct {
    Request request;
    Outcome outcome;
  } steps[] = {
      {{false, true, "C:\\NE.DLL"}, Outcome::Registered},
      {{false, true, "C:\\TEXT.OCX"}, Outcome::NotAModule},
      {{false, true, "C:\\NONE.OCX"}, Outcome::NotFound},
      {{true, true, "c:\\ne.dll"}, Outcome::Unregistered},
      {{true, true, "C:\\NE.DLL"}, Outcome::NotRegistered},
  };
  for (const auto& step : steps) {
    EXPECT_EQ(carryOut(step.request), step.outcome) << step.request.file;
    EXPECT_EQ(exitStatus(step.outcome) == 0,
              step.outcome == Outcome::Registered || step.outcome == Outcome::Unregistered);
  }
  EXPECT_EQ(message(Outcome::NotAModule, "C:\\TEXT.OCX"),
            "C:\\TEXT.OCX is not a module that can register itself.");
}

TEST(Regsvr, InstallsItselfAsTheRootsRegsvr) {
  w16::testing::TempRoot root;
  ASSERT_TRUE(installOnRoot("/usr/bin/regsvr"));
  std::ifstream in(root.path() / "w16.ini", std::ios::binary);
  const std::string settings(std::istreambuf_iterator<char>(in), {});
  EXPECT_NE(settings.find("[Programs]\r\nREGSVR.EXE=/usr/bin/regsvr\r\n"), std::string::npos)
      << settings;
}

}  // namespace
}  // namespace regsvr
