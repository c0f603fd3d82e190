/*
 * Runs disktool in-process through disktool::run, with an argument list and two string streams,
 * and judges it by its exit code, its messages and the files it leaves. The fixture writes inputs
 * to a temporary folder, runs one command at a time, then reads results back or lists the folder,
 * where a stray temporary file would show up. Expected compressed bytes come from compressSzdd
 * itself, so these tests cover the command line around the compressor rather than the format. The
 * name rules have a table of their own, which needs no files.
 */
#include "tools/disktool/disktool.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "tests/support/temp_root.h"
#include "tools/disktool/szdd_compressor.h"
#include "tools/disktool/szdd_names.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// A three-character extension gives up its last character to '_', and that character is returned
// so it can be restored. A shorter extension has room, so '_' is appended and 0 is returned; a
// name without an extension gets "._". The part after the last dot decides: ARCHIVE.TAR.GZ counts
// as a two-character extension, and .PROFILE counts as having none.
TEST(SzddNames, FollowTheExUnderscoreStyleBothWays) {
  const struct {
    const char* original;
    const char* compressed;
    std::uint8_t missing;
  } cases[] = {
      {"SETUP.EXE", "SETUP.EX_", 'E'},
      {"CTL3DV2.DLL", "CTL3DV2.DL_", 'L'},
      {"setup.scr", "setup.sc_", 'r'},
      {"NOTE.TX", "NOTE.TX_", 0},
      {"A.B", "A.B_", 0},
      {"README", "README._", 0},
      {"ARCHIVE.TAR.GZ", "ARCHIVE.TAR.GZ_", 0},
      {".PROFILE", ".PROFILE._", 0},
  };
  for (const auto& c : cases) {
    const auto name = disktool::compressedName(c.original);
    EXPECT_EQ(name.name, c.compressed) << c.original;
    EXPECT_EQ(name.missingCharacter, c.missing) << c.original;
    // A refusal becomes "?", which matches no original, so the row fails with a readable message
    // instead of touching an empty optional.
    EXPECT_EQ(disktool::expandedName(name.name, name.missingCharacter).value_or("?"), c.original)
        << c.compressed;
  }
  // mscompress appends '_' and stores nothing: that is undone too.
  EXPECT_EQ(disktool::expandedName("SETUP.EXE_", 0).value_or("?"), "SETUP.EXE");
  // A name that does not end in '_' is refused even when a missing character is supplied.
  EXPECT_FALSE(disktool::expandedName("SETUP.EXE", 'E'));
  // Taking the '_' away would leave an empty name.
  EXPECT_FALSE(disktool::expandedName("_", 0));
}

class DisktoolTest : public ::testing::Test {
 protected:
  struct Outcome {
    int code;
    std::string out;
    std::string err;
  };
  // Both streams are new for each call, so the texts in an Outcome belong to that one command.
  Outcome run(std::vector<std::string> arguments) {
    std::ostringstream out, err;
    const int code = disktool::run(arguments, {out, err});
    return {code, out.str(), err.str()};
  }
  std::string path(const std::string& name) const { return (folder_.path() / name).string(); }
  void write(const std::string& name, const Bytes& bytes) {
    // The stream is a temporary that closes at the end of the statement, so the bytes are on disk
    // before the next command opens the file.
    std::ofstream(path(name), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }
  Bytes read(const std::string& name) const {
    // A file that cannot be opened reads as empty, so a comparison with expected content fails
    // without a separate existence check.
    std::ifstream in(path(name), std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  // The folder's file names, temporary files included.
  std::vector<std::string> listing() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_.path()))
      names.push_back(entry.path().filename().string());
    // Directory iteration has no defined order; sorting makes the list comparable with a literal.
    std::sort(names.begin(), names.end());
    return names;
  }

  w16::testing::TempRoot folder_;
  // Exactly 16 bytes, a size the info test spells out, with zeros to catch text handling and a
  // repeated "hello" to give the compressor a match.
  const Bytes data_ =
      Bytes{'M', 'Z', 0, 0, 'h', 'e', 'l', 'l', 'o', ' ', 'h', 'e', 'l', 'l', 'o', '\n'};
};

