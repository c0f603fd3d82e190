/*
 * Checks how passwords are digested and compared, and how a typed password becomes an access
 * decision. Digests are made at the minimal cost, and passwordMatches() compares them, or older
 * plain texts, with the entry. decideAccess() puts the entry against the whole PasswordSettings
 * record and returns level, toolbar list, window placement and code flags. The last test follows a
 * toolbar list on to the commands it leaves available.
 */
#include <gtest/gtest.h>

#include "kvtx/shell/access_decision.h"
#include "kvtx/shell/kvtx_settings.h"
#include "kvtx/shell/password_digest.h"

namespace kvtx {
namespace {

// Returns a value, so it cannot use ASSERT_TRUE, which needs a void function. A failed digest is
// reported and the test goes on with an empty string.
std::string digest(const char* password) {
  auto value = digestPassword(password, DigestCost::Minimal);
  EXPECT_TRUE(value);
  return value ? *value : std::string{};
}

TEST(PasswordDigest, IsSaltedOneWayAndMatchesExactly) {
  const std::string first = digest("kal1br");
  const std::string second = digest("kal1br");
  EXPECT_TRUE(isPasswordDigest(first));
  EXPECT_NE(first, second);  // a fresh salt each time
  EXPECT_EQ(first.find("kal1br"), std::string::npos);
  EXPECT_TRUE(passwordMatches(first, "kal1br"));
  EXPECT_TRUE(passwordMatches(second, "kal1br"));
  EXPECT_FALSE(passwordMatches(first, "KAL1BR"));
  EXPECT_FALSE(passwordMatches(first, "kal1b"));
  EXPECT_FALSE(passwordMatches(first, ""));
}

TEST(PasswordDigest, PlainTextOfEarlierInstallationsStillMatches) {
  EXPECT_FALSE(isPasswordDigest("serwis"));
  EXPECT_TRUE(passwordMatches("serwis", "serwis"));
  EXPECT_FALSE(passwordMatches("serwis", "Serwis"));
  // An empty stored password is one that was not set, and an empty entry must not open it.
  EXPECT_FALSE(passwordMatches("", ""));
  EXPECT_FALSE(passwordMatches("$argon2id$damaged", "x"));
}

// A digest in KVTX.INI may not ask for more than the program's own: one with an enormous cost
// is not run (it would take hours or gigabytes) and matches nothing, with a note.
TEST(PasswordDigest, DigestsCostlierThanTheProgramsOwnAreNeverRun) {
  const std::string own = digest("serwis");  // m=8,t=1,p=1
  // The tail begins at the `$` that closes the parameters and holds the salt and the hash. Each
  // case below therefore changes the cost and nothing else.
  const std::string tail = own.substr(own.find("$", own.find("p=")));
  // m counts KiB, so 65536 is 64 MiB and 4194304 is 4 GiB. Besides costs that are too high, the
  // refused rows have p missing, m empty, m and t swapped, and a number that does not fit in 64
  // bits.
  const struct {
    std::string parameters;
    bool runs;
  } cases[] = {
      {"m=65536,t=2,p=1", true},  // the program's own cost
      {"m=8,t=1,p=1", true},      // the digest's own: the one that matches
      {"m=4194304,t=2,p=1", false}, {"m=65536,t=4294967295,p=1", false},
      {"m=65536,t=3,p=1", false},   {"m=65536,t=2,p=4", false},
      {"m=65536,t=2", false},       {"m=,t=2,p=1", false},
      {"t=2,m=65536,p=1", false},   {"m=99999999999999999999999,t=2,p=1", false},
  };
  for (const auto& c : cases) {
    const std::string stored = "$argon2id$v=19$" + c.parameters + tail;
    ::testing::internal::CaptureStderr();
    const bool matched = passwordMatches(stored, "serwis");
    const std::string note = ::testing::internal::GetCapturedStderr();
    // The cost goes into the hash, so "m=65536,t=2,p=1" is run but gives another result. Only the
    // parameters the digest was made with can match.
    EXPECT_EQ(matched, c.parameters == "m=8,t=1,p=1") << stored;
    // A refused digest and a plain mismatch both return false; the note on stderr is what tells
    // them apart.
    EXPECT_EQ(note.empty(), c.runs) << stored << ": " << note;
  }
  EXPECT_TRUE(passwordMatches(own, "serwis"));
}

TEST(PasswordDigest, FactoryCodesAreKeptOnlyAsDigests) {
  EXPECT_TRUE(passwordMatches(settings::kFactoryServiceCodeDigest, "vukd"));
  EXPECT_TRUE(passwordMatches(settings::kFactoryLogCodeDigest, "xebqolun"));
  EXPECT_FALSE(passwordMatches(settings::kFactoryServiceCodeDigest, "xebqolun"));
}

// The tests sit on both edges: '/' (0x2F) is just below '0' (0x30) and '{' (0x7B) just above 'z'
// (0x7A). In the last case both bytes of a UTF-8 letter lie above the range.
TEST(PasswordDigest, CharacterRangeIsZeroToSmallZ) {
  EXPECT_TRUE(hasOnlyPasswordCharacters("0aZz9"));
  EXPECT_FALSE(hasOnlyPasswordCharacters("ab{"));  // 0x7B
  EXPECT_FALSE(hasOnlyPasswordCharacters("a b"));
  EXPECT_FALSE(hasOnlyPasswordCharacters("/"));  // 0x2F
  EXPECT_FALSE(hasOnlyPasswordCharacters("\xC4\x85"));
}

class AccessLevels : public ::testing::Test {
 protected:
  void SetUp() override {
    settings.handling = "1";
    // Digests and plain text are mixed on purpose, so the decision is tested with both stored
    // forms.
    settings.passwords = {digest("serwis1"), "kalibr", digest("progr")};
    settings.serviceCode = digest("vukd");
    settings.logCode = "xebqolun";
  }
  PasswordSettings settings;
};

TEST_F(AccessLevels, EachPasswordGivesItsListAndPlacement) {
  struct Case {
    const char* entered;
    AccessLevel level;
    ToolbarList toolbar;
    WindowPlacement placement;
    bool serviceCode;
  };
  const Case cases[] = {
      {"serwis1", AccessLevel::Serwis, ToolbarList::Full, kLargePlacement, false},
      {"kalibr", AccessLevel::Kalibracja, ToolbarList::Standard, kNormalPlacement, false},
      {"progr", AccessLevel::Programowanie, ToolbarList::Programming, kNormalPlacement, false},
      {"vukd", AccessLevel::Service, ToolbarList::Full, kLargePlacement, true},
      {"", AccessLevel::NoPassword, ToolbarList::Minimal, kNormalPlacement, false},
      {"SERWIS1", AccessLevel::NoPassword, ToolbarList::Minimal, kNormalPlacement, false},
  };
  for (const Case& c : cases) {
    const AccessDecision decision = decideAccess(settings, c.entered);
    EXPECT_TRUE(decision.passwordHandling) << c.entered;
    EXPECT_EQ(decision.level, c.level) << c.entered;
    EXPECT_EQ(decision.toolbar, c.toolbar) << c.entered;
    EXPECT_EQ(decision.placement, c.placement) << c.entered;
    EXPECT_EQ(decision.serviceCode, c.serviceCode) << c.entered;
    EXPECT_FALSE(decision.logCode) << c.entered;
  }
  EXPECT_TRUE(decideAccess(settings, "xebqolun").logCode);
}

TEST_F(AccessLevels, LaterMatchWinsButTheLargePlacementOfP1Stays) {
  // Now the first and the third password are the same word under different salts. The third sets
  // level and toolbar, while "progr" alone would have given kNormalPlacement, so the large
  // placement can only come from the first.
  settings.passwords[2] = digest("serwis1");
  const AccessDecision decision = decideAccess(settings, "serwis1");
  EXPECT_EQ(decision.level, AccessLevel::Programowanie);
  EXPECT_EQ(decision.toolbar, ToolbarList::Programming);
  EXPECT_EQ(decision.placement, kLargePlacement);
  EXPECT_FALSE(decision.commandAvailable(command::kCalibration));
  EXPECT_TRUE(decision.commandAvailable(command::kProgramming));
  EXPECT_TRUE(decision.commandAvailable(32775));  // not a toolbar command
}

// "11" is in the list because P0 must equal "1" as a whole; starting with it is not enough.
TEST_F(AccessLevels, HandlingIsOffUnlessP0IsOneAndAllThreeAreSet) {
  // The unary plus turns each lambda into a plain function pointer. Without it every lambda has
  // its own type and the braced list has no common element type.
  for (const auto& change : {+[](PasswordSettings& s) { s.handling = "0"; },
                             +[](PasswordSettings& s) { s.handling = ""; },
                             +[](PasswordSettings& s) { s.handling = "11"; },
                             +[](PasswordSettings& s) { s.passwords[1].clear(); },
                             +[](PasswordSettings& s) { s.passwords[2].clear(); }}) {
    // A fresh copy for each change, so that exactly one condition is broken at a time.
    PasswordSettings off = settings;
    change(off);
    EXPECT_FALSE(off.handlingOn());
    // Nothing is typed with handling off, so not even the service code opens anything.
    const AccessDecision decision = decideAccess(off, "vukd");
    EXPECT_FALSE(decision.passwordHandling);
    EXPECT_EQ(decision.level, AccessLevel::HandlingOff);
    EXPECT_EQ(decision.toolbar, ToolbarList::Standard);
    EXPECT_EQ(decision.placement, kNormalPlacement);
    EXPECT_FALSE(decision.serviceCode);
    EXPECT_TRUE(decision.commandAvailable(command::kRam0));
  }
}

TEST(ToolbarLists, CommandsAndMenuAvailabilityFollowTheList) {
  using namespace command;
  EXPECT_EQ(toolbarCommands(ToolbarList::Minimal),
            (ToolbarCommands{kDisplay, kNoCommand, kNoCommand, kNoCommand, kInitialization, kSensor,
                             kNoCommand, kNoCommand, kNoCommand}));
  AccessDecision minimal;
  minimal.passwordHandling = true;
  minimal.toolbar = ToolbarList::Minimal;
  for (const int id : {kProgramming, kCalibration, kPasswords, kOutputCurrent, kRam0, kEepromLow})
    EXPECT_FALSE(minimal.commandAvailable(id)) << id;
  // 32786 and 57600 have no slot in the Minimal list either, yet they stay available: being absent
  // from the list is not enough to block a command.
  for (const int id : {kDisplay, kInitialization, kSensor, 32786, 57600})
    EXPECT_TRUE(minimal.commandAvailable(id)) << id;
}

}  // namespace
}  // namespace kvtx
