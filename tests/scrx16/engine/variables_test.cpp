/*
 * Checks the store for script variables and the expansion of #NAME# placeholders. The table keeps
 * its variables in a fixed number of slots and asks a lookup function for names it does not hold;
 * the tests pass a small lambda for it. ExpandPlaceholders gets such a table and a second lookup
 * for language texts.
 */
#include "scrx16/engine/variable_table.h"

#include <gtest/gtest.h>

#include "scrx16/engine/placeholders.h"
#include "tests/support/case_name.h"

namespace scrx16 {
namespace {

VariableTable withEnvironment() {
  return VariableTable([](std::string_view name) {
    return name == "TEMP" ? std::string("C:\\TMP") : std::string();
  });
}

TEST(VariableTable, NamesAreUpperCasedAndEmptyDeletes) {
  VariableTable table = withEnvironment();
  EXPECT_EQ(table.SetVariable("temp", "mine"), kOk);
  EXPECT_EQ(table.GetVariable("TEMP"), "mine");
  EXPECT_EQ(table.slots()[0].name, "TEMP");
  EXPECT_EQ(table.SetVariable("Temp", ""), kOk);
  EXPECT_EQ(table.GetVariable("temp"), "C:\\TMP");  // back to the environment
  // Deleting clears the slot and leaves it in place, so that it can be used again.
  EXPECT_TRUE(table.slots()[0].name.empty());
  EXPECT_EQ(table.SetVariable("NEVER", ""), kOk);  // deleting what does not exist
  // Byte E9 has to become C9, which upper-casing of plain ASCII letters would miss.
  EXPECT_EQ(table.SetVariable("\xE9t\xE9", "x"), kOk);
  EXPECT_EQ(table.GetVariable("\xC9T\xC9"), "x");  // Windows upper-casing
}

TEST(VariableTable, FiftyFirstVariableFailsUnlessOneWasDeleted) {
  VariableTable table;
  for (int i = 0; i < 50; ++i) ASSERT_EQ(table.SetVariable("V" + std::to_string(i), "1"), kOk);
  EXPECT_EQ(table.SetVariable("V50", "1"), kErrOutOfVariableSpace);
  EXPECT_EQ(table.SetVariable("V7", "2"), kOk);  // replacing needs no slot
  EXPECT_EQ(table.SetVariable("V7", ""), kOk);
  EXPECT_EQ(table.SetVariable("V50", "1"), kOk);
  // V50 takes the slot that V7 left free; the other variables do not move.
  EXPECT_EQ(table.slots()[7].name, "V50");
}

TEST(VariableTable, NumbersAreStoredUnsignedAndReadSigned) {
  VariableTable table;
  // -1 is stored as 2^32 - 1 and wraps back when read. The smallest value is written as a
  // subtraction because 2147483648 does not fit an int.
  struct {
    std::int32_t stored;
    const char* text;
  } cases[] = {
      {-1, "4294967295"}, {0, "0"}, {2147483647, "2147483647"}, {-2147483647 - 1, "2147483648"}};
  for (const auto& c : cases) {
    ASSERT_EQ(table.SetNumber("N", c.stored), kOk);
    EXPECT_EQ(table.GetVariable("N"), c.text);
    EXPECT_EQ(table.GetNumber("N"), c.stored) << c.text;
  }
  // Parsing stops at the first character that is not a digit, and 2^32 wraps to 0.
  EXPECT_EQ(parseWrappingDecimal("12ab"), 12);
  EXPECT_EQ(parseWrappingDecimal("-7"), -7);
  EXPECT_EQ(parseWrappingDecimal("4294967296"), 0);
}

struct PlaceholderCase {
  const char* text;
  const char* expected;
};

class Placeholders : public ::testing::TestWithParam<PlaceholderCase> {};

TEST_P(Placeholders, Expand) {
  VariableTable table;
  ASSERT_EQ(table.SetVariable("APP", "Kvtx"), kOk);
  // Any other text number comes back in angle brackets, so the result shows which one was asked
  // for.
  const LanguageTextLookup french = [](int base) {
    return base == 14010 ? std::string("&Annuler") : "<" + std::to_string(base) + ">";
  };
  EXPECT_EQ(ExpandPlaceholders(GetParam().text, table, french), GetParam().expected)
      << GetParam().text;
}

// A # that starts no name is dropped and the text after it stays, as in "a# b". A name still open
// at the end of the text vanishes with its #.
INSTANTIATE_TEST_SUITE_P(
    Texts, Placeholders,
    ::testing::Values(PlaceholderCase{"no hash", "no hash"},
                      PlaceholderCase{"Run #APP#!", "Run Kvtx!"},
                      PlaceholderCase{"#CANCEL#", "&Annuler"},
                      PlaceholderCase{"#COMPANYNAME#", "<14210>"},
                      PlaceholderCase{"#cancel#", ""},  // names compare in upper case only
                      PlaceholderCase{"100##", "100#"}, PlaceholderCase{"a# b", "a b"},
                      PlaceholderCase{"end #1", "end "}, PlaceholderCase{"x#A-B#C", "xA-B"},
                      PlaceholderCase{"#MISSING#.", "."}),
    [](const auto& info) { return w16::testing::caseName(info.param.text); });

}  // namespace
}  // namespace scrx16
