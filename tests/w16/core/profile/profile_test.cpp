/*
 * Checks the reading and writing of INI profiles against tables of rules. A test puts raw bytes
 * into a file in C:\WINDOWS of a temporary drive, calls the profile functions, mostly with a bare
 * file name, and compares the returned value or the whole file afterwards. The read cases share
 * one example text, while a write case carries its own file content before and after. The later
 * tests cover where file names lead, damaged content, failed writes and DOS attributes.
 */
#include "w16/core/profile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "tests/support/temp_root.h"
#include "w16/core/dos_path.h"
#include "w16/core/files.h"
#include "w16/core/root.h"

namespace fs = std::filesystem;

namespace {

// The key k has a different value in each section that holds it, so the result tells which section
// was chosen: v2 comes from the first S2, v3 from the header followed by junk, and "later" would
// mean the second S2 was used.
constexpr const char* kExample =
    "[s]\r\n"
    "name1=val1\r\n"
    "name2=\r\n"
    "name3\r\n"
    "  spaced key  =   spaced value  \t\r\n"
    "q1=\"quoted\"\r\n"
    "q2='single'\r\n"
    "q3=\"unbalanced\r\n"
    "q4=\"a\" b \"c\"\r\n"
    "inl=value ; x\r\n"
    "dup=first\r\n"
    "dup=second\r\n"
    "[ S2 ]\r\n"
    "k=v2\r\n"
    "[s3] junk\r\n"
    "k=v3\r\n"
    "[S2]\r\n"
    "k=later\r\n"
    "[empty]\r\n";

class ProfileTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(w16::ensureRoot()); }

  fs::path windows() const { return temp_.driveC() / "WINDOWS"; }
  // Binary mode and the replacement of old content make the file exactly these bytes, line endings
  // included.
  void write(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  // A missing file gives nullopt and an empty file an empty string, so the write cases can tell
  // "not created" from "created empty".
  std::optional<std::string> read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

  w16::testing::TempRoot temp_;
};

struct ReadCase {
  const char* rule;
  const char* section;  // nullptr = NULL
  const char* key;
  const char* defaultValue;
  std::size_t size;
  // A std::string, because key lists contain NULs at which a plain C string would end.
  std::string expected;
};

