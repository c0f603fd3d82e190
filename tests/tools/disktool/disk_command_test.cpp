// disktool disk: a distribution disk made from its manifest.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>

#include "tests/support/temp_root.h"
#include "tools/disktool/disktool.h"
#include "tools/disktool/script_encoding.h"
#include "w16/core/files.h"
#include "w16/core/lz.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Gives each test a fresh folder with source files, a manifest naming them and room for the disk
// itself. A test edits the sources or the manifest through put and manifest, calls makeDisk, which
// runs the tool in this process, and then inspects its exit code, its two output streams and the
// files under disk. Removing folder_ takes the disk with it.
class DiskCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    put("prog", "#!/bin/sh\necho program\n");
    fs::permissions(folder_.path() / "prog", fs::perms::owner_exec, fs::perm_options::add);
    put("DATA.TXT", std::string(3000, 'd') + "data");
    put("SETUP.SCR", "MESSAGEBOX(\"Hello\", \"Disk\", MB_OK, MB_ICONINFORMATION)\r\n");
    // The @prog source stands for the path makeDisk passes with --program prog=; the other sources
    // are names in the manifest's own folder. A third name on compress or encode is the name used
    // on the disk; without it DATA.DAT is stored as DATA.DA_.
    manifest(
        "date 05/03/2024 12:00:00\n"
        "# the files of the disk\n"
        "copy SETUP.EXE @prog\n"
        "copy DATA.TXT DATA.TXT\n"
        "compress DATA.DAT DATA.TXT\n"
        "encode SETUP.SCR SETUP.SCR SETUP.SCR\n");
  }
  void put(const std::string& name, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the bytes are written out before
    // the tool reads them; binary mode keeps \r\n as given.
    std::ofstream(folder_.path() / name, std::ios::binary) << text;
  }
  void manifest(const std::string& text) { put("disk.manifest", text); }
  std::string read(const fs::path& path) const {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  struct Outcome {
    int code;
    std::string out;
    std::string err;
  };
  Outcome makeDisk() {
    std::ostringstream out, err;
    const int code =
        disktool::run({"disk", "--program", "prog=" + (folder_.path() / "prog").string(),
                       (folder_.path() / "disk.manifest").string(), disk().string()},
                      {out, err});
    return {code, out.str(), err.str()};
  }
  fs::path disk() const { return folder_.path() / "disk"; }
  std::vector<std::string> diskNames() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(disk()))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  std::string expanded(const std::string& name) const {
    const std::string packed = read(disk() / name);
    auto bytes =
        w16::lz::expandSzdd({reinterpret_cast<const std::uint8_t*>(packed.data()), packed.size()});
    return bytes ? std::string(bytes->begin(), bytes->end()) : "(damaged)";
  }

  w16::testing::TempRoot folder_;
};

TEST_F(DiskCommand, CopiesCompressesAndEncodesEveryFileWithTheDate) {
  const Outcome made = makeDisk();
  ASSERT_EQ(made.code, 0) << made.err;
  EXPECT_EQ(diskNames(),
            (std::vector<std::string>{"DATA.DA_", "DATA.TXT", "SETUP.EXE", "SETUP.SCR"}));
  EXPECT_EQ(read(disk() / "SETUP.EXE"), read(folder_.path() / "prog"));
  EXPECT_NE(fs::status(disk() / "SETUP.EXE").permissions() & fs::perms::owner_exec, fs::perms::none)
      << "a program stays a program";
  EXPECT_EQ(read(disk() / "DATA.TXT"), read(folder_.path() / "DATA.TXT"));
  EXPECT_EQ(expanded("DATA.DA_"), read(folder_.path() / "DATA.TXT"));
  EXPECT_EQ(read(disk() / "DATA.DA_")[9], 'T') << "the missing character of DATA.DAT";
  // Undoes the two layers in reverse: the script is encoded first and compressed afterwards.
  const auto script = disktool::decodeScript(expanded("SETUP.SCR"));
  ASSERT_TRUE(script);
  EXPECT_EQ(*script, read(folder_.path() / "SETUP.SCR"));
  const auto stamp = w16::toDosDateTime(std::chrono::system_clock::to_time_t(
      std::chrono::file_clock::to_sys(fs::last_write_time(disk() / "DATA.DA_"))));
  // A DOS date packs the years since 1980, the month and the day: 2024 gives 44, and 05/03 is read
  // day first as 5 March. The time holds 12 hours from bit 11, with minutes and seconds zero.
  EXPECT_EQ(stamp.date, (44u << 9) | (3u << 5) | 5u);
  EXPECT_EQ(stamp.time, 12u << 11);
  EXPECT_THAT(made.out, HasSubstr("DATA.DA_ <- "));
}

TEST_F(DiskCommand, ReplacesItsOwnDiskButNoOtherFolder) {
  ASSERT_EQ(makeDisk().code, 0);
  put("DATA.TXT", "changed");
  ASSERT_EQ(makeDisk().code, 0);
  EXPECT_EQ(read(disk() / "DATA.TXT"), "changed");

  // A single foreign file makes the run fail with code 1 and leaves the earlier disk in place.
  std::ofstream(disk() / "NOTES.TXT") << "the user's";
  const Outcome refused = makeDisk();
  EXPECT_EQ(refused.code, 1);
  EXPECT_THAT(refused.err, HasSubstr("holds NOTES.TXT, which is not a file of the disk"));
  EXPECT_EQ(read(disk() / "NOTES.TXT"), "the user's");
  EXPECT_EQ(read(disk() / "DATA.TXT"), "changed");
  for (const auto& entry : fs::directory_iterator(folder_.path()))
    EXPECT_FALSE(entry.path().filename().string().starts_with(".disk."))
        << "no half-made disk is left: " << entry.path();
}

TEST_F(DiskCommand, AFaultyManifestMakesNothing) {
  const struct {
    const char* manifest;
    const char* message;
  } cases[] = {
      {"copy A.TXT\n", "line 1: expected copy NAME SOURCE"},
      {"date 31/02/2024 12:00:00\n", "line 1: no DOS date and time"},
      {"# a comment\ncopy TOOLONGNAME.TXT DATA.TXT\n", "line 2: 'TOOLONGNAME.TXT' is not an 8.3"},
      {"copy DATA.TXT DATA.TXT\ncompress DATA.TXX DATA.TXT data.txt\n",
       "line 2: data.txt is on the disk already (line 1)"},
      {"copy SETUP.EXE @other\n", "line 1: no --program other=PATH was given"},
      {"copy A.TXT MISSING.TXT\n", "line 1: "},
  };
  for (const auto& c : cases) {
    manifest(c.manifest);
    const Outcome made = makeDisk();
    EXPECT_EQ(made.code, 1) << c.manifest;
    EXPECT_THAT(made.err, HasSubstr(c.message)) << c.manifest;
    EXPECT_FALSE(fs::exists(disk())) << c.manifest;
  }
}

}  // namespace
