/*
 * Covers message boxes whose style is written into the text itself, and the arithmetic that places
 * a window on a screen. Leading characters of a message select icon and buttons and are cut off
 * before display. The full path runs from a string table id through the style and the inserted
 * argument to a scripted answer, observed in the transcript. Window placement is tested per axis
 * on plain rectangles, without a real window.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "setupsupport/message_box.h"
#include "setupsupport/string_table.h"
#include "setupsupport/window_position.h"
#include "tests/support/case_name.h"
#include "w16/core/clock.h"
#include "w16/core/transcript.h"
#include "w16/ui/headless_view.h"
#include "w16/ui/ui.h"
#include "w16/ui/ui_script.h"

namespace {

using namespace setupsupport;

struct StyleCase {
  const char* text;
  unsigned style;
  const char* rest;
};

class MessageStyleTest : public ::testing::TestWithParam<StyleCase> {};

// The type character gives the icon bits and the digit the buttons, by a table and not by its
// value: in "?3" the icon is 0x20 and digit 3 means Yes/No, 4, which makes 0x24. A digit that
// selects no buttons stays in the text.
TEST_P(MessageStyleTest, TypeCharacterThenButtonDigit) {
  const auto& c = GetParam();
  const MessageStyle parsed = ParseMessageStyle(c.text);
  EXPECT_EQ(parsed.style, c.style) << c.text;
  EXPECT_EQ(parsed.text, c.rest) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MessageStyleTest,
    ::testing::Values(StyleCase{"!Error: x", 0x30, "Error: x"}, StyleCase{"i1Done", 0x40, "Done"},
                      StyleCase{"?2Go on?", 0x21, "Go on?"}, StyleCase{"?3Sure?", 0x24, "Sure?"},
                      StyleCase{"?4Save?", 0x23, "Save?"}, StyleCase{"*5Disk", 0x15, "Disk"},
                      StyleCase{"*6Disk", 0x12, "Disk"},
                      StyleCase{"!7x", 0x30, "7x"},          // not a button digit
                      StyleCase{"3 files", 0x0, "3 files"},  // a digit needs a type first
                      StyleCase{"Plain", 0x0, "Plain"}, StyleCase{"", 0x0, ""}),
    [](const auto& info) { return w16::testing::caseName(info.param.text); });

TEST(ShowMessage, FillsTheTextAndCaptionsWithTheProgramTitle) {
  w16::setClock(std::make_unique<w16::VirtualClock>());
  auto script = w16::parseUiScript("answer IDNO\n");
  ASSERT_TRUE(script);
  w16::ui::installView(std::make_unique<w16::HeadlessView>(*script));
  SetStringTable([](unsigned id) -> std::string {
    if (id == kProgramTitleId) return "Instaforge De-installer";
    if (id == 5003) return "?3The script file '%1' could not be found!";
    return {};
  });
  std::vector<std::string> lines;
  w16::transcript::setSink([&](std::string_view line) { lines.emplace_back(line.substr(9)); });
  // "?3" in the string asks for Yes and No, the view answers IDNO, and its value 7 is returned.
  EXPECT_EQ(ShowMessage(5003, 0, "C:\\APP\\UNINST~1.SCR"), 7);
  // The sink refers to the local lines, and string table and view are shared with other tests, so
  // all three are removed before an assertion can leave the test.
  w16::transcript::setSink({});
  SetStringTable({});
  w16::ui::installView(nullptr);
  // Stops here on an empty list, where front and back would be undefined.
  ASSERT_GE(lines.size(), 2u);
  // The transcript doubles each backslash, so one in the path appears as two, written as four in
  // this literal.
  EXPECT_EQ(lines.front(),
            "msgbox show \"The script file 'C:\\\\APP\\\\UNINST~1.SCR' could not be found!\" "
            "\"Instaforge De-installer\" style=0x0024");
  EXPECT_EQ(lines.back(), "msgbox answer IDNO");
}

struct PlaceCase {
  int xmode, ymode;
  WindowRect expected;
};

class PositionWindowTest : public ::testing::TestWithParam<PlaceCase> {};

// Mode 1 puts the edge at 20. Mode 2 keeps 20 free on the far side: 640 - 200 - 20 = 420 and 480 -
// 100 - 20 = 360. Mode 3 centres: 440 / 2 = 220 and 380 / 2 = 190. Mode 0 and the unknown 9 leave
// their axis alone.
TEST_P(PositionWindowTest, ModesPerAxis) {
  const auto& c = GetParam();
  // A 200 x 100 window (right and bottom inclusive) on a 640 x 480 screen.
  EXPECT_EQ(PositionWindow({5, 7, 204, 106}, 640, 480, c.xmode, c.ymode), c.expected)
      << c.xmode << "/" << c.ymode;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PositionWindowTest,
    ::testing::Values(PlaceCase{0, 0, {5, 7, 204, 106}}, PlaceCase{1, 1, {20, 20, 219, 119}},
                      PlaceCase{2, 2, {420, 360, 619, 459}}, PlaceCase{3, 3, {220, 190, 419, 289}},
                      PlaceCase{3, 0, {220, 7, 419, 106}}, PlaceCase{9, 2, {5, 360, 204, 459}}),
    [](const auto& info) {
      return "x" + std::to_string(info.param.xmode) + "_y" + std::to_string(info.param.ymode);
    });

}  // namespace