TEST_F(DisktoolTest, CompressThenExpandGivesTheFileBackUnderItsName) {
  write("SETUP.EXE", data_);
  auto compressed = run({"compress", path("SETUP.EXE")});
  ASSERT_EQ(compressed.code, 0) << compressed.err;
  // 'E' is the character that SETUP.EX_ dropped. It travels in the SZDD header, which is how
  // expand gets back to SETUP.EXE below.
  EXPECT_EQ(read("SETUP.EX_"), disktool::compressSzdd(data_, 'E'));
  fs::create_directory(path("out"));
  // The second path is an existing folder, so the output goes into it under the restored name.
  auto expanded = run({"expand", path("SETUP.EX_"), path("out")});
  ASSERT_EQ(expanded.code, 0) << expanded.err;
  EXPECT_EQ(read("out/SETUP.EXE"), data_);
  // The exact list shows that the input is kept and no temporary file is left. It does not descend
  // into "out".
  EXPECT_EQ(listing(), (std::vector<std::string>{"SETUP.EXE", "SETUP.EX_", "out"}));
}

TEST_F(DisktoolTest, NameOptionNamesTheOutput) {
  write("SETUP.EXE", data_);
  // The option is tried in both spellings, as two arguments here and with '=' below. The output
  // lands beside the input.
  ASSERT_EQ(run({"compress", "--name", "BOOT.EX_", path("SETUP.EXE")}).code, 0);
  ASSERT_EQ(run({"expand", "--name=BOOT.BIN", path("BOOT.EX_")}).code, 0);
  EXPECT_EQ(read("BOOT.BIN"), data_);
  // The option takes a bare file name; one with a folder in it is refused.
  EXPECT_EQ(run({"compress", "--name", "a/b", path("SETUP.EXE")}).code, disktool::kExitFailure);
}

TEST_F(DisktoolTest, NeverOverwritesItsInput) {
  const Bytes compressed = disktool::compressSzdd(data_, 0);
  write("DATA.BI_", compressed);
  // The EX_ name of "DATA.BI_" is "DATA.BI_" itself.
  auto again = run({"compress", path("DATA.BI_")});
  EXPECT_EQ(again.code, disktool::kExitFailure);
  EXPECT_NE(again.err.find("is the input"), std::string::npos) << again.err;
  EXPECT_EQ(run({"expand", "--name", "DATA.BI_", path("DATA.BI_")}).code, disktool::kExitFailure);
  // The exit code alone would not reveal an input that was truncated before the refusal, so the
  // bytes are compared too.
  EXPECT_EQ(read("DATA.BI_"), compressed);
  EXPECT_EQ(listing(), std::vector<std::string>{"DATA.BI_"});
}

TEST_F(DisktoolTest, DamagedInputWritesNothing) {
  Bytes cut = disktool::compressSzdd(data_, 'E');
  // The header stays whole and still promises 16 bytes, so the damage shows only once the data
  // runs out. By then a careless writer would have created CUT.EXE.
  cut.resize(cut.size() - 3);
  write("CUT.EX_", cut);
  auto expanded = run({"expand", path("CUT.EX_")});
  EXPECT_EQ(expanded.code, disktool::kExitFailure);
  EXPECT_NE(expanded.err.find("is damaged"), std::string::npos) << expanded.err;
  EXPECT_EQ(listing(), std::vector<std::string>{"CUT.EX_"});
  EXPECT_EQ(run({"info", path("CUT.EX_")}).code, disktool::kExitFailure);
}

