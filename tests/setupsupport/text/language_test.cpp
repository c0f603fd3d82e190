/*
 * Checks how a country code is turned into a language index, how a base number plus an index picks
 * a text, and how the current language is remembered between calls. The table-driven cases pass
 * their inputs directly, while the last two tests go through the remembered language, which
 * outlives a single test. Those two therefore reset it before the first lookup and again at the
 * end.
 */
#include "setupsupport/language.h"

#include <gtest/gtest.h>

#include "tests/support/case_name.h"
#include "tests/support/temp_root.h"
#include "w16/core/profile.h"

namespace {

using namespace setupsupport;

struct CountryCase {
  int country;
  int index;
};

class CountryTest : public ::testing::TestWithParam<CountryCase> {};

TEST_P(CountryTest, MapsToIndex) {
  EXPECT_EQ(LanguageIndexForCountry(GetParam().country), GetParam().index) << GetParam().country;
}

// Codes without a mapping of their own, here 39 and 0, come out as UK English, the same index as
// 44.
INSTANTIATE_TEST_SUITE_P(Cases, CountryTest,
                         ::testing::Values(CountryCase{1, kUsEnglish}, CountryCase{2, kUsEnglish},
                                           CountryCase{33, kFrench}, CountryCase{49, kGerman},
                                           CountryCase{44, kUkEnglish},
                                           CountryCase{39, kUkEnglish},  // Italy: not mapped
                                           CountryCase{0, kUkEnglish}),
                         [](const auto& info) {
                           return "Country" + std::to_string(info.param.country);
                         });

struct TextCase {
  int base;
  int index;
  const char* text;
};

class LanguageTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(LanguageTextTest, PicksIndexOrFallsBack) {
  const auto& c = GetParam();
  EXPECT_EQ(LanguageText(c.base, c.index), c.text) << c.base << " + " << c.index;
}

// The German and Spanish literals are split after \xE4 and \xF1 because a hex escape swallows the
// hex digits that follow it: the c of chst or the a of adir would otherwise join the escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, LanguageTextTest,
    ::testing::Values(TextCase{14230, kItalian, "&Browse"},  // empty: index 0
                      TextCase{14260, kDutch, "Drives:"},    // empty: index 0
                      TextCase{14010, kFrench, "&Annuler"}, TextCase{14010, kDutch, "A&nnuleren"},
                      TextCase{14050, kFrench, "&R\xE9-essayer"},  // Windows-1252
                      TextCase{14060, kGerman, "&Ignorieren "},    // trailing blank kept
                      TextCase{14190, kGerman,
                               "&N\xE4"
                               "chst"},
                      TextCase{14120, kSpanish,
                               "&A\xF1"
                               "adir"},
                      TextCase{14220, kFrench, "Chemin d'acc\xE8s:"},
                      TextCase{14030, kDutch, "Afsluiten"},
                      TextCase{14000, 9, "&Ok"},  // index out of range: 0
                      TextCase{14001, 0, ""}),    // not a base
    [](const auto& info) {
      return "Text" + std::to_string(info.param.base) + "_Index" + std::to_string(info.param.index);
    });

TEST(Language, TakenOnceFromTheWindowsCountry) {
  w16::testing::TempRoot root;
  ASSERT_TRUE(w16::WriteProfileString("Intl", "iCountry", "49"));
  // Drops a language remembered by an earlier test, so the next lookup has to read iCountry 49.
  ResetLanguage();
  EXPECT_EQ(LanguageText(14150), "&L\xF6schen");
  ASSERT_TRUE(w16::WriteProfileString("Intl", "iCountry", "33"));
  EXPECT_EQ(CurrentLanguage(), kGerman) << "read once";
  ResetLanguage();
}

TEST(Language, ExplicitChoiceWinsOverTheCountry) {
  w16::testing::TempRoot root;
  ResetLanguage();
  EXPECT_EQ(CurrentLanguage(), kUkEnglish);  // iCountry default 44
  SetLanguage(kFrench);
  EXPECT_EQ(LanguageText(14010), "&Annuler");
  // An index that SetLanguage rejects keeps the earlier choice, unlike LanguageText, where an
  // index out of range reads index 0.
  SetLanguage(7);  // ignored
  EXPECT_EQ(CurrentLanguage(), kFrench);
  ResetLanguage();
}

}  // namespace
