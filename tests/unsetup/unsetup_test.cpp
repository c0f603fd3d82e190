// UNSETUP's pieces in process: the applications of UNSETUP.INI's raw listing and the 8.3 alias
// of long script names.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "unsetup/application_listing.h"
#include "unsetup/short_script_name.h"

namespace {

// The listing goes in raw, line ends included, because where a line ends decides which names come
// out. Each case name labels a test, so it must be unique and made of letters, digits or
// underscores.
struct ListingCase {
  const char* name;
  std::string text;
  std::vector<std::string> applications;
};

class Listing : public ::testing::TestWithParam<ListingCase> {};

TEST_P(Listing, GivesEverySectionLine) {
  // The whole vector is compared, so the order and any empty names count as well.
  EXPECT_EQ(unsetup::ApplicationsInListing(GetParam().text), GetParam().applications);
}

// A line that starts with '[' gives what is left without its first and last characters, with no
// search for ']': "[B;x" gives "B;", and both "[" and "[]" give an empty name. The long line has
// 142 characters: its first 129 are '[' and 128 x, which leaves 127 x; the other 13 start with x
// and give nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, Listing,
    ::testing::Values(
        ListingCase{"SectionsInFileOrder",
                    "[Application]\r\n3dControls=1\r\n\r\n[KVTX WIN]\r\nVersion=1\r\n",
                    {"Application", "KVTX WIN"}},
        ListingCase{"TheLastCharacterGoesWhateverItIs", "[A]  \r\n[B;x\r\n[C]", {"A] ", "B;", "C"}},
        ListingCase{"OnlyAtTheStartOfALine", "  [Indented]\r\nkey=[value]\r\n", {}},
        ListingCase{"ALoneLineFeedStaysInTheLine", "[A]\n[B]\r\n", {"A]\n[B"}},
        ListingCase{"TooShortForAName", "[\r\n[]\r\n", {"", ""}},
        ListingCase{"ALongLineIsReadIn129CharacterPieces",
                    "[" + std::string(140, 'x') + "]\r\n[next]\r\n",
                    {std::string(127, 'x'), "next"}},
        ListingCase{"ThePieceAfterALongLineIsALineOfItsOwn",
                    std::string(129, 'k') + "[rest]\r\n",
                    {"rest"}},
        ListingCase{"Empty", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

struct AliasCase {
  const char* name;
  const char* path;
  const char* expected;
};

class ShortName : public ::testing::TestWithParam<AliasCase> {};

TEST_P(ShortName, AliasesOnlyLongNames) {
  EXPECT_EQ(unsetup::ShortScriptPath(GetParam().path), GetParam().expected);
}

// A base name of more than eight characters keeps its first six and gets "~1": UNINSTALLER has 11
// and becomes UNINST~1, while UNINSTAL has 8 and stays.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShortName,
    ::testing::Values(AliasCase{"LongName", "C:\\APP\\UNINSTALLER.SCR", "C:\\APP\\UNINST~1.SCR"},
                      AliasCase{"EightCharactersStay", "C:\\APP\\UNINSTAL.SCR",
                                "C:\\APP\\UNINSTAL.SCR"},
                      AliasCase{"TrailingBlanksAreRemovedFirst", "C:\\APP\\UNINSTALLER.SCR  ",
                                "C:\\APP\\UNINST~1.SCR"},
                      AliasCase{"OnlyTheFileNameCounts", "C:\\LONG.DIRECTORY\\A.SCR",
                                "C:\\LONG.DIRECTORY\\A.SCR"},
                      AliasCase{"WithoutADotNothingChanges", "C:\\APP\\UNINSTALLSCRIPT",
                                "C:\\APP\\UNINSTALLSCRIPT"},
                      AliasCase{"TheExtensionFromTheFirstDot", "C:\\APP\\DEINSTALLER.OLD.SCR",
                                "C:\\APP\\DEINST~1.OLD.SCR"},
                      AliasCase{"WithoutADirectory", "UNINSTALLER.SCR", "UNINST~1.SCR"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