TEST_F(DisktoolTest, InfoDescribesHeaderAndSizes) {
  write("NOTE.TXT", data_);
  ASSERT_EQ(run({"compress", path("NOTE.TXT")}).code, 0);
  auto info = run({"info", path("NOTE.TX_"), path("NOTE.TXT")});
  EXPECT_EQ(info.code, 0) << info.err;
  // Taken from the file, so the test does not depend on how tightly the compressor packs.
  const std::string compressedSize = std::to_string(fs::file_size(path("NOTE.TX_")));
  EXPECT_EQ(info.out, path("NOTE.TX_") +
                          "\n"
                          "  format: SZDD, method 'A'\n"
                          "  missing character: 'T' (expands to NOTE.TXT)\n"
                          "  compressed size: " +
                          compressedSize +
                          " bytes\n"
                          "  expanded size: 16 bytes\n"
                          "  version resource: none\n" +
                          path("NOTE.TXT") +
                          "\n"
                          "  format: not compressed\n"
                          "  size: 16 bytes\n"
                          "  version resource: none\n");
}

TEST_F(DisktoolTest, EncodeWritesTheMarkerAndScrambledLinesAndDecodeUndoesIt) {
  // Holds the bytes that pass through unchanged: tab, carriage return, line feed, 0xFC and 0xFF.
  const std::string script = "[Setup]\r\n\tTITLE \"A\"\r\n:EXIT\r\n\xFC\xFF";
  write("SETUP.SCR", Bytes(script.begin(), script.end()));
  ASSERT_EQ(run({"encode", path("SETUP.SCR"), path("ENCODED.SCR")}).code, 0);
  Bytes expected = {0x00, 0x40};
  // Other bytes become 0x10 - c modulo 256, which is its own inverse: '[' is 0x5B and gives 0xB5,
  // and 0x10 - 0xB5 gives 0x5B again. The loop variable must be unsigned, or 0xFC would be
  // negative and miss its comparison.
  for (unsigned char c : script)
    expected.push_back(c == '\r' || c == '\n' || c == '\t' || c == 0xFC || c == 0xFF
                           ? c
                           : static_cast<std::uint8_t>(0x10 - c));
  EXPECT_EQ(read("ENCODED.SCR"), expected);
  ASSERT_EQ(run({"decode", path("ENCODED.SCR"), path("PLAIN.SCR")}).code, 0);
  EXPECT_EQ(read("PLAIN.SCR"), Bytes(script.begin(), script.end()));

  // The marker decides here: encode refuses a file that already has it, and decode refuses one
  // without it.
  EXPECT_EQ(run({"encode", path("ENCODED.SCR"), path("TWICE.SCR")}).code, disktool::kExitFailure);
  EXPECT_EQ(run({"decode", path("SETUP.SCR"), path("NOT.SCR")}).code, disktool::kExitFailure);
  EXPECT_EQ(run({"encode", path("SETUP.SCR"), path("SETUP.SCR")}).code, disktool::kExitFailure);
  write("CONTROL.SCR", Bytes{'o', 'k', '\r', '\n', 'b', 0x03, 'd', '\r', '\n'});
  auto refused = run({"encode", path("CONTROL.SCR"), path("OUT.SCR")});
  EXPECT_EQ(refused.code, disktool::kExitFailure);
  EXPECT_NE(refused.err.find("line 2"), std::string::npos) << refused.err;
  EXPECT_FALSE(fs::exists(path("OUT.SCR")));
  EXPECT_FALSE(fs::exists(path("TWICE.SCR")));
  EXPECT_EQ(read("SETUP.SCR"), Bytes(script.begin(), script.end()));
}

