/*
 * Exercises the reading and writing of the settings in the profile KVTX.INI, each case on a real
 * file under its own temporary root. Some cases put raw text into the file and read it back
 * through the settings functions; others store a value through those functions and then search the
 * file's text. The file is thus the common ground, so an error that reading and writing share
 * would still show. The tables and searches also pin down defaults, ranges and the form of stored
 * passwords.
 */
#include "kvtx/shell/kvtx_settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "kvtx/shell/password_digest.h"
#include "tests/support/temp_root.h"
#include "w16/core/profile.h"
#include "w16/core/root.h"

namespace kvtx::settings {
namespace {

class KvtxIni : public ::testing::Test {
 protected:
  // The root member is constructed with the fixture, before SetUp, so ensureRoot already finds the
  // temporary root.
  void SetUp() override { ASSERT_TRUE(w16::ensureRoot().ok()); }
  std::filesystem::path file() const { return root.driveC() / "WINDOWS" / "KVTX.INI"; }
  // The unnamed stream truncates the file and closes at the end of the statement, so the new text
  // is complete before the next read.
  void writeFile(const std::string& text) { std::ofstream(file()) << text; }
  std::string fileText() const {
    std::ifstream in(file());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  w16::testing::TempRoot root;
};

TEST_F(KvtxIni, AnEmptyProfileGivesTheDefaults) {
  EXPECT_EQ(read(kPort), -1);
  EXPECT_EQ(read(kRs485), 0);
  EXPECT_EQ(read(kBaud), 0);
  EXPECT_EQ(read(kPollingAddress), 0);
  EXPECT_EQ(read(kDelta), 5);
  const PasswordSettings stored = readPasswordSettings();
  EXPECT_FALSE(stored.handlingOn());
  EXPECT_TRUE(passwordMatches(stored.serviceCode, "vukd"));
  EXPECT_TRUE(passwordMatches(stored.logCode, "xebqolun"));
}

TEST_F(KvtxIni, ValuesAreReadFromTheirSectionsAndWrittenAsDecimalText) {
  // The lower-case section and key for the port still give 3: names match whatever their case.
  writeFile("[com]\ncom=3\n[Transmisja]\nRS485=1\n[BAUD]\nBAUD=-1\n[SERWIS]\nKOD=\nLOG=abc\n");
  EXPECT_EQ(read(kPort), 3);
  EXPECT_EQ(read(kRs485), 1);
  // read lets a stored -1 through; baudIndexFromProfile turns it into index 0 and leaves 3 as it
  // is.
  EXPECT_EQ(baudIndexFromProfile(read(kBaud)), 0);
  EXPECT_EQ(baudIndexFromProfile(3), 3);
  const PasswordSettings stored = readPasswordSettings();
  EXPECT_EQ(stored.serviceCode, "");  // an empty entry switches the code off
  EXPECT_EQ(stored.logCode, "abc");
  ASSERT_TRUE(write(kPollingAddress, 17));
  EXPECT_EQ(read(kPollingAddress), 17);
  // The section was not in the file before, so write has to add it, with CRLF line ends of its
  // own.
  EXPECT_NE(fileText().find("[Polling_adres]\r\nADRES=17\r\n"), std::string::npos) << fileText();
}

// Each integer takes only the values it can have; anything else reads as its default.
TEST_F(KvtxIni, ValuesOutsideTheirRangeReadAsTheDefault) {
  // The rows probe the bounds and the values just beyond them. Nothing is clamped: a delta of 201
  // reads as 5, not as 200.
  const struct {
    const IntegerSetting& setting;
    const char* stored;
    int read;
  } cases[] = {
      {kPort, "11", 11},
      {kPort, "-1", -1},
      {kPort, "12", -1},
      {kPort, "-2", -1},
      {kRs485, "1", 1},
      {kRs485, "2", 0},
      {kRs485, "-1", 0},
      {kBaud, "4", 4},
      {kBaud, "-1", -1},
      {kBaud, "5", 0},
      {kBaud, "-2", 0},
      {kPollingAddress, "127", 127},
      {kPollingAddress, "0", 0},
      {kPollingAddress, "-5", 0},
      {kPollingAddress, "128", 0},
      {kPollingAddress, "251", 0},
      {kDelta, "0", 0},
      {kDelta, "200", 200},
      {kDelta, "201", 5},
      {kDelta, "-1", 5},
      {kDelta, "99999999999", 5},
  };
  for (const auto& c : cases) {
    writeFile("[" + std::string(c.setting.section) + "]\n" + std::string(c.setting.key) + "=" +
              c.stored + "\n");
    EXPECT_EQ(read(c.setting), c.read) << c.setting.key << "=" << c.stored;
  }
}

TEST_F(KvtxIni, StoredPasswordsAreDigestsThatReplacePlainText) {
  writeFile("[PASSWORD]\nP0=1\nP1=serwis\nP2=kal\nP3=prog\n");
  EXPECT_TRUE(readPasswordSettings().handlingOn());
  EXPECT_TRUE(passwordMatches(readPasswordSettings().passwords[0], "serwis"));
  ASSERT_TRUE(storePassword(0, "nowe1"));
  const PasswordSettings stored = readPasswordSettings();
  EXPECT_TRUE(isPasswordDigest(stored.passwords[0]));
  EXPECT_TRUE(passwordMatches(stored.passwords[0], "nowe1"));
  EXPECT_FALSE(passwordMatches(stored.passwords[0], "serwis"));
  EXPECT_EQ(fileText().find("nowe1"), std::string::npos);
  EXPECT_EQ(stored.passwords[1], "kal");
  // Indices 0 to 2 stand for the keys P1 to P3, so index 3 has no entry and is refused.
  EXPECT_FALSE(storePassword(3, "x"));
}

}  // namespace
}  // namespace kvtx::settings
