// The toolkit-neutral parts of a frame: menu, accelerators, toolbar, status bar, splitter and
// scrolling.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/case_name.h"
#include "w16/core/transcript.h"
#include "w16/ui/accelerator.h"
#include "w16/ui/menu.h"
#include "w16/ui/scrollview.h"
#include "w16/ui/splitter.h"
#include "w16/ui/statusbar.h"
#include "w16/ui/toolbar.h"

namespace {

using namespace w16;

// Two popups, the second with another popup inside it, so that lookups by command id have to
// descend: 32789 is two levels down.
MenuTemplate sampleMenu() {
  return MenuTemplate{{
      {"&Plik",
       0,
       MF_POPUP,
       {{"&Nowe\tCtrl+N", 57600, 0}, {"", 0, MF_SEPARATOR}, {"Poprzednie", 57616, MF_GRAYED}}},
      {"&Ustawienia",
       0,
       MF_POPUP,
       {{"Transmisja",
         0,
         MF_POPUP,
         {{"HART/RS232", 32789, MF_CHECKED}, {"RS 485 (MODBUS)", 32790, 0}}}}},
  }};
}

TEST(Menu, ChecksAndGraysFromTheResourceAndChangesRecorded) {
  Menu menu(sampleMenu());
  EXPECT_EQ(menu.GetMenuState(32789), MF_CHECKED);
  EXPECT_EQ(menu.GetMenuState(57616), MF_GRAYED);
  EXPECT_EQ(menu.GetMenuState(57600), 0u);
  // An unknown id gives a value of its own, because 0 already means an item that is neither
  // checked nor grayed.
  EXPECT_EQ(menu.GetMenuState(1), kNoMenuItem);

  std::vector<std::string> lines;
  transcript::setSink([&](std::string_view line) { lines.emplace_back(line); });
  int changes = 0;
  menu.setChangeListener([&] { ++changes; });
  menu.attach("main");
  // CheckMenuItem and EnableMenuItem return the state from before the call, so these expectations
  // show the old values.
  EXPECT_EQ(menu.CheckMenuItem(32790, MF_CHECKED), MF_UNCHECKED);
  EXPECT_EQ(menu.CheckMenuItem(32789, MF_UNCHECKED), MF_CHECKED);
  EXPECT_EQ(menu.CheckMenuItem(32789, MF_UNCHECKED), MF_UNCHECKED);  // no change, no line
  EXPECT_EQ(menu.EnableMenuItem(57616, MF_ENABLED), MF_GRAYED);
  transcript::setSink({});
  EXPECT_EQ(lines, (std::vector<std::string>{"       0 menu check main 32790 1",
                                             "       0 menu check main 32789 0"}));
  // Two check changes and one enable change reach the listener. Enabling writes no transcript
  // line, which is why only two lines were recorded.
  EXPECT_EQ(changes, 3);

  // One item is replaced by two in place, so the popup grows from three items to four: New, the
  // separator, then the files at 2 and 3.
  ASSERT_TRUE(menu.replaceItem(57616, {{"&1 A.PRG", 57616}, {"&2 B.PRG", 57617}}));
  const Menu::Item* file = menu.popup(0);
  ASSERT_NE(file, nullptr);
  ASSERT_EQ(file->items.size(), 4u);
  EXPECT_EQ(file->items[3].text, "&2 B.PRG");
  EXPECT_FALSE(menu.replaceItem(4242, {}));
  // The tab divides label from shortcut; the mnemonic's ampersand stays in the label.
  EXPECT_EQ(menuItemLabel("&Nowe\tCtrl+N"), "&Nowe");
  EXPECT_EQ(menuItemShortcut("&Nowe\tCtrl+N"), "Ctrl+N");
}

TEST(Accelerators, MatchKeyWithExactModifiers) {
  const AcceleratorTable table{{FVIRTKEY | FCONTROL, 'N', 57600},
                               {FVIRTKEY, VK_F1, 57669},
                               {FVIRTKEY | FSHIFT, VK_F1, 57668}};
  // The caller passes just the Ctrl and Shift bits, without FVIRTKEY. Both a missing and an extra
  // modifier prevent a match, so F1 and Shift+F1 can be separate commands.
  EXPECT_EQ(translateAccelerator(table, 'N', FCONTROL), 57600);
  EXPECT_EQ(translateAccelerator(table, 'N', 0), std::nullopt);
  EXPECT_EQ(translateAccelerator(table, 'N', FCONTROL | FSHIFT), std::nullopt);
  EXPECT_EQ(translateAccelerator(table, VK_F1, 0), 57669);
  EXPECT_EQ(translateAccelerator(table, VK_F1, FSHIFT), 57668);
}

TEST(Toolbar, ButtonsTakeTheImagesInOrderAndUnhandledCommandsAreDisabled) {
  Toolbar toolbar;
  // Images are counted over real buttons: 61204 takes 0, 61212 takes 1 and 61208 takes 2, though
  // 61208 is entry 3. Rectangles and button indexes do count the separator.
  toolbar.SetButtons({61204, ID_SEPARATOR, 61212, 61208});
  toolbar.SetSizes({60, 60}, {50, 50});
  toolbar.SetHeight(65);
  EXPECT_EQ(toolbar.height(), 65);
  const auto rects = toolbar.buttonRects();
  ASSERT_EQ(rects.size(), 4u);
  EXPECT_EQ(rects[0].width(), 60);
  EXPECT_EQ(rects[0].height(), 60);
  EXPECT_EQ(rects[1].width(), Toolbar::kSeparatorWidth);
  EXPECT_GE(rects[2].left, rects[1].right);
  EXPECT_EQ(toolbar.buttons()[3].image, 2) << "separators take no image";
  EXPECT_EQ(toolbar.imageRect(0), RECT{}) << "no bitmap yet";
  // The predicate says whether a command can be carried out; a button it refuses is disabled.
  toolbar.updateStates([](int command) { return command != 61212; });
  EXPECT_TRUE(toolbar.buttons()[0].enabled);
  EXPECT_FALSE(toolbar.buttons()[2].enabled);
}

TEST(StatusBar, PromptsIdleTextAndIndicators) {
  StatusBar bar;
  const auto strings = [](int id) {
    return id == ID_INDICATOR_CAPS ? "CAPS" : id == ID_INDICATOR_NUM ? "NUM" : "SCR";
  };
  // The leading 0 makes the message pane at index 0; the other ids become indicator panes in this
  // order, with their texts from the lookup.
  bar.SetIndicators({0, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL}, strings);
  bar.setIdleMessage("Wciśnij F1, aby uzyskać pomoc ");
  EXPECT_EQ(bar.message(), "Wciśnij F1, aby uzyskać pomoc ");
  bar.SetMessage("Otwórz nowy dokument");
  EXPECT_EQ(bar.panes()[0].text, "Otwórz nowy dokument");
  // The idle text is kept apart from the current message, so it can be restored after a prompt.
  bar.showIdleMessage();
  EXPECT_EQ(bar.message(), "Wciśnij F1, aby uzyskać pomoc ");
  // An indicator whose lock is off keeps its pane and loses only its text, so the later panes keep
  // their indexes.
  bar.updateIndicators([](KeyLock lock) { return lock != KeyLock::Num; });
  ASSERT_EQ(bar.panes().size(), 4u);
  EXPECT_EQ(bar.panes()[1].text, "CAPS");
  EXPECT_EQ(bar.panes()[2].text, "");
  EXPECT_EQ(bar.panes()[3].text, "SCR");
}

// One layout of two rows in a client area 300 wide: the upper row's ideal height and the area's
// height go in, both row rectangles and the bar's top are expected out.
struct SplitCase {
  const char* name;
  int ideal0;
  int height;
  RECT row0;
  RECT row1;
  int barTop;  // the bar between the rows, -1 when there is none
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const SplitCase& value, std::ostream* out) { *out << value.name; }

class Splitter : public ::testing::TestWithParam<SplitCase> {};

TEST_P(Splitter, TwoRows) {
  const SplitCase& c = GetParam();
  StaticSplitter splitter(2);
  splitter.SetRowInfo(0, c.ideal0, 10);
  // The lower row's ideal height is 0 because the last row takes whatever is left; its minimum of
  // 10 still decides whether it opens.
  splitter.SetRowInfo(1, 0, 10);
  const auto rects = splitter.layout({300, c.height});
  ASSERT_EQ(rects.size(), 2u);
  EXPECT_EQ(rects[0], c.row0);
  EXPECT_EQ(rects[1], c.row1);
  EXPECT_EQ(splitter.isRowOpen(1, {300, c.height}), !c.row1.isEmpty());
  const auto bars = splitter.bars({300, c.height});
  if (c.barTop < 0) {
    EXPECT_TRUE(bars.empty());
    // Where the bar would have started there is nothing to grab.
    EXPECT_EQ(splitter.barAt(c.row0.bottom, {300, c.height}), -1);
    return;
  }
  ASSERT_EQ(bars.size(), 1u);
  EXPECT_EQ(bars[0].rect, (RECT{0, c.barTop, 300, c.barTop + StaticSplitter::kBarHeight}));
  EXPECT_EQ(splitter.barAt(c.barTop, {300, c.height}), 0);
  // The bar includes its top edge and excludes its bottom one, as a RECT does.
  EXPECT_EQ(splitter.barAt(c.barTop + StaticSplitter::kBarHeight, {300, c.height}), -1);
}

// A lower row closed because the upper one takes the whole height opens when the bar that stays
// at the bottom edge is dragged up.
TEST(Splitter, TheBarAtTheBottomEdgeOpensAClosedRow) {
  StaticSplitter splitter(2);
  splitter.SetRowInfo(0, 600, 10);
  splitter.SetRowInfo(1, 0, 10);
  const SIZE client{300, 400};
  ASSERT_FALSE(splitter.isRowOpen(1, client));
  // The upper row wants 600 of 400, so the bar sits at 394 to 400 and 397 hits it. Dragging its
  // top to 250 starts the lower row at 256, past the six-high bar.
  const int bar = splitter.barAt(397, client);
  ASSERT_EQ(bar, 0);
  splitter.dragBar(bar, 250, client);
  EXPECT_TRUE(splitter.isRowOpen(1, client));
  EXPECT_EQ(splitter.layout(client)[1], (RECT{0, 256, 300, 400}));
}

// The bar is 6 high and each row needs at least 10. An upper row of 388 in 400 leaves 400 - 388 -
// 6 = 6, too little, so the lower row closes and the upper one grows to 394. A height of 5 can't
// hold the bar at all. An upper row of 5 is below its minimum, so it closes without a bar and the
// lower row gets everything.
INSTANTIATE_TEST_SUITE_P(
    Layouts, Splitter,
    ::testing::Values(
        SplitCase{
            "upper row takes everything", 768, 400, {0, 0, 300, 394}, {0, 400, 300, 400}, 394},
        SplitCase{"six tenths open", 240, 400, {0, 0, 300, 240}, {0, 246, 300, 400}, 240},
        SplitCase{"lower row too low closes", 388, 400, {0, 0, 300, 394}, {0, 400, 300, 400}, 394},
        SplitCase{"no room for the bar", 768, 5, {0, 0, 300, 5}, {0, 5, 300, 5}, -1},
        SplitCase{"upper row too low closes", 5, 400, {0, 0, 300, 0}, {0, 0, 300, 400}, -1}),
    w16::testing::PrintedName{});

TEST(ScrollState, SizesPositionAndCodes) {
  using Axis = ScrollState::Axis;
  ScrollState scroll;
  scroll.SetScrollSizes(MapMode::Text, {640, 480}, {320, 240}, {10, 10});
  scroll.setClientSize({500, 300});
  EXPECT_TRUE(scroll.needsBar(Axis::Horizontal));
  // The furthest position is the total less the client area: 640 - 500 = 140 and 480 - 300 = 180.
  EXPECT_EQ(scroll.maximumPosition(), (POINT{140, 180}));
  EXPECT_TRUE(scroll.scroll(Axis::Vertical, 1));  // SB_LINEDOWN
  EXPECT_EQ(scroll.GetScrollPosition().y, 10);
  // A page of 240 from 10 would reach 250, so it stops at 180.
  EXPECT_TRUE(scroll.scroll(Axis::Vertical, 3));  // SB_PAGEDOWN, clamped
  EXPECT_EQ(scroll.GetScrollPosition().y, 180);
  // The result tells whether the position changed, not whether the code was understood.
  EXPECT_FALSE(scroll.scroll(Axis::Vertical, 1)) << "already at the end";
  EXPECT_TRUE(scroll.scroll(Axis::Horizontal, 5, 70));  // SB_THUMBTRACK
  EXPECT_EQ(scroll.GetScrollPosition(), (POINT{70, 180}));
  scroll.ScrollToPosition({0, 0});
  EXPECT_EQ(scroll.GetScrollPosition(), (POINT{0, 0}));
  scroll.setClientSize({1000, 1000});
  EXPECT_FALSE(scroll.needsBar(Axis::Vertical));
  // A client area larger than the content gives 0 rather than a negative limit.
  EXPECT_EQ(scroll.maximumPosition(), (POINT{0, 0}));

  ScrollState defaults;
  defaults.SetScrollSizes(MapMode::Text, {1000, 2000});
  // Without explicit sizes a page is a tenth of the total and a line a tenth of a page: 1000 gives
  // 100 and 10.
  EXPECT_EQ(defaults.pageSize(), (SIZE{100, 200}));
  EXPECT_EQ(defaults.lineSize(), (SIZE{10, 20}));
}

}  // namespace