TEST_F(ProfileTest, ReadRules) {
  // Written in upper case and read below as test.ini, so the file name is matched without case
  // too.
  write(windows() / "TEST.INI", kExample);
  using namespace std::string_literals;
  // A value is cut to size - 1 characters: size 4 turns val1 into "val". A key list is cut to size
  // - 2, leaving room for two NULs: size 10 gives the eight characters name1, NUL, n, a. In an
  // uncut list each name keeps its own NUL, so the single key k gives two characters.
  const ReadCase cases[] = {
      {"names without case", "S", "NAME1", "def", 300, "val1"},
      {"empty value is not the default", "s", "name2", "def", 300, ""},
      {"a line without '=' gives the default", "s", "name3", "def", 300, "def"},
      {"blanks trimmed in the file and the names", " s ", "\tspaced key ", "", 300, "spaced value"},
      {"double quotes removed", "s", "q1", "", 300, "quoted"},
      {"single quotes removed", "s", "q2", "", 300, "single"},
      {"unbalanced quote kept", "s", "q3", "", 300, "\"unbalanced"},
      {"only the outer pair", "s", "q4", "", 300, "a\" b \"c"},
      {"no comments at line end", "s", "inl", "", 300, "value ; x"},
      {"first duplicate key wins", "s", "dup", "", 300, "first"},
      {"first duplicate section wins", "s2", "k", "", 300, "v2"},
      {"section ends at the last ']'", "S3", "k", "", 300, "v3"},
      {"missing key: default, trailing blanks cut", "s", "nokey", "  def  ", 300, "  def"},
      {"missing section", "nosection", "k", "def", 300, "def"},
      {"null default", "s", "nokey", nullptr, 300, ""},
      {"empty section name", "", "k", "def", 300, "def"},
      {"empty key name", "s", "", "def", 300, "def"},
      {"cut to size - 1", "s", "name1", "", 4, "val"},
      {"default cut too", "s", "nokey", "default", 3, "de"},
      {"size 0", "s", "name1", "", 0, ""},
      {"null key lists the keys", "S2", nullptr, "", 300, "k\0"s},
      {"listing includes lines without '='", "s", nullptr, "", 300,
       "name1\0name2\0name3\0spaced key\0q1\0q2\0q3\0q4\0inl\0dup\0dup\0"s},
      {"a cut list ends in two NULs", "s", nullptr, "", 10, "name1\0na"s},
      {"an empty section lists nothing", "empty", nullptr, "def", 300, ""},
      {"a missing section gives the default", "nosection", nullptr, "def", 300, "def"},
      {"null section gives nothing", nullptr, "k", "def", 300, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(w16::GetPrivateProfileString(c.section, c.key, c.defaultValue, c.size, "test.ini"),
              c.expected)
        << c.rule;
  }
  EXPECT_EQ(w16::GetPrivateProfileString("s", "name1", "def", 300, "MISSING.INI"), "def")
      << "missing file";
}

TEST_F(ProfileTest, IntegerRules) {
  // The number is read up to the first character that does not fit: 42A9 gives 42, and B1 gives 0
  // because it starts with none. The default of 99 stands in only for a missing key or an empty
  // value. Quotes are removed before the number is read, so "15" gives 15.
  write(windows() / "INT.INI",
        "[n]\r\nhex=42A9\r\nplus=+7\r\nblank= "
        "12\r\nletter=B1\r\nempty=\r\nminus=-1\r\nquoted=\"15\"\r\n");
  const struct {
    const char* key;
    int expected;
  } cases[] = {{"hex", 42},   {"plus", 7},     {"blank", 12}, {"letter", 0},
               {"empty", 99}, {"missing", 99}, {"minus", -1}, {"quoted", 15}};
  for (const auto& c : cases)
    EXPECT_EQ(w16::GetPrivateProfileInt("n", c.key, 99, "INT.INI"), c.expected) << c.key;
}

struct WriteCase {
  const char* rule;
  std::optional<std::string> before;  // nullopt = no file
  const char* section;                // nullptr = NULL
  const char* key;
  const char* value;
  bool result;
  // nullopt here means that the file must not exist after the call.
  std::optional<std::string> after;
};

TEST_F(ProfileTest, WriteRules) {
  // A replaced line is written anew with the file's own spelling of the key, so "  Key = old ; c"
  // becomes "Key=new" and loses its indent and tail. A new key goes before the blank lines that
  // end its section. Deleting a missing key leaves "[a]\nx=1" with its bare LF, which shows that
  // nothing was rewritten. The value with a line break would otherwise add a [boot] section of its
  // own.
  const WriteCase cases[] = {
      {"new file", std::nullopt, "App", "key", "  value", true, "[App]\r\nkey=value\r\n"},
      {"new key at the end of its section, blank lines kept", "[a]\r\nx=1\r\n\r\n[b]\r\ny=2\r\n",
       "A", "z", "3", true, "[a]\r\nx=1\r\nz=3\r\n\r\n[b]\r\ny=2\r\n"},
      {"new section at the end of the file", "; top\r\n[a]\r\nx=1\r\n", "b", "y", "2", true,
       "; top\r\n[a]\r\nx=1\r\n[b]\r\ny=2\r\n"},
      {"existing key replaced in place, its case kept", "[a]\r\n  Key = old ; c\r\nnext=1\r\n", "A",
       "KEY", "new", true, "[a]\r\nKey=new\r\nnext=1\r\n"},
      {"empty value", "[a]\r\nx=1\r\n", "a", "x", "", true, "[a]\r\nx=\r\n"},
      {"null value deletes the key", "[a]\r\nx=1\r\ny=2\r\n", "a", "X", nullptr, true,
       "[a]\r\ny=2\r\n"},
      {"deleting a missing key succeeds, file untouched", "[a]\nx=1", "a", "nokey", nullptr, true,
       "[a]\nx=1"},
      {"deleting in a missing file creates nothing", std::nullopt, "a", "x", nullptr, true,
       std::nullopt},
      {"null key deletes the section with its lines", "[a]\r\nx=1\r\n;c\r\n[b]\r\ny=2\r\n", "A",
       nullptr, nullptr, true, "[b]\r\ny=2\r\n"},
      {"null section fails, no file", std::nullopt, nullptr, "x", "1", false, std::nullopt},
      {"other lines kept, CR or LF endings rewritten as CR LF", ";c1\r[a]\nodd line\r\nx=1\n", "a",
       "x", "2", true, ";c1\r\n[a]\r\nodd line\r\nx=2\r\n"},
      {"key into the first of duplicate sections", "[a]\r\nx=1\r\n[A]\r\nx=9\r\n", "a", "x", "2",
       true, "[a]\r\nx=2\r\n[A]\r\nx=9\r\n"},
      {"a line break in a value is refused", "[a]\r\n", "a", "x", "1\r\n[boot]", false, "[a]\r\n"},
  };
  const fs::path file = windows() / "W.INI";
  for (const auto& c : cases) {
    // Without this, a case that starts with no file would find the one left by the case before.
    // Removing a missing file is not an error.
    fs::remove(file);
    if (c.before) write(file, *c.before);
    EXPECT_EQ(w16::WritePrivateProfileString(c.section, c.key, c.value, "W.INI"), c.result)
        << c.rule;
    EXPECT_EQ(read(file), c.after) << c.rule;
  }
}

TEST_F(ProfileTest, FileNamesAndWinIni) {
  EXPECT_TRUE(w16::WriteProfileString("Intl", "iCountry", "49"));
  // The calls without a file name use WIN.INI in the Windows directory, and the write creates it.
  EXPECT_EQ(read(windows() / "WIN.INI"), "[Intl]\r\niCountry=49\r\n");
  EXPECT_EQ(w16::GetProfileInt("intl", "ICOUNTRY", 44), 49);
  EXPECT_EQ(w16::GetProfileString("Intl", "sCountry", "UK", 300), "UK");

  // A name with a directory is a DOS path, relative ones against the current directory.
  fs::create_directories(temp_.driveC() / "APP");
  EXPECT_TRUE(w16::WritePrivateProfileString("a", "b", "c", "C:\\APP\\APP.INI"));
  EXPECT_EQ(read(temp_.driveC() / "APP/APP.INI"), "[a]\r\nb=c\r\n");
  ASSERT_TRUE(w16::setCurrentDrive('C'));
  ASSERT_TRUE(w16::setCurrentDirectory("C:\\"));
  // The name contains a directory, so it is looked up from C:\, which was made current above, and
  // not in WINDOWS.
  EXPECT_EQ(w16::GetPrivateProfileString("A", "B", "", 300, "app\\app.ini"), "c");
  // A write creates a missing file but not a missing folder.
  EXPECT_FALSE(w16::WritePrivateProfileString("a", "b", "c", "C:\\NODIR\\X.INI"));
}

TEST_F(ProfileTest, BadBytesReadWithoutHarm) {
  std::string bytes = "[bin]\r\nkey=\x01\x02\xff\xfe\r\n";
  // The length is given because the text starts with NULs, where the constructor would otherwise
  // stop. The line does not begin with '[', so it opens no section and the key long still belongs
  // to [bin].
  bytes += std::string("\0\0[\0]\x80=\r\n", 9);
  bytes += "long=" + std::string(2000, 'L') + "\r\n";
  bytes += "[last]\r\nend=no newline";
  const fs::path file = windows() / "BAD.INI";
  write(file, bytes);
  EXPECT_EQ(w16::GetPrivateProfileString("bin", "key", "", 300, "bad.ini"), "\x01\x02\xff\xfe");
  // The 2000 characters are cut to 299 for a size of 300. The next call has room for them all.
  EXPECT_EQ(w16::GetPrivateProfileString("bin", "long", "", 300, "bad.ini"), std::string(299, 'L'));
  EXPECT_EQ(w16::GetPrivateProfileString("bin", "long", "", 5000, "bad.ini").size(), 2000u);
  EXPECT_EQ(w16::GetPrivateProfileString("last", "end", "", 300, "bad.ini"), "no newline");

  // A write keeps every other line byte for byte and ends the last one.
  EXPECT_TRUE(w16::WritePrivateProfileString("last", "new", "1", "bad.ini"));
  // The old last line had no ending, so it gets its CR LF before the new key is added.
  EXPECT_EQ(read(file), bytes + "\r\nnew=1\r\n");
}

TEST_F(ProfileTest, FailedWritesLeaveTheFileWhole) {
  const fs::path file = windows() / "RO.INI";
  write(file, "[a]\r\nx=1\r\n");
  fs::permissions(file, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  EXPECT_FALSE(w16::WritePrivateProfileString("a", "x", "2", "RO.INI"));
  EXPECT_EQ(read(file), "[a]\r\nx=1\r\n");

  // Nothing but the profiles themselves is left behind by writes.
  EXPECT_TRUE(w16::WritePrivateProfileString("a", "x", "2", "OK.INI"));
  // RO.INI and OK.INI are the two files expected. A temporary file left behind by either write
  // would make it three.
  int entries = 0;
  for (const auto& entry : fs::directory_iterator(windows()))
    entries += entry.is_regular_file() ? 1 : 0;
  EXPECT_EQ(entries, 2);
}

TEST_F(ProfileTest, RewritesKeepTheDosAttributes) {
  write(windows() / "HIDDEN.INI", "[a]\r\nx=1\r\n");
  if (w16::_dos_setfileattr("C:\\WINDOWS\\HIDDEN.INI", w16::_A_HIDDEN | w16::_A_ARCH) != 0)
    GTEST_SKIP() << "no user extended attributes here";
  // Extended attributes belong to the file itself, so a rewrite that puts a new file in its place
  // has to carry them over.
  EXPECT_TRUE(w16::WritePrivateProfileString("a", "x", "2", "HIDDEN.INI"));
  unsigned attributes = 0;
  ASSERT_EQ(w16::_dos_getfileattr("C:\\WINDOWS\\HIDDEN.INI", &attributes), 0u);
  EXPECT_EQ(attributes, w16::_A_HIDDEN | w16::_A_ARCH);
  EXPECT_EQ(read(windows() / "HIDDEN.INI"), "[a]\r\nx=2\r\n");
}

}  // namespace
