// The 16-bit in-memory dialog template: a hand-built template read field by field, templates
// whose item count or length lies, and arbitrary bytes, which must never be read out of bounds.

#include <gtest/gtest.h>

#include <random>

#include "w16/ui/constants.h"
#include "w16/ui/dialog_template.h"
#include "w16/ui/text_encoding.h"

namespace w16 {
namespace {

void word(std::vector<std::uint8_t>& out, unsigned value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
  out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}
void dword(std::vector<std::uint8_t>& out, std::uint32_t value) {
  word(out, value & 0xFFFF);
  word(out, value >> 16);
}
void text(std::vector<std::uint8_t>& out, std::string_view value) {
  out.insert(out.end(), value.begin(), value.end());
  out.push_back(0);
}

// Caption "Caf\xE9" (ANSI), 8 point "MS Sans Serif", a default push button and an edit.
std::vector<std::uint8_t> twoControls(std::uint8_t count = 2) {
  std::vector<std::uint8_t> bytes;
  dword(
      bytes,
      0x90C800C0);  // WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT
  bytes.push_back(count);
  for (const unsigned value : {10u, 20u, 183u, 98u}) word(bytes, value);
  text(bytes, "");  // menu
  text(bytes, "");  // class
  text(bytes, "Caf\xE9");
  word(bytes, 8);
  text(bytes, "MS Sans Serif");
  for (const unsigned value : {5u, 5u, 50u, 14u, 1u}) word(bytes, value);
  dword(bytes, 0x50010001);  // WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON
  bytes.push_back(0x80);
  text(bytes, "&Ok");
  bytes.push_back(0);
  for (const unsigned value : {5u, 25u, 100u, 12u, 50u}) word(bytes, value);
  dword(bytes, 0x50810080);  // WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL
  bytes.push_back(0x81);
  text(bytes, "");
  bytes.push_back(2);  // two bytes of creation data, skipped
  bytes.push_back(0xAB);
  bytes.push_back(0xCD);
  return bytes;
}

TEST(DialogTemplateTest, ReadsAHandBuiltTemplateWithTwoControls) {
  std::vector<std::uint8_t> bytes = twoControls();
  bytes.resize(12000, 0);  // the interpreter's zero-filled block
  const auto parsed = parseDialogTemplate(bytes);
  ASSERT_TRUE(parsed) << parsed.error();
  const DialogTemplate& dialog = *parsed;
  EXPECT_EQ(dialog.style, 0x90C800C0u);
  EXPECT_EQ(dialog.rect, (Rect{10, 20, 183, 98}));
  EXPECT_EQ(dialog.caption, "Caf\xC3\xA9");  // converted to UTF-8
  EXPECT_EQ(dialog.fontFace, "MS Sans Serif");
  EXPECT_EQ(dialog.fontSize, 8);
  ASSERT_EQ(dialog.items.size(), 2u);
  EXPECT_EQ(dialog.items[0].controlClass, ControlClass::Button);
  EXPECT_EQ(dialog.items[0].id, 1);
  EXPECT_EQ(dialog.items[0].style, 0x50010001u);
  EXPECT_EQ(dialog.items[0].rect, (Rect{5, 5, 50, 14}));
  EXPECT_EQ(dialog.items[0].text, "&Ok");
  EXPECT_EQ(dialog.items[1].controlClass, ControlClass::Edit);
  EXPECT_EQ(dialog.items[1].id, 50);
  EXPECT_EQ(dialog.items[1].rect, (Rect{5, 25, 100, 12}));
  EXPECT_EQ(dialog.items[1].text, "");
}

TEST(DialogTemplateTest, ClassNamesOrdinalsAndNoFont) {
  std::vector<std::uint8_t> bytes;
  dword(bytes, WS_POPUP | WS_CAPTION);  // no DS_SETFONT: no font fields
  bytes.push_back(1);
  for (const unsigned value : {0u, 0u, 100u, 50u}) word(bytes, value);
  bytes.push_back(0xFF);  // menu by ordinal
  word(bytes, 7);
  text(bytes, "");
  text(bytes, "Setup");
  for (const unsigned value : {4u, 4u, 20u, 20u, 300u}) word(bytes, value);
  dword(bytes, WS_CHILD | WS_VISIBLE | SS_ICON);
  text(bytes, "static");  // a class by name
  bytes.push_back(0xFF);  // the icon by ordinal
  word(bytes, 1);
  bytes.push_back(0);
  const auto parsed = parseDialogTemplate(bytes);
  ASSERT_TRUE(parsed) << parsed.error();
  EXPECT_EQ(parsed->menu, "#7");
  EXPECT_TRUE(parsed->fontFace.empty());
  ASSERT_EQ(parsed->items.size(), 1u);
  EXPECT_EQ(parsed->items[0].controlClass, ControlClass::Static);
  EXPECT_EQ(parsed->items[0].text, "#1");
}

struct BadTemplate {
  const char* name;
  std::vector<std::uint8_t> bytes;
  const char* message;  // a part of the error
};

void PrintTo(const BadTemplate& bad, std::ostream* out) { *out << bad.name; }

class BadTemplateTest : public ::testing::TestWithParam<BadTemplate> {};

TEST_P(BadTemplateTest, FailsCleanly) {
  const auto parsed = parseDialogTemplate(GetParam().bytes);
  ASSERT_FALSE(parsed);
  EXPECT_NE(parsed.error().find(GetParam().message), std::string::npos) << parsed.error();
}

std::vector<BadTemplate> badTemplates() {
  auto padded = [](std::vector<std::uint8_t> bytes) {
    bytes.resize(bytes.size() + 200, 0);
    return bytes;
  };
  const std::vector<std::uint8_t> whole = twoControls();
  auto unknownClass = whole;
  unknownClass[unknownClass.size() - 5] = 0x86;  // the edit's class byte
  return {
      {"CountAboveItemsInZeroFilledBlock", padded(twoControls(3)), "item count does not match"},
      {"CountAboveItemsAtTheEnd", twoControls(3), "truncated"},
      {"CountBelowItems", twoControls(1), "item count does not match"},
      {"TruncatedInTheFontName", std::vector<std::uint8_t>(whole.begin(), whole.begin() + 30),
       "truncated"},
      {"TruncatedInTheLastItem", std::vector<std::uint8_t>(whole.begin(), whole.end() - 1),
       "truncated"},
      {"Empty", {}, "truncated"},
      {"UnknownClassByte", unknownClass, "unknown class 0x86"},
  };
}

INSTANTIATE_TEST_SUITE_P(Templates, BadTemplateTest, ::testing::ValuesIn(badTemplates()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DialogTemplateTest, EveryShorterPrefixFails) {
  const std::vector<std::uint8_t> bytes = twoControls();
  for (std::size_t length = 0; length < bytes.size(); ++length) {
    const auto parsed = parseDialogTemplate(std::span(bytes.data(), length));
    EXPECT_FALSE(parsed) << "length " << length;
  }
}

TEST(DialogTemplateTest, ArbitraryBytesNeverCrash) {
  std::mt19937 random(1234);
  for (int round = 0; round < 3000; ++round) {
    std::vector<std::uint8_t> bytes(random() % 120);
    for (auto& byte : bytes) byte = static_cast<std::uint8_t>(random());
    if (bytes.size() > 4 && round % 2 == 0) bytes[4] = static_cast<std::uint8_t>(round % 4);
    (void)parseDialogTemplate(bytes);
  }
  // Mutations of a good template reach the item fields too.
  const std::vector<std::uint8_t> good = twoControls();
  for (int round = 0; round < 3000; ++round) {
    std::vector<std::uint8_t> bytes = good;
    for (int flips = 0; flips < 3; ++flips)
      bytes[random() % bytes.size()] = static_cast<std::uint8_t>(random());
    bytes.resize(random() % (bytes.size() + 8));
    (void)parseDialogTemplate(bytes);
  }
}

TEST(DialogTemplateTest, EncodesWhatItReads) {
  const std::vector<std::uint8_t> bytes = twoControls();
  auto parsed = parseDialogTemplate(bytes);
  ASSERT_TRUE(parsed) << parsed.error();
  parsed->items[1].text = "x";
  const auto encoded = encodeDialogTemplate(*parsed);
  ASSERT_TRUE(encoded) << encoded.error();
  const auto again = parseDialogTemplate(*encoded);
  ASSERT_TRUE(again) << again.error();
  EXPECT_EQ(again->caption, parsed->caption);
  EXPECT_EQ(again->items[1].text, "x");
  EXPECT_EQ(again->items[0].style, parsed->items[0].style);

  DialogTemplate polish;
  polish.caption = "Zakończ";  // ń has no Windows-1252 form
  EXPECT_FALSE(encodeDialogTemplate(polish));

  // An item text beginning with byte 0xFF would come back as an ordinal; elsewhere "ÿ" is fine.
  parsed->items[1].text = "ÿes";
  EXPECT_FALSE(encodeDialogTemplate(*parsed));
  parsed->items[1].text = "yÿ";
  EXPECT_TRUE(encodeDialogTemplate(*parsed));
}

TEST(TextEncodingTest, Windows1252RoundTrip) {
  EXPECT_EQ(ansiToUtf8("\x80 \x9F \xE9 \x81"), "\u20AC \u0178 \u00E9 \u0081");
  EXPECT_EQ(utf8ToAnsi("\u20AC \u00E9 \u0144"), "\x80 \xE9 ?");
  EXPECT_EQ(utf8ToAnsiExact("\u0144"), std::nullopt);
  // The Central European code page: Polish letters, and its own unassigned byte 0x83.
  EXPECT_EQ(ansiToUtf8("\xB3\xB9\xF1 \x8C \x83", CodePage::Windows1250), "łąń Ś \u0083");
  EXPECT_EQ(utf8ToAnsi("łąń Ś é ñ", CodePage::Windows1250), "\xB3\xB9\xF1 \x8C \xE9 ?");
  EXPECT_EQ(utf8Length("zażółć"), 6u);
  EXPECT_EQ(utf8Prefix("zażółć", 3), "zaż");
  EXPECT_EQ(utf8Length("\xC3"), 1u);  // a cut sequence counts as one character
}

}  // namespace
}  // namespace w16