// An output that is a device, a pipe or a link to one is refused, never replaced by a file.
// As root the device is a node made in the test folder (the numbers of /dev/full), so a fault
// here never touches the machine's own /dev.
TEST_F(DisktoolTest, OutputsThatAreNotRegularFilesAreRefused) {
  write("SETUP.SCR", Bytes{'o', 'k', '\r', '\n'});
  write("SETUP.EXE", data_);
  write("SETUP.EX_", disktool::compressSzdd(data_, 'E'));
  // Nothing reads this pipe, so a plain open for writing would block; the refusal has to come
  // before that.
  ASSERT_EQ(::mkfifo(path("PIPE").c_str(), 0644), 0);
  fs::create_symlink(path("PIPE"), path("LINK"));
  fs::create_directory(path("out"));
  // This and the link below carry the names that expand and compress derive for themselves inside
  // "out", so derived outputs are checked as well as given ones.
  ASSERT_EQ(::mkfifo(path("out/SETUP.EXE").c_str(), 0644), 0);
  fs::create_symlink(path("PIPE"), path("out/SETUP.EX_"));
  // A properly encoded input, so that decode to /dev/null can fail only because of its output.
  ASSERT_EQ(run({"encode", path("SETUP.SCR"), path("ENCODED.SCR")}).code, 0);
  std::vector<std::vector<std::string>> commands = {
      {"encode", path("SETUP.SCR"), path("PIPE")},  {"encode", path("SETUP.SCR"), path("LINK")},
      {"decode", path("ENCODED.SCR"), "/dev/null"}, {"expand", path("SETUP.EX_"), path("out")},
      {"compress", path("SETUP.EXE"), path("out")},
  };
  // Making a device node needs privileges. Without them the case is left out, and the check at the
  // end is skipped because FULL does not exist.
  if (::mknod(path("FULL").c_str(), S_IFCHR | 0666, ::makedev(1, 7)) == 0)
    commands.push_back({"encode", path("SETUP.SCR"), path("FULL")});
  for (const auto& arguments : commands) {
    const auto outcome = run(arguments);
    EXPECT_EQ(outcome.code, disktool::kExitFailure) << arguments[0] << " " << arguments.back();
    EXPECT_NE(outcome.err.find("is not a regular file"), std::string::npos) << outcome.err;
  }
  // Writing a temporary file and renaming it over the target would turn these into regular files,
  // so their types are checked after the commands.
  EXPECT_TRUE(fs::is_fifo(path("PIPE")));
  EXPECT_TRUE(fs::is_symlink(path("LINK")));
  EXPECT_TRUE(fs::is_fifo(path("out/SETUP.EXE")));
  EXPECT_TRUE(fs::is_symlink(path("out/SETUP.EX_")));
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  if (fs::exists(path("FULL"))) {
    EXPECT_TRUE(fs::is_character_file(path("FULL")));
  }
}

TEST_F(DisktoolTest, UsageErrorsAndHelp) {
  // A malformed command line is a usage error even though the file "a" does not exist; a
  // well-formed one naming a missing file is a failure.
  const struct {
    std::vector<std::string> arguments;
    int code;
  } cases[] = {
      {{}, disktool::kExitUsage},
      {{"shrink"}, disktool::kExitUsage},
      {{"compress"}, disktool::kExitUsage},
      {{"compress", "a", "b", "c"}, disktool::kExitUsage},
      {{"compress", "--level", "9", "a"}, disktool::kExitUsage},
      {{"compress", "a", "--name"}, disktool::kExitUsage},
      {{"expand"}, disktool::kExitUsage},
      {{"info"}, disktool::kExitUsage},
      {{"encode", "a"}, disktool::kExitUsage},
      {{"decode", "a", "b", "c"}, disktool::kExitUsage},
      {{"compress", path("MISSING.TXT")}, disktool::kExitFailure},
      {{"expand", path("MISSING.TX_")}, disktool::kExitFailure},
      {{"info", path("MISSING.TX_")}, disktool::kExitFailure},
      {{"--help"}, disktool::kExitSuccess},
      {{"compress", "--help"}, disktool::kExitSuccess},
      {{"expand", "--help"}, disktool::kExitSuccess},
      {{"info", "--help"}, disktool::kExitSuccess},
      {{"encode", "--help"}, disktool::kExitSuccess},
      {{"decode", "--help"}, disktool::kExitSuccess},
  };
  for (const auto& c : cases) {
    auto outcome = run(c.arguments);
    std::string joined;
    for (const auto& argument : c.arguments) joined += argument + " ";
    EXPECT_EQ(outcome.code, c.code) << joined << outcome.err;
    // Help belongs on the output stream and complaints on the error stream, and neither may be
    // silent.
    EXPECT_FALSE((c.code == 0 ? outcome.out : outcome.err).empty()) << joined;
  }
  // A plain file has no compressed name to undo.
  write("PLAIN.TXT", data_);
  EXPECT_EQ(run({"expand", path("PLAIN.TXT")}).code, disktool::kExitUsage);
}

}  // namespace
