// The console's texts as bytes: the input filter, the parser with its automatic base, the number
// of the conversion half, the two byte forms.
#include "kvtx/operations/hart_console_text.h"

#include <gtest/gtest.h>

#include "tests/support/case_name.h"

namespace kvtx::console {
namespace {

using Bytes = std::vector<std::uint8_t>;
// The space after the last comma counts as a piece of its own, which the parser reads as a zero
// byte until something is typed there.
const std::string kTemplate = "do wysłania:\r\n0xff, 0xff, 0xff, 0xff, 0xff, 0xff, ";

struct FilterCase {
  const char* name;
  std::string text;
  std::string kept;
};

class Filter : public ::testing::TestWithParam<FilterCase> {};

// A line break passes as the end of the header but cuts the text after it. Everything from the
// first refused character on is dropped, not that character alone.
TEST_P(Filter, CutsAtTheFirstCharacterNotAllowedAfterTheHeader) {
  EXPECT_EQ(filterInstruction(GetParam().text), GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Filter,
    ::testing::Values(
        FilterCase{"bytes_stay", kTemplate + "0x2, 0x80,", kTemplate + "0x2, 0x80,"},
        FilterCase{"the_letter_g_cuts", kTemplate + "0x2, 0x8g, 0x1", kTemplate + "0x2, 0x8"},
        FilterCase{"a_capital_cuts", kTemplate + "0xA", kTemplate + "0x"},
        FilterCase{"a_second_line_cuts", kTemplate + "0x2,\r\n0x3", kTemplate + "0x2,"},
        FilterCase{"a_letter_beyond_ascii_cuts", kTemplate + "0x2ł", kTemplate + "0x2"},
        FilterCase{"the_header_is_not_tested", "Do wysłania:\r\nzz", "Do wysłania:\r\n"},
        FilterCase{"a_short_text_is_left", "Inicjalizacja", "Inicjalizacja"}),
    w16::testing::NameMember{});

struct ParseCase {
  const char* name;
  std::string text;
  Bytes bytes;
};

class Parse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(Parse, ReadsTheNumbersBetweenCommas) {
  EXPECT_EQ(parseBytes(GetParam().text, 99), GetParam().bytes);
}

// Reading begins at the first character 0, which also skips the header: 12, 34, 0x5, 6 gives 5 and
// 6. The prefix picks the base and only the low byte stays: octal 0777 is 0x1FF, so 0xFF, and 300
// - 256 is 44. In 0123456789 the octal digits end before the 8, and 01234567 is 0x53977, so 0x77.
// The other long number is cut before its 102, which leaves 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, Parse,
    ::testing::Values(ParseCase{"command_0_at_address_0",
                                kTemplate + "0x2, 0x80, 0x0, 0x0,",
                                {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x02, 0x80, 0x00, 0x00}},
                      ParseCase{"the_template_ends_with_a_zero",
                                kTemplate,
                                {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00}},
                      ParseCase{"a_leading_zero_is_octal", "010, 10, 0x10,", {8, 10, 16}},
                      ParseCase{"nothing_before_the_first_zero", "12, 34, 0x5, 6", {5, 6}},
                      ParseCase{"no_zero_no_bytes", "12, 34", {}},
                      ParseCase{"no_digits_give_0", "0x, x12, ff, 08,", {0, 0, 0, 0}},
                      ParseCase{"the_low_byte", "0x1234, 0777, 300", {0x34, 0xFF, 44}},
                      ParseCase{"commas_in_a_row_are_one", "0x1,,,,0x2", {1, 2}},
                      ParseCase{"nine_characters_at_most", "0x0000000102, 0123456789", {0, 0x77}}),
    w16::testing::NameMember{});

// Of 201 numbers the first 99 are kept and the surplus is dropped; a limit of 0 gives no bytes.
TEST(Parse, StopsAtTheLimit) {
  std::string many = "0x1";
  for (int i = 0; i < 200; ++i) many += ", 0x2";
  const Bytes bytes = parseBytes(many, 99);
  ASSERT_EQ(bytes.size(), 99u);
  EXPECT_EQ(bytes.front(), 1);
  EXPECT_EQ(bytes.back(), 2);
  EXPECT_TRUE(parseBytes(many, 0).empty());
}

struct NumberCase {
  const char* name;
  std::string text;
  double value;
};

class Number : public ::testing::TestWithParam<NumberCase> {};

// Characters that cannot belong to a number are passed over up to the comma, so 1 2e5 reads as 125
// and not as an exponent. EXPECT_EQ on doubles works because each expected value is exact in
// binary.
TEST_P(Number, ReadsTheFirstNumber) { EXPECT_EQ(parseNumber(GetParam().text), GetParam().value); }

INSTANTIATE_TEST_SUITE_P(
    Cases, Number,
    ::testing::Values(NumberCase{"a_whole_number", "liczba do konwersji:\r\n100", 100.0},
                      NumberCase{"negative_with_a_point", "liczba do konwersji:\r\n-0.5", -0.5},
                      NumberCase{"up_to_the_comma", "1.5, 7", 1.5},
                      NumberCase{"the_number_part_of_a_point_too_many", "1.5.2", 1.5},
                      NumberCase{"a_minus_alone", "-", 0.0},
                      NumberCase{"no_number", "liczba do konwersji:\r\n", 0.0},
                      NumberCase{"other_characters_skipped", "1 2e5", 125.0}),
    w16::testing::NameMember{});

// Zero gets no 0x in either form, as with the # flag of printf: two blanks in the short form, 00
// in the padded one.
TEST(ByteTexts, TheTwoPrintfForms) {
  EXPECT_EQ(shortByteText(0xFF), "0xff");
  EXPECT_EQ(shortByteText(0x02), "0x2");
  EXPECT_EQ(shortByteText(0x00), "  ");
  EXPECT_EQ(paddedByteText(0x42), "0x42");
  EXPECT_EQ(paddedByteText(0x02), "0x02");
  EXPECT_EQ(paddedByteText(0x00), "00");
}

}  // namespace
}  // namespace kvtx::console
